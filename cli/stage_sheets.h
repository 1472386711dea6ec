#pragma once
// What a map is drawn with: the icon sheet of its tile set and the hero
// sheet with the start marker, as the folder's game config names them.

#include <optional>
#include <string>

#include "cli/cli_state.h"
#include "icon_editor/core/icon_file.h"

namespace vex::cli {

struct StageSheets {
  std::string tiles, hero;  // base names, upper-cased
  IconSheet tile_sheet, hero_sheet;
};
// nullopt after reporting why (no config, a sheet missing or unreadable).
std::optional<StageSheets> ReadStageSheets(CliState& s, const std::string& map_file, int tile_set);

// A sheet of the folder; nullopt after reporting it.
std::optional<IconSheet> ReadSheet(CliState& s, const std::string& file);

}  // namespace vex::cli
