/*
 * Finds the two icon sheets a map is drawn with. The game config is chosen and read, the tile set
 * number picks a name from its icon sheet list, the hero name comes from a field of its own, and
 * ReadSheet loads both. Each failure is entered in s.report before nullopt is returned, so callers
 * need no message of their own.
 */
#include "cli/stage_sheets.h"

#include "cli/game_folder.h"
#include "platform/base/text.h"

namespace vex::cli {
namespace {

// "hero " becomes "HERO.ICN", while a name with a dot keeps its extension: "a.icn" becomes
// "A.ICN".
std::string SheetFile(std::string name) {
  name = UpperAscii(RightTrim(name));
  return name.find('.') == std::string::npos ? name + ".ICN" : name;
}

}  // namespace

std::optional<IconSheet> ReadSheet(CliState& s, const std::string& file) {
  if (!HasFile(s.dos, file)) {
    s.report.FileFailure(file, "no such file");
    return std::nullopt;
  }
  IconRead read = ReadIconFile(s.dos, file);
  if (!read.ok()) {
    s.report.FileFailure(file,
                         "does not read as an icon sheet (" + std::string(IconFaultName(read.fault)) + ")");
    return std::nullopt;
  }
  return read.sheet;
}

std::optional<StageSheets> ReadStageSheets(CliState& s, const std::string& map_file, int tile_set) {
  ConfigChoice choice = ChooseConfig(s.dos, {});
  if (!choice.error.empty()) {
    s.report.Error(map_file, "its tile set is named by the game config: " + choice.error);
    return std::nullopt;
  }
  ConfigRead config = ReadGameConfig(s.dos, choice.base);
  if (!config.error.empty()) {
    s.report.FileFailure(choice.base + ".CFG", config.error);
    return std::nullopt;
  }
  const auto& icons = config.config.lists[kIconSheetList];
  // Tile sets count from 1: with 3 sheets 1 to 3 pass, and 3 reads element 2. Without the lower
  // test 0 would index before the list.
  if (tile_set < 1 || size_t(tile_set) > icons.size()) {
    s.report.Error(map_file, "tile set " + std::to_string(tile_set) + " is not in the config's " +
                                 std::to_string(icons.size()) + " icon sheets");
    return std::nullopt;
  }
  StageSheets out;
  std::string tiles = SheetFile(icons[size_t(tile_set - 1)]), hero = SheetFile(config.config.hero_icon);
  auto tile_sheet = ReadSheet(s, tiles);
  // The hero sheet is not tried after a failed tile sheet, so one failure is reported and the
  // single test below covers both.
  auto hero_sheet = tile_sheet ? ReadSheet(s, hero) : std::nullopt;
  if (!hero_sheet) return std::nullopt;
  out.tiles = TypedBaseName(tiles);
  out.hero = TypedBaseName(hero);
  out.tile_sheet = *tile_sheet;
  out.hero_sheet = *hero_sheet;
  return out;
}

}  // namespace vex::cli
