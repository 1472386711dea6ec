// vex lint for the walk tables: a tile set's SET.WLK that does not read as
// a walk table, and a stage whose tile set has none (its hero walks over
// every tile, trees and water too).

#include <set>

#include "cli/game_folder.h"
#include "cli/lint.h"
#include "map_editor/core/map_file.h"
#include "map_editor/core/walk_table.h"
#include "platform/base/text.h"

namespace vex::cli {
namespace {

void LintTable(CliState& s, const std::string& sheet) {
  const std::string file = WalkFileName(UpperAscii(sheet));
  LoadedWalkTable walk = LoadWalkTable(s.dos, sheet);
  if (walk.source != WalkSource::kFaulty) return;
  std::string why = walk.error ? DosErrorWords(walk.error) : WalkFaultText(walk.fault);
  Finding f = FileFinding(file, Severity::Error, kWalkTableBad,
                          why + "; the hero walks over every tile of " + UpperAscii(sheet) + " until it is mended");
  if (walk.fault.line > 0) {
    f.line = walk.fault.line;
    f.column = walk.fault.column;
  }
  s.report.Add(std::move(f));
}

// The tile set a stage's map is drawn with, 0 when the map does not say.
int StageTileSet(CliState& s, const std::string& stage) {
  const std::string map = stage + ".MAP";
  if (!HasFile(s.dos, map)) return 0;
  auto bytes = s.dos.ReadPrefix(map, kMapFileBytes);
  if (!bytes.ok()) return 0;
  auto decoded = DecodeMap(bytes.value);
  return decoded ? decoded->tile_set : 0;
}

}  // namespace

void LintWalkTables(CliState& s, const GameConfig& config) {
  const std::vector<std::string>& sheets = config.lists[kIconSheetList];
  std::set<std::string> checked;
  for (const std::string& sheet : sheets)
    if (IsPlainFileName(WalkFileName(sheet)) && checked.insert(UpperAscii(sheet)).second) LintTable(s, sheet);
  for (const std::string& listed : config.lists[kStageMapList]) {
    auto stage = BaseNameOf(listed);
    if (!stage) continue;  // a bad stage name is a finding of its own
    const int set = StageTileSet(s, *stage);
    if (set < 1 || size_t(set) > sheets.size()) continue;  // a map the other checks report
    const std::string& sheet = sheets[size_t(set - 1)];
    const std::string walk = WalkFileName(sheet);
    if (!IsPlainFileName(walk) || s.dos.Exists(walk)) continue;
    s.report.Add(FileFinding(UpperAscii(*stage) + ".MAP", Severity::Note, kWalkTableMissing,
                             "its tile set " + std::to_string(set) + " (" + UpperAscii(sheet) + ") has no walk table " +
                                 UpperAscii(walk) + ", so the hero walks over every tile; vex-map's Alt+W makes one"));
  }
}

}  // namespace vex::cli
