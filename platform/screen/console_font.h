#pragma once
// The built-in 8 x 16 character set of the text screen: 128 glyphs of 16
// bytes for the byte values 00-7F, one byte per row, leftmost pixel in the
// most significant bit.

#include <array>
#include <cstdint>

namespace vex {

extern const std::array<uint8_t, 2048> kConsoleFont;

}  // namespace vex
