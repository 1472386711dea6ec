#pragma once
// Reading the lists the map editor needs from the game config NAME.CFG.

#include <string_view>

#include "map_editor/map_editor.h"
#include "platform/base/files.h"

namespace vex {

// error is set when the file cannot be read; an icon count of 0 or an
// empty hero name is for the caller to refuse.
Result<MapConfig> ReadMapConfig(Dos& dos, std::string_view name);

}  // namespace vex
