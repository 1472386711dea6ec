#pragma once
// The 16-colour palette as a plain value: what palette files store and what
// the screen shows. Kept apart from the screen so that file formats can use
// it without drawing anything.

#include <array>
#include <cstdint>

namespace vex {

// A palette entry; each component 0-63.
struct Rgb6 {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb6&, const Rgb6&) = default;
};

using Palette16 = std::array<Rgb6, 16>;

// The standard VGA 16-colour start palette.
Palette16 StandardPalette();

}  // namespace vex
