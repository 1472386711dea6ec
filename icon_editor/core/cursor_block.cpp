#include "icon_editor/core/cursor_block.h"

#include <cstdlib>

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
  // The window always starts on a tile's edge, so the tile under the
  // block's corner starts on a multiple of 16 cells from it.
  b.x = (b.x - 1) / kTileCells * kTileCells + 1;
  b.y = (b.y - 1) / kTileCells * kTileCells + 1;
  b.w = 15;
  b.h = 15;
  if (b.x + b.w > kWindowCellsAcross) b.w = kWindowCellsAcross - b.x;
  if (b.y + b.h > kWindowCellsDown) b.h = kWindowCellsDown - b.y;
}

std::vector<std::pair<int, int>> CellsOnLine(std::pair<int, int> from, std::pair<int, int> to) {
  // Bresenham's walk: every step moves one cell along the longer axis, so
  // successive cells touch and none is visited twice.
  std::vector<std::pair<int, int>> cells;
  auto [x, y] = from;
  const int dx = std::abs(to.first - x), dy = -std::abs(to.second - y);
  const int sx = x < to.first ? 1 : -1, sy = y < to.second ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    cells.push_back({x, y});
    if (x == to.first && y == to.second) return cells;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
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
