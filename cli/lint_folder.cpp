// vex lint for the folder as a whole: the files the config names, the
// maps, sheets and music it does not list, and stale outputs.

#include <set>

#include "cli/game_folder.h"
#include "cli/game_outputs.h"
#include "cli/lint.h"
#include "platform/base/text.h"

namespace vex::cli {
namespace {

// Checks one name from the config. The config gives names without an extension and in any case, so
// "castle" with ".ICN" is looked up as CASTLE.ICN. An empty name means the field is unused and is
// no fault.
void NamedByConfig(CliState& s, const std::string& base, const char* ext, const std::string& what) {
  if (base.empty()) return;
  std::string file = UpperAscii(base) + ext;
  std::string fault = FormatFault(s.dos, file);
  if (!fault.empty()) s.report.Add(FileFinding(file, Severity::Error, kMissingFile, fault + " (" + what + " of the config)"));
}

void ConfigFiles(CliState& s, const GameConfig& c) {
  NamedByConfig(s, c.board_icon, ".ICN", "the board sheet");
  NamedByConfig(s, c.hero_icon, ".ICN", "the hero sheet");
  NamedByConfig(s, c.start_message, ".MSG", "the start message");
  NamedByConfig(s, c.ending_message, ".MSG", "the ending message");
  for (const std::string& n : c.lists[kIconSheetList]) NamedByConfig(s, n, ".ICN", "a sheet");
  for (const std::string& n : c.lists[kMusicList]) NamedByConfig(s, n, ".AMF", "a music file");
}

// Warns of each folder file matching the pattern whose name up to the first dot is not in
// `listed`. That set must hold upper-case names without extension: FIELD.ICN is looked up as
// FIELD.
void Unregistered(CliState& s, const std::string& pattern, std::set<std::string> listed, const std::string& what) {
  for (const DirEntry& e : s.dos.Find(pattern, 0)) {
    std::string upper = UpperAscii(e.name);
    if (!listed.count(upper.substr(0, upper.find('.'))))
      s.report.Add(FileFinding(upper, Severity::Warning, kUnregisteredFile, "the config does not list this " + what));
  }
}

std::set<std::string> Upper(const std::vector<std::string>& names) {
  std::set<std::string> out;
  for (const std::string& n : names) out.insert(UpperAscii(n));
  return out;
}

void UnregisteredFiles(CliState& s, const GameConfig& c) {
  Unregistered(s, "*.MAP", Upper(c.lists[kStageMapList]), "map");
  std::set<std::string> sheets = Upper(c.lists[kIconSheetList]);
  // The board and hero sheets have fields of their own outside the sheet list; without these two
  // inserts they would be reported as unlisted.
  sheets.insert(UpperAscii(c.board_icon));
  sheets.insert(UpperAscii(c.hero_icon));
  Unregistered(s, "*.ICN", sheets, "sheet");
  Unregistered(s, "*.AMF", Upper(c.lists[kMusicList]), "music file");
}

void StaleOutputs(CliState& s, const GameConfig& c) {
  for (const GameOutput& out : GameOutputs(s.dos, c)) {
    Freshness f = FreshnessOf(s.dos, out);
    if (f == Freshness::UpToDate) continue;
    // A missing message or quiz is already a missing file of the config.
    if (f == Freshness::Missing && out.kind != OutputKind::Stage) continue;
    // The inputs joined with commas, for the message.
    std::string from;
    for (const std::string& in : out.inputs) from += (from.empty() ? "" : ", ") + in;
    std::string message = f == Freshness::Missing ? "not made yet from " + from
                          : f == Freshness::Older ? "older than what it is made from (" + from + ")"
                                                  : "made with script errors (see " + out.base + ".ERR)";
    // One finding stands for the whole group of outputs and carries the name of the first, such as
    // STAGE2.INX for a stage.
    s.report.Add(FileFinding(out.outputs[0], Severity::Warning, kStaleOutput, message + "; vex build makes it again"));
  }
}

}  // namespace

// StaleOutputs passes over missing outputs that are not a stage's, so a missing start or ending
// message is reported by ConfigFiles alone.
void LintFolder(CliState& s, const GameConfig& config) {
  ConfigFiles(s, config);
  UnregisteredFiles(s, config);
  StaleOutputs(s, config);
  LintWalkTables(s, config);
}

}  // namespace vex::cli
