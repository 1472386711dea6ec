/*
 * Maps screen pixels to the controls drawn there and window cells to icon numbers, and copies an
 * icon into a sheet. A miss has its own value: -1 where 0 is a real answer, 0 where numbering
 * starts at 1.
 */
#include "icon_editor/core/screen_hits.h"

#include <algorithm>

#include "icon_editor/core/icon_ops.h"

namespace vex {
namespace {

// Boxes of 4 x 3 text cells (8 x 16 pixels) from text column 3, row 24.
constexpr int kColourBarX = 24, kColourBarY = 384, kColourBoxWidth = 32, kColourBoxHeight = 48;
constexpr int kToolBarX = 432, kToolBarY = 305, kToolSize = 16;
constexpr int kSheetViewX = 432, kSheetViewY = 96;
constexpr int kCopyViewX = 432, kCopyViewY = 192;

}  // namespace

int ColourBarAt(int x, int y) {
  // The left edge needs its own test because integer division truncates toward zero: x = 23 would
  // give -1 / 32 = 0, a false colour 0.
  if (x < kColourBarX || y < kColourBarY || y >= kColourBarY + kColourBoxHeight) return -1;
  const int colour = (x - kColourBarX) / kColourBoxWidth;
  return colour < 16 ? colour : -1;
}

int ToolBarAt(int x, int y) {
  // The first slot, 432-447, belongs to no tool; x = 448 gives 16 / 16 = 1.
  if (y < kToolBarY || y >= kToolBarY + kToolSize || x < kToolBarX + kToolSize) return 0;
  const int tool = (x - kToolBarX) / kToolSize;
  return tool <= 10 ? tool : 0;
}

int WindowColumnForSheetView(int x, int y) {
  // Half a window is taken off to find its left edge and half an icon added to round: u = 56 gives
  // (56 - 32 + 8) / 16 = 2.
  const int u = x - kSheetViewX, v = y - kSheetViewY;
  if (u < 0 || v < 0 || u >= kSheetWidth || v >= kSheetHeight) return -1;
  // The window is 64 pixels wide and starts at 16 x its column.
  return std::clamp((u - kWindowCellsAcross / 2 + kIconSize / 2) / kIconSize, 0, kWindowColumns - 1);
}

bool InCopyView(int x, int y) {
  return x >= kCopyViewX && x < kCopyViewX + kCopyWidth && y >= kCopyViewY && y < kCopyViewY + kCopyHeight;
}

int IconUnderCell(int column, int X, int Y) {
  // Cells count from 1, pixels from 0: column 3, cell (64, 48) is pixel (111, 47), icon 1 + 2 * 7
  // + 6 = 21.
  const int x = kIconSize * column + X - 1, y = Y - 1;
  if (x >= kIconsAcross * kIconSize || y >= kIconsDown * kIconSize) return 0;
  return 1 + (y / kIconSize) * kIconsAcross + x / kIconSize;
}

// Colour 0 is written like the others, so nothing of the old icon shows through.
void PutIcon(IconSheet& sheet, int k, const Icon& icon) {
  for (int v = 0; v < kIconSize; ++v)
    for (int u = 0; u < kIconSize; ++u) sheet.Set(IconLeft(k) + u, IconTop(k) + v, icon.At(u, v));
}

}  // namespace vex
