#pragma once
// The palette's 0-63 components against the 0-255 of every other program:
// up to the nearest of 256 steps and back to the nearest of 64, so that a
// value taken out and brought back in is always the same.

#include <cstdint>
#include <vector>

#include "interop/png_codec.h"
#include "platform/base/palette16.h"

namespace vex {

constexpr uint8_t To8Bit(int v6) { return uint8_t((v6 * 255 + 31) / 63); }
constexpr uint8_t To6Bit(int v8) { return uint8_t((v8 * 63 + 127) / 255); }

inline Rgb8 To8Bit(Rgb6 c) { return {To8Bit(c.r), To8Bit(c.g), To8Bit(c.b)}; }
inline Rgb6 To6Bit(Rgb8 c) { return {To6Bit(c[0]), To6Bit(c[1]), To6Bit(c[2])}; }

inline std::vector<Rgb8> PngPalette(const Palette16& palette) {
  std::vector<Rgb8> out;
  for (Rgb6 c : palette) out.push_back(To8Bit(c));
  return out;
}

}  // namespace vex
