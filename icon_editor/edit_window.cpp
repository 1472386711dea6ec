// The enlarged edit window, the sheet view and the copy view.

#include "icon_editor/icon_editor.h"

namespace vex::icon_editor {

namespace {
constexpr int kSheetViewX = 432, kSheetViewY = 96;
constexpr int kCopyViewX = 432, kCopyViewY = 192;
}  // namespace

// The callback holds this and reads window_column when it runs, so the returned object must not
// outlive the editor. It paints the enlarged cell and the matching pixel of the sheet view
// together.
SheetCells IconEditor::Cells() {
  return SheetCells(sheet, window_column, modified, [this](int X, int Y, int colour) {
    DrawCell(*this, X, Y, colour);
    p.screen.Plot(kSheetViewX + 16 * window_column + X - 1, kSheetViewY + Y - 1, colour);
  });
}

// Cells repeat every 6 pixels: X = 1 covers 24 to 28 and X = 2 starts at 30, leaving one pixel
// between.
void DrawCell(IconEditor& ed, int X, int Y, int colour) {
  ed.p.screen.FillBox(6 * X + 18, 6 * Y + 74, 6 * X + 22, 6 * Y + 78, colour);
}

void RedrawEditWindow(IconEditor& ed) {
  // Sheet pixels count from 0 and cells from 1: at window column 2, cell 1 shows pixel 32.
  const int left = 16 * ed.window_column;
  for (int Y = 1; Y <= kWindowCellsDown; ++Y)
    for (int X = 1; X <= kWindowCellsAcross; ++X) DrawCell(ed, X, Y, ed.sheet.At(left + X - 1, Y - 1));
}

// A block of zero size at cell 1 is framed from 23 to 29, in the gaps DrawCell leaves around 24 to
// 28, so the frame covers no cell colour.
void DrawCursor(IconEditor& ed, int colour) {
  const CellBlock& b = ed.cursor;
  ed.p.screen.Box(6 * b.x + 17, 6 * b.y + 73, 6 * (b.x + b.w) + 23, 6 * (b.y + b.h) + 79, colour);
}

void DrawSheetView(IconEditor& ed) {
  ed.p.screen.Put(kSheetViewX, kSheetViewY, SheetImageBlock(ed.sheet), PutMode::Replace);
}

void DrawCopyView(IconEditor& ed) {
  for (int y = 0; y < kCopyHeight; ++y)
    for (int x = 0; x < kCopyWidth; ++x) ed.p.screen.Plot(kCopyViewX + x, kCopyViewY + y, ed.copy.At(x, y));
}

}  // namespace vex::icon_editor
