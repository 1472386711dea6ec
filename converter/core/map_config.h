#pragma once
// The lists the map editor takes from the game config NAME.CFG.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/files.h"

namespace vex {

struct MapConfig {
  std::string name;                 // base name of NAME.CFG
  int icon_count = 0, music_count = 0;
  std::string hero;                 // hero sheet: start-marker image and mask
  std::vector<std::string> icons;   // [k - 1] is tile set k
  std::vector<std::string> musics;  // [k - 1] is music file k
  const std::string& IconName(int set) const;
};

// error is set when the file cannot be read; an icon count of 0 or an
// empty hero name is for the caller to refuse.
[[nodiscard]] Result<MapConfig> ReadMapConfig(Dos& dos, std::string_view name);

}  // namespace vex
