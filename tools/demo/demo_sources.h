#pragma once
// Readers of the demo game's text sources: pixel art, maps, automatic
// attributes and the game config, all UTF-8 (Korean becomes Johab).

#include <string>
#include <vector>

#include "converter/core/config_file.h"
#include "icon_editor/core/icon_file.h"
#include "map_editor/core/map_document.h"
#include "map_editor/core/map_file.h"

namespace vex::demo {

// Each reader returns an empty string or "FILE:LINE: what is wrong".
std::string ReadSheetSource(const std::string& path, IconSheet& sheet);
std::string ReadMapSource(const std::string& path, MapDocument& doc);
std::string ReadAttributeSource(const std::string& path, AutoAttributes& attributes);
std::string ReadConfigSource(const std::string& path, GameConfig& config);
// Lines of a UTF-8 text file (LF or CR LF), in Johab.
std::string ReadTextSource(const std::string& path, std::vector<std::string>& johab_lines);

}  // namespace vex::demo
