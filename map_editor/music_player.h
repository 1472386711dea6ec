#pragma once
// The music kit the editor runs with: AdLib music through an emulated OPL
// chip and SDL audio where that is available and a window is shown,
// otherwise a kit that plays nothing.

#include <memory>

#include "platform/screen/music.h"
#include "platform/screen/platform.h"

namespace vex {

std::unique_ptr<MusicKit> MakeMusicKit(Platform& p);
// The sounding kit itself; nullptr when the program was built without it.
std::unique_ptr<MusicKit> MakeAdlibMusicKit();

}  // namespace vex
