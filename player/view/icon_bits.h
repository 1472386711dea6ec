#pragma once
// Icons of a sheet made ready for the planar screen: each of the 16 rows as
// the two bytes of each plane, so that an icon on the 16-pixel grid is 128
// byte copies, with no pixel taken apart.

#include <array>
#include <cstdint>

#include "icon_editor/core/icon_file.h"
#include "platform/screen/screen.h"

namespace vex::player::view {

// rows[v][plane] holds the 16 pixels of row v: byte 0 the left eight.
struct IconBits {
  std::array<std::array<std::array<uint8_t, 2>, 4>, kIconSize> rows{};
  friend bool operator==(const IconBits&, const IconBits&) = default;
};

IconBits IconBitsOf(const Icon& icon);
IconBits IconBitsOf(const IconSheet& sheet, int k);  // k 1..21
// A square of one colour.
IconBits FilledIcon(int colour);

struct SheetBits {
  std::array<IconBits, kIconCount> icons{};  // [0] is icon 1
  const IconBits& Icon(int k) const { return icons[size_t(k - 1)]; }
};
SheetBits SheetBitsOf(const IconSheet& sheet);

// The icon with its top-left pixel at (16 * cell_x, y); rows off the
// screen are left out, and so is an icon whose column is off it.
void PutIcon(Screen& screen, int cell_x, int y, const IconBits& icon);
// The icon over what is there: the mask's white keeps the screen, its
// black clears it, then the icon's colours are added (as the map editor
// draws the start marker).
void PutMaskedIcon(Screen& screen, int cell_x, int y, const IconBits& icon, const IconBits& mask);

}  // namespace vex::player::view
