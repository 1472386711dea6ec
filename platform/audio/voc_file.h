#pragma once
// Creative Voice files (NAME.VOC), as ##음성 lines name them: a 26-byte
// header, then typed blocks. Read here: sound data in 8-bit unsigned PCM
// (block 1, its rate from the block's time constant; block 2 continuing
// it; block 9 with its rate in hertz; block 8 setting the next block 1's
// rate), silence (block 3), and markers, texts and repeat marks, which are
// passed over (a repeated part plays once). Anything else (compressed or
// 16-bit sound, stereo, a block past the end of the file, an unknown block
// type) is refused with a sentence that says what and where.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/files.h"

namespace vex {

// A run of samples at one rate (8-bit unsigned, 128 is silence).
struct VoiceSegment {
  uint32_t rate = 0;
  std::vector<uint8_t> samples;
};

struct Voice {
  std::vector<VoiceSegment> segments;
  size_t SampleCount() const;
};

struct VocRead {
  Voice voice;
  std::string error;  // empty when the file was read
  bool ok() const { return error.empty(); }
};

// Rates outside these are refused: no voice file holds them, and a rate
// near zero would make a few bytes minutes long.
inline constexpr uint32_t kMinVoiceRate = 2000;
inline constexpr uint32_t kMaxVoiceRate = 100000;
// At most this many samples (silence included) in one voice.
inline constexpr size_t kMaxVoiceSamples = size_t(8) << 20;

VocRead ReadVoc(std::span<const uint8_t> bytes);

// Reads NAME.VOC from the game folder; a file that cannot be read is
// refused in words like a broken one ("WELL.VOC: ...").
VocRead ReadVocFile(Dos& dos, std::string_view name);

// The voice as 16-bit samples at `rate` (each input sample held for the
// time it lasts: no smoothing, so the result is exact and repeatable).
std::vector<int16_t> VoiceSamples(const Voice& voice, int rate);

}  // namespace vex
