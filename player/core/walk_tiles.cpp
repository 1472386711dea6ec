#include "player/core/walk_tiles.h"

namespace vex::player {

SolidTiles ReadSolidTiles(GameFiles& files, std::string_view set, Problems& problems) {
  (void)files;
  (void)set;
  (void)problems;
  return {};
}

}  // namespace vex::player
