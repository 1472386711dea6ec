#pragma once
// The two font buffers every program owns, and their loaders.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/base/files.h"

namespace vex {

inline constexpr size_t kHanFontBytes = 11520;   // glyph data used
inline constexpr size_t kHanFontBuffer = 11522;  // 5761 words
inline constexpr size_t kEngFontBytes = 2048;
inline constexpr size_t kEngFontBuffer = 2050;   // 1025 words

struct HanFonts {
  std::array<uint8_t, kHanFontBuffer> han{};
  std::array<uint8_t, kEngFontBuffer> eng{};
  // Bumped by every load into either buffer, so that glyphs composed from
  // the old bytes are known to be stale; code that writes the buffers
  // directly after text was drawn with them bumps it too.
  uint32_t generation = 0;
};

// Load the glyph data of a memory-image font file into the buffer. The name
// is looked up in the game directory, then in the toolset's data folders.
// At most the buffer size is taken; data shorter than the buffer leaves the
// rest as it was. A file that holds fewer bytes than its header says is
// kInputPastEnd and leaves the buffer untouched. Returns 0 or a DOS error code.
[[nodiscard]] int LoadHanFont(Dos& dos, std::string_view name, HanFonts& fonts);
[[nodiscard]] int LoadEngFont(Dos& dos, std::string_view name, HanFonts& fonts);

// Copies the glyph data of a memory-image file's bytes into a buffer: at
// most the header's length and the buffer's size. A file that is not a
// memory image (too short for the header, or a first byte other than FD
// hex) is kBadFileMode, one shorter than its header's length kInputPastEnd;
// both leave the buffer untouched.
[[nodiscard]] int CopyMemoryImage(const uint8_t* file, size_t file_size, uint8_t* buffer, size_t buffer_size);

}  // namespace vex
