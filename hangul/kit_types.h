#pragma once
// The small values that travel together through the kit's calls: where a
// text or box goes on the 80 x 30 text grid, and in which two colours.

namespace vex {

// A byte column 0-79 and a text row 0-29 (a pixel row for the print modes
// that take one).
struct TextPos {
  int column = 0;
  int row = 0;
};

// A box on the text grid: its top-left cell and its size in cells.
struct CellBox {
  int column = 0;
  int row = 0;
  int width = 0;
  int height = 0;
};

// Palette indices 0-15: the text (or frame) colour and what lies under it.
struct Ink {
  int foreground = 15;
  int background = 0;
};

}  // namespace vex
