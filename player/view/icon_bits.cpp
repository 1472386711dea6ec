/*
 * Converts icons from one colour number a pixel to the four bit planes of the screen, and copies
 * them there. Bit p of a colour goes to plane p, and the leftmost of eight pixels is a byte's top
 * bit. The Put functions take a cell column but a pixel row, so an icon can be cut at the top or
 * bottom, never through a byte.
 */
#include "player/view/icon_bits.h"

namespace vex::player::view {

IconBits IconBitsOf(const Icon& icon) {
  IconBits b;
  for (int v = 0; v < kIconSize; ++v)
    for (int u = 0; u < kIconSize; ++u) {
      // For example, colour 5 at u = 10 sets bit 0x20 of byte 1 in planes 0 and 2.
      const int colour = icon.At(u, v);
      for (int p = 0; p < 4; ++p)
        if (colour & (1 << p)) b.rows[size_t(v)][size_t(p)][size_t(u / 8)] |= uint8_t(0x80 >> (u % 8));
    }
  return b;
}

IconBits IconBitsOf(const IconSheet& sheet, int k) { return IconBitsOf(CutIcon(sheet, k)); }

IconBits FilledIcon(int colour) {
  IconBits b;
  for (auto& row : b.rows)
    for (int p = 0; p < 4; ++p) row[size_t(p)] = colour & (1 << p) ? std::array<uint8_t, 2>{0xFF, 0xFF}
                                                                     : std::array<uint8_t, 2>{0, 0};
  return b;
}

SheetBits SheetBitsOf(const IconSheet& sheet) {
  SheetBits s;
  for (int k = 1; k <= kIconCount; ++k) s.icons[size_t(k - 1)] = IconBitsOf(sheet, k);
  return s;
}

namespace {

// With 640 pixels the columns are 0 to 39, so both bytes of an icon row stay inside the same
// screen row.
bool ColumnOnScreen(int cell_x) { return cell_x >= 0 && cell_x < kScreenWidth / kIconSize; }

}  // namespace

void PutIcon(Screen& screen, int cell_x, int y, const IconBits& icon) {
  if (!ColumnOnScreen(cell_x)) return;
  for (int v = 0; v < kIconSize; ++v) {
    const int sy = y + v;
    // Goes on to the next row instead of leaving, since an icon that starts above the screen can
    // still have its lower rows on it.
    if (sy < 0 || sy >= kScreenHeight) continue;
    const size_t at = size_t(sy * kBytesPerRow + 2 * cell_x);
    for (size_t p = 0; p < 4; ++p) {
      screen.planes[p][at] = icon.rows[size_t(v)][p][0];
      screen.planes[p][at + 1] = icon.rows[size_t(v)][p][1];
    }
  }
}

void PutMaskedIcon(Screen& screen, int cell_x, int y, const IconBits& icon, const IconBits& mask) {
  if (!ColumnOnScreen(cell_x)) return;
  for (int v = 0; v < kIconSize; ++v) {
    const int sy = y + v;
    if (sy < 0 || sy >= kScreenHeight) continue;
    const size_t at = size_t(sy * kBytesPerRow + 2 * cell_x);
    // The AND must come before the OR: a screen bit that the mask doesn't clear stays and mixes
    // with the icon's colour.
    for (size_t p = 0; p < 4; ++p)
      for (size_t b = 0; b < 2; ++b)
        screen.planes[p][at + b] =
            uint8_t((screen.planes[p][at + b] & mask.rows[size_t(v)][p][b]) | icon.rows[size_t(v)][p][b]);
  }
}

}  // namespace vex::player::view
