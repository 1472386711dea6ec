/*
 * Runs the drawing tools on a block of cells. ApplyTool treats a single cell on its own and
 * otherwise picks a tool by number; moves, flips and turns are called directly. Changes reach the
 * sheet through SheetCells::Paint, which raises the modified flag and calls the hook. Extents
 * count from 0, so loops run up to and including x + w and y + h. A block must lie inside the
 * window, since cells become sheet positions without a check.
 */
#include "icon_editor/core/icon_ops.h"

#include <cmath>

namespace vex {

void SheetCells::Paint(int X, int Y, int colour) {
  // The flag is set without comparing colours, so painting a cell with the colour it already has
  // still counts as a change.
  modified_ = true;
  sheet_.Set(SheetX(X), SheetY(Y), colour);
  // The hook gets the colour cut to 0..15, the same value that Set stores.
  if (on_paint_) on_paint_(X, Y, colour & 15);
}

void OutlineBlock(SheetCells& cells, const CellBlock& b, int pc) {
  // Corners are painted by both loops, so the hook runs more than once for them.
  for (int X = b.x; X <= b.x + b.w; ++X) {
    cells.Paint(X, b.y, pc);
    cells.Paint(X, b.y + b.h, pc);
  }
  for (int Y = b.y; Y <= b.y + b.h; ++Y) {
    cells.Paint(b.x, Y, pc);
    cells.Paint(b.x + b.w, Y, pc);
  }
}

void FillBlock(SheetCells& cells, const CellBlock& b, int pc) {
  for (int Y = b.y; Y <= b.y + b.h; ++Y)
    for (int X = b.x; X <= b.x + b.w; ++X) cells.Paint(X, Y, pc);
}

void SprayBlock(SheetCells& cells, const CellBlock& b, int pc, const std::function<double()>& rnd) {
  // The count uses the extents and not the cell counts: a block of 16 x 16 cells has extents of
  // 15, giving 225 / 10 = 22 dots. Two dots may fall on the same cell.
  const int dots = (b.w * b.h) / 10;
  for (int i = 0; i < dots; ++i) {
    const double r1 = rnd();
    const double r2 = rnd();
    // With r1 below 1 the result stays within b.x to b.x + b.w: for x = 1 and w = 15, r1 = 0.999
    // gives 16.984, so cell 16.
    const int X = int(std::floor(r1 * (b.w + 1) + b.x));
    const int Y = int(std::floor(r2 * (b.h + 1) + b.y));
    cells.Paint(X, Y, pc);
  }
}

void ReplaceColour(SheetCells& cells, const CellBlock& b, int pc, int sc) {
  for (int X = b.x; X <= b.x + b.w; ++X)
    for (int Y = b.y; Y <= b.y + b.h; ++Y)
      if (cells.Read(X, Y) == sc) cells.Paint(X, Y, pc);
}

void DitherBlock(SheetCells& cells, const CellBlock& b, int pc, int sc) {
  int k = 0;
  for (int Y = b.y; Y <= b.y + b.h; ++Y) {
    for (int X = b.x; X <= b.x + b.w; ++X) {
      ++k;
      cells.Paint(X, Y, k % 2 == 1 ? pc : sc);
    }
    // An even number of cells per row would repeat the colour down the
    // column; one skipped count keeps the checkerboard.
    if (b.w % 2 == 1) ++k;
  }
}

void MoveBlock(SheetCells& cells, const CellBlock& b, Shift direction) {
  const int x = b.x, y = b.y, w = b.w, h = b.h;
  switch (direction) {
    case Shift::kUp:
      for (int X = x; X <= x + w; ++X) {
        // The cell that would be overwritten first is saved and painted last at the far end. The
        // inner loop runs so that each cell is read before it is painted over; the other
        // directions follow the same plan.
        const int t = cells.Read(X, y);
        for (int Y = y; Y <= y + h - 1; ++Y) cells.Paint(X, Y, cells.Read(X, Y + 1));
        cells.Paint(X, y + h, t);
      }
      break;
    case Shift::kDown:
      for (int X = x + w; X >= x; --X) {
        const int t = cells.Read(X, y + h);
        for (int Y = y + h; Y >= y + 1; --Y) cells.Paint(X, Y, cells.Read(X, Y - 1));
        cells.Paint(X, y, t);
      }
      break;
    case Shift::kLeft:
      for (int Y = y; Y <= y + h; ++Y) {
        const int t = cells.Read(x, Y);
        for (int X = x; X <= x + w - 1; ++X) cells.Paint(X, Y, cells.Read(X + 1, Y));
        cells.Paint(x + w, Y, t);
      }
      break;
    case Shift::kRight:
      for (int Y = y + h; Y >= y; --Y) {
        const int t = cells.Read(x + w, Y);
        for (int X = x + w; X >= x + 1; --X) cells.Paint(X, Y, cells.Read(X - 1, Y));
        cells.Paint(x, Y, t);
      }
      break;
  }
}

void FlipBlock(SheetCells& cells, const CellBlock& b, bool upside_down) {
  const int x = b.x, y = b.y, w = b.w, h = b.h;
  if (upside_down) {
    // Rows are swapped in pairs up to the middle; going further would swap them back. For y = 1
    // and h = 3, m is 2, so rows 1 and 2 trade with 4 and 3. With an even h the middle row trades
    // with itself.
    const int m = (2 * y + h) / 2;
    for (int Y = y; Y <= m; ++Y)
      for (int X = x; X <= x + w; ++X) {
        const int t = cells.Read(X, Y), u = cells.Read(X, 2 * y + h - Y);
        cells.Paint(X, Y, u);
        cells.Paint(X, 2 * y + h - Y, t);
      }
  } else {
    const int m = (2 * x + w) / 2;
    for (int X = x; X <= m; ++X)
      for (int Y = y; Y <= y + h; ++Y) {
        const int t = cells.Read(X, Y), u = cells.Read(2 * x + w - X, Y);
        cells.Paint(X, Y, u);
        cells.Paint(2 * x + w - X, Y, t);
      }
  }
}

bool RotateBlock(SheetCells& cells, const CellBlock& b, bool counter_clockwise,
                 std::vector<uint8_t>& scratch) {
  if (b.w != b.h) return false;
  const int n = b.w, side = n + 1;
  scratch.assign(size_t(side * side), 0);
  auto old = [&](int u, int v) { return scratch[size_t(v * side + u)]; };
  // The whole block is copied first, because painting in place would overwrite cells that later
  // reads still need.
  for (int v = 0; v <= n; ++v)
    for (int u = 0; u <= n; ++u) scratch[size_t(v * side + u)] = uint8_t(cells.Read(b.x + u, b.y + v));
  for (int v = 0; v <= n; ++v)
    for (int u = 0; u <= n; ++u)
      cells.Paint(b.x + u, b.y + v, counter_clockwise ? old(n - v, u) : old(v, n - u));
  return true;
}

void CopyBlock(const SheetCells& cells, const CellBlock& b, CopyArea& copy) {
  // Clearing first means a later paste of a larger block gets 0 beyond the copied cells and not
  // the remains of an older copy.
  copy.pixels.fill(0);
  for (int X = b.x; X <= b.x + b.w; ++X)
    for (int Y = b.y; Y <= b.y + b.h; ++Y) copy.Set(X - b.x, Y - b.y, cells.Read(X, Y));
}

void PasteBlock(SheetCells& cells, const CellBlock& b, const CopyArea& copy) {
  for (int i = 1; i <= b.w + 1; ++i)
    for (int j = 1; j <= b.h + 1; ++j) cells.Paint(b.x + i - 1, b.y + j - 1, copy.At(i - 1, j - 1));
}

bool ApplyTool(SheetCells& cells, const CellBlock& b, int tool, int pc, int sc,
               const std::function<double()>& rnd, CopyArea& copy) {
  // This comes before the switch, so tools 9 and 10 also paint a single cell and leave the copy
  // area alone.
  if (b.w == 0 && b.h == 0) {
    cells.Paint(b.x, b.y, pc);
    return true;
  }
  switch (tool) {
    case 1: OutlineBlock(cells, b, pc); return true;
    case 2: FillBlock(cells, b, pc); return true;
    case 3: SprayBlock(cells, b, pc, rnd); return true;
    case 4: ReplaceColour(cells, b, pc, sc); return true;
    case 5: DitherBlock(cells, b, pc, sc); return true;
    case 9: CopyBlock(cells, b, copy); return true;
    case 10: PasteBlock(cells, b, copy); return true;
    default: return false;
  }
}

}  // namespace vex
