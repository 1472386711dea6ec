#pragma once
// The sound kit a program runs with: songs and voices mixed
// (platform/audio/sound_mix.h) and played through SDL audio where a window
// is shown, otherwise a kit that plays nothing.

#include <memory>

#include "platform/screen/music.h"
#include "platform/screen/platform.h"

namespace vex {

std::unique_ptr<MusicKit> MakeSoundKit(Platform& p);
// The sounding kit itself, whatever the host (the device opens at the
// first song or voice).
std::unique_ptr<MusicKit> MakeSdlSoundKit();

}  // namespace vex
