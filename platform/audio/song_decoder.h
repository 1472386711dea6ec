#pragma once
// AdLib songs decoded through the AdPlug library and an emulated OPL chip,
// in a child process (platform/audio/song_stream.h): a hostile music file
// costs only the sound. No device here; the hosts play what comes out.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/audio/song_stream.h"

namespace vex {

// The rate every decoder and the mixer work at.
inline constexpr int kAudioRate = 44100;

// Whether this build has the song decoder at all.
bool HaveSongDecoder();

// Starts decoding `file` into `stream` (samples at kAudioRate, mono; the
// song starts again when it ends). 0, kBadFileNumber for a file the decoder
// does not take (or that ended the child), kFileNotFound when the build has
// no decoder.
[[nodiscard]] int StartSong(SongStream& stream, const std::filesystem::path& file);

// The first `samples` samples of a song file, waited for at most
// timeout_ms. The codes of StartSong; `out` is empty on an error.
[[nodiscard]] int DecodeSong(const std::filesystem::path& file, size_t samples, int timeout_ms,
                             std::vector<int16_t>& out);

}  // namespace vex
