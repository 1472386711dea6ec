#pragma once
// vex-play's run on a Platform (a window or a key script): the session
// stepped by the keys and the clock, drawn when it changed, and the final
// state written where --state asked.

#include <filesystem>
#include <string>

#include "platform/screen/music.h"
#include "platform/screen/platform.h"

namespace vex::player {

struct PlayerOptions {
  std::string state_file;  // --state OUT.json ("" for none)
  uint64_t seed = 1;       // --seed N
  std::filesystem::path user_dir;  // where saved games go (empty: none)
  int stage = 0;                   // --stage N: that stage at once (0: the title screen)
  std::string stage_name;          // --stage NAME: the stage of that map
  bool watch = false;              // --watch: files changed on disk are read again
};

// argument: "" (the one NAME.CFG of the folder) or a config's base name.
int RunPlayer(Platform& p, MusicKit& sound, const std::string& argument, const PlayerOptions& options);

}  // namespace vex::player
