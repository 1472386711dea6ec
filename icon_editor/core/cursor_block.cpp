/*
 * Changes a cell block's place and size within the window, steps a colour, and turns pointer
 * pixels into cells. Moves and size changes test the new values before writing, so a refusal
 * leaves the block as it was.
 */
#include "icon_editor/core/cursor_block.h"

namespace vex {

bool MoveCursor(CellBlock& b, int dx, int dy) {
  if (b.x + dx < 1 || b.x + b.w + dx > kWindowCellsAcross) return false;
  if (b.y + dy < 1 || b.y + b.h + dy > kWindowCellsDown) return false;
  b.x += dx;
  b.y += dy;
  return true;
}

bool ChangeHeight(CellBlock& b, int dh) {
  const int h = b.h + dh;
  if (h < 0 || b.y + h > kWindowCellsDown) return false;
  b.h = h;
  return true;
}

bool ChangeWidth(CellBlock& b, int dw) {
  const int w = b.w + dw;
  if (w < 0 || b.x + w > kWindowCellsAcross) return false;
  b.w = w;
  return true;
}

void LargeCursor(CellBlock& b) {
  b.w = 15;
  b.h = 15;
  if (b.x + b.w > kWindowCellsAcross) b.w = kWindowCellsAcross - b.x;
  if (b.y + b.h > kWindowCellsDown) b.h = kWindowCellsDown - b.y;
}

int StepColour(int colour, int step) {
  int c = colour + step;
  if (c < 0) c = colour + 15;
  if (c > 15) c = colour - 15;
  return c;
}

int PointerCell(int pixel, int origin) {
  // In sixths, so the halves are exact.
  const int n = pixel - origin;
  int q = n / 6, r = n % 6;
  // Division truncates toward zero, so a negative remainder is raised into 0..5 and q lowered to
  // the floor: n = -1 becomes q = -1, r = 5, which then rounds up to 0.
  if (r < 0) {
    r += 6;
    --q;
  }
  if (r > 3 || (r == 3 && q % 2 != 0)) ++q;
  return q;
}

}  // namespace vex
