#pragma once
// The walk table of a tile set as the player reads it (SET.WLK). The one
// place the player learns which tiles stop the hero.

#include <string_view>

#include "player/core/game_data.h"

namespace vex::player {

// All walkable when the file is missing; a broken file is reported and is
// all walkable too.
SolidTiles ReadSolidTiles(GameFiles& files, std::string_view set, Problems& problems);

}  // namespace vex::player
