/*
 * Loads the game config through Dos, parses it and keeps the fields the map editor needs; a read
 * error returns before parsing and leaves the lists empty.
 */
#include "converter/core/map_config.h"

#include "converter/core/config_file.h"

namespace vex {

const std::string& MapConfig::IconName(int set) const {
  static const std::string kNone;
  // Testing for 1 first keeps set 0 from indexing before the vector. With three sheets, set 3
  // gives icons[2] and set 4 gives the shared empty string.
  return set >= 1 && size_t(set) <= icons.size() ? icons[size_t(set - 1)] : kNone;
}

Result<MapConfig> ReadMapConfig(Dos& dos, std::string_view name) {
  Result<MapConfig> out;
  // Read only: the editor never writes the game config.
  auto bytes = dos.ReadAll(std::string(name) + ".cfg");
  if (!bytes.ok()) {
    out.error = bytes.error;
    return out;
  }
  GameConfig game = ReadConfigFields(bytes.value);
  MapConfig& c = out.value;
  c.name = std::string(name);
  c.hero = game.hero_icon;
  c.icons = std::move(game.lists[kIconSheetList]);
  c.musics = std::move(game.lists[kMusicList]);
  // Counts the vectors in c, because those in game have just been moved from.
  c.icon_count = int(c.icons.size());
  c.music_count = int(c.musics.size());
  return out;
}

}  // namespace vex
