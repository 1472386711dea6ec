#pragma once
// The music kit the editor runs with: AdLib music through an emulated OPL
// chip and SDL audio where that is available and a window is shown,
// otherwise a kit that plays nothing. Songs are decoded in a child process
// (map_editor/song_stream.h), so a hostile music file costs only the sound.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/screen/music.h"
#include "platform/screen/platform.h"

namespace vex::map_editor {

std::unique_ptr<MusicKit> MakeMusicKit(Platform& p);
// The sounding kit itself; nullptr when the program was built without it.
std::unique_ptr<MusicKit> MakeAdlibMusicKit();

// The first `samples` samples of a song file at 44100 Hz, decoded in a
// child process and waited for at most timeout_ms. 0, or kBadFileNumber for
// a file the player does not take (or that ended the child), or
// kFileNotFound when built without the player.
[[nodiscard]] int DecodeSong(const std::filesystem::path& file, size_t samples, int timeout_ms,
                             std::vector<int16_t>& out);

}  // namespace vex::map_editor
