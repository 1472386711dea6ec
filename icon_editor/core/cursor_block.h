#pragma once
// The cursor block of the edit window and the small rules of the main
// loop's keys that do not draw: block moves and sizes, colour steps and the
// pointer-to-cell mapping.

#include <utility>
#include <vector>

#include "icon_editor/core/icon_ops.h"

namespace vex {

// Moves the block by (dx, dy) if it stays inside cells 1..64 x 1..48.
bool MoveCursor(CellBlock& b, int dx, int dy);
// Extent changes (W/S change h, A/D change w); refused outside the window.
bool ChangeHeight(CellBlock& b, int dh);
bool ChangeWidth(CellBlock& b, int dw);
// E: the whole tile under the block's corner (extent 15 x 15 from the
// tile's first cell).
inline constexpr int kTileCells = 16;
void LargeCursor(CellBlock& b);

// The cells of a straight line from one cell to another, both included, each
// touching the one before: a mouse stroke joins the points it was polled at.
std::vector<std::pair<int, int>> CellsOnLine(std::pair<int, int> from, std::pair<int, int> to);

// A colour step of -1 or +1 that wraps within 0..15.
int StepColour(int colour, int step);

// Window cell of a pointer coordinate: (p - origin) / 6 rounded to the
// nearest integer, halves to even. origin 18 across, 74 down.
int PointerCell(int pixel, int origin);

}  // namespace vex
