#pragma once
// Palette files (NAME.pal): the 16 colours in order, each as red, green and
// blue, every component a 16-bit little-endian word 0..63. 96 bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/files.h"
#include "platform/base/palette16.h"

namespace vex {

inline constexpr int kPaletteFileSize = 96;

std::vector<uint8_t> EncodePaletteFile(const Palette16& palette);

enum class PaletteFault { kNone, kMissing, kUnreadable, kShort, kBadValue };

struct PaletteRead {
  Palette16 palette{};
  PaletteFault fault = PaletteFault::kNone;
  bool ok() const { return fault == PaletteFault::kNone; }
};

// A file shorter than 96 bytes or with a component outside 0..63 is refused
// whole: a palette is never half loaded. Bytes after the 96th are ignored.
[[nodiscard]] PaletteRead DecodePaletteFile(const std::vector<uint8_t>& bytes);
[[nodiscard]] PaletteRead ReadPaletteFile(Dos& dos, std::string_view file_name);
// Writes exactly 96 bytes, replacing any older (even longer) file
// atomically. Returns 0 or a DOS error code.
[[nodiscard]] int WritePaletteFile(Dos& dos, std::string_view file_name, const Palette16& palette);

}  // namespace vex
