#pragma once
// The editing operations on an icon sheet, in window cells: cell (X, Y),
// X 1..64 and Y 1..48, is sheet pixel (16 x window column + X - 1, Y - 1).
// Every change goes through SheetCells::Paint, so the screen can follow
// each painted cell and every tool run sets the modified flag.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "icon_editor/core/icon_file.h"

namespace vex {

inline constexpr int kWindowCellsAcross = 64;
inline constexpr int kWindowCellsDown = 48;
inline constexpr int kWindowColumns = 4;  // window column 0..3

// The copy area that tool 9 writes and tool 10 reads.
inline constexpr int kCopyWidth = 184;
inline constexpr int kCopyHeight = 48;
struct CopyArea {
  std::array<uint8_t, kCopyWidth * kCopyHeight> pixels{};
  int At(int x, int y) const { return pixels[size_t(y * kCopyWidth + x)]; }
  void Set(int x, int y, int c) { pixels[size_t(y * kCopyWidth + x)] = uint8_t(c & 15); }
};

// A block of cells x..x+w by y..y+h (w, h are extents, 0 = one cell).
struct CellBlock {
  int x = 1, y = 1, w = 0, h = 0;
};

using PaintHook = std::function<void(int X, int Y, int colour)>;

// Read and paint the sheet through the edit window.
class SheetCells {
 public:
  SheetCells(IconSheet& sheet, int window_column, bool& modified, PaintHook on_paint = {})
      : sheet_(sheet), column_(window_column), modified_(modified), on_paint_(std::move(on_paint)) {}

  int SheetX(int X) const { return 16 * column_ + X - 1; }
  static int SheetY(int Y) { return Y - 1; }
  int Read(int X, int Y) const { return sheet_.At(SheetX(X), SheetY(Y)); }
  void Paint(int X, int Y, int colour);

 private:
  IconSheet& sheet_;
  int column_;
  bool& modified_;
  PaintHook on_paint_;
};

void OutlineBlock(SheetCells& cells, const CellBlock& b, int pc);
void FillBlock(SheetCells& cells, const CellBlock& b, int pc);
// (w x h) div 10 dots at random cells of the block; rnd gives [0, 1).
void SprayBlock(SheetCells& cells, const CellBlock& b, int pc, const std::function<double()>& rnd);
void ReplaceColour(SheetCells& cells, const CellBlock& b, int pc, int sc);
void DitherBlock(SheetCells& cells, const CellBlock& b, int pc, int sc);

enum class Shift { kUp, kDown, kLeft, kRight };
// One cell of wrap-around shift.
void MoveBlock(SheetCells& cells, const CellBlock& b, Shift direction);
// upside_down: rows exchanged; else columns (mirror).
void FlipBlock(SheetCells& cells, const CellBlock& b, bool upside_down);
// A quarter turn of a square block (w = h); other blocks are left alone and
// false is returned. scratch holds the block while it is painted back.
bool RotateBlock(SheetCells& cells, const CellBlock& b, bool counter_clockwise,
                 std::vector<uint8_t>& scratch);
// Tool 9: the copy area is cleared, then takes the block. Paints nothing.
void CopyBlock(const SheetCells& cells, const CellBlock& b, CopyArea& copy);
// Tool 10: the block gets the copy area's top-left (w + 1) x (h + 1) pixels.
void PasteBlock(SheetCells& cells, const CellBlock& b, const CopyArea& copy);

// Space in the main loop: one cell is painted with pc whatever the tool;
// tools 1-5, 9 and 10 run here. Tools 6-8 have key loops and are run by
// the screen; for them this returns false without changing anything.
bool ApplyTool(SheetCells& cells, const CellBlock& b, int tool, int pc, int sc,
               const std::function<double()>& rnd, CopyArea& copy);

}  // namespace vex
