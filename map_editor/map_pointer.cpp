// The mouse in the edit screen: laying and picking tiles in the map
// window, marking a block with the right button, choosing from the tile
// strip and scrolling with the wheel.

#include <algorithm>

#include "hangul/mouse.h"
#include "hangul/text/johab.h"
#include "map_editor/map_editor.h"
#include "map_editor/undo.h"

namespace vex::map_editor {
namespace {

constexpr int kWindowRows = 18;
constexpr int kMaxTopRow = kMapRows - kWindowRows;
constexpr int kWheelRows = 3;  // per notch

struct ScreenCell {
  int column = 0, row = 0;  // map window cell, 0 when the pointer is elsewhere
  bool Valid() const { return column >= 1; }
};

// The cell whose 16 x 16 square holds the pixel (cells start at x 32, y 80).
ScreenCell WindowCellAt(int x, int y) {
  const int column = (x - 16) / 16, row = (y - 64) / 16;
  if (x < 32 || y < 80 || column > kMapColumns || row > kWindowRows) return {};
  return {column, row};
}

// The tile whose frame on the strip holds the pixel, or -1.
int StripTileAt(int x, int y) {
  if (y < 381 || y > 402 || x < 31) return -1;
  const int tile = (x - 31) / 20;
  return tile <= kStartTile ? tile : -1;
}

void ScrollByWheel(MapEditor& ed, int notches) {
  EditorView& v = ed.view;
  const int top = std::clamp(v.top_row + notches * kWheelRows, 0, kMaxTopRow);
  if (top == v.top_row) return;
  v.top_row = top;
  DrawMapWindow(ed);
}

void LayOn(MapEditor& ed, int map_row, int column) {
  EditorView& v = ed.view;
  const ToolResult r = LayTile(ed.doc, v.counts, map_row, column, v.current_tile, ed.attributes);
  if (r.cells_changed == 0) return;
  v.map_modified = true;
  if (r.start_moved && r.old_start_row > v.top_row && r.old_start_row <= v.top_row + kWindowRows)
    DrawCell(ed, r.old_start_column, r.old_start_row - v.top_row, kEmptyTile);
  // The wheel may have scrolled the line's start out of the window.
  if (map_row > v.top_row && map_row <= v.top_row + kWindowRows)
    DrawScreenCell(ed, column, map_row - v.top_row);
}

// A pointer moved fast skips cells between two readings: the stroke lays
// the straight line of cells from the last one, so a drag leaves no gaps.
void LayUnderPointer(MapEditor& ed, ScreenCell cell) {
  EditorView& v = ed.view;
  const int row = v.top_row + cell.row, column = cell.column;
  // The start marker moves with a click; dragged, it would wipe a trail.
  if (v.current_tile == kStartTile && v.pointer.laid_column != 0) return;
  int r = v.pointer.laid_column ? v.pointer.laid_row : row,
      c = v.pointer.laid_column ? v.pointer.laid_column : column;
  const int dr = std::abs(row - r), dc = std::abs(column - c);
  const int sr = row > r ? 1 : -1, sc = column > c ? 1 : -1;
  for (int err = dc - dr;;) {
    LayOn(ed, r, c);
    if (r == row && c == column) break;
    if (2 * err > -dr) {
      err -= dr;
      c += sc;
    }
    if (2 * err < dc) {
      err += dc;
      r += sr;
    }
  }
  v.pointer.laid_row = row;
  v.pointer.laid_column = column;
  DrawCellFrame(ed, v.cursor_column, v.cursor_row, 15);
  ShowCurrentTile(ed);
}

void PickTile(MapEditor& ed, int map_row, int column) {
  ChooseTile(ed, ed.doc.Tile(map_row, column) - ed.view.current_tile);
}

void RightButton(MapEditor& ed, ScreenCell cell, bool pressed_now) {
  EditorView& v = ed.view;
  if (pressed_now) {
    v.pointer.press_row = v.top_row + cell.row;
    v.pointer.press_column = cell.column;
    v.pointer.dragged = false;
    return;
  }
  if (v.pointer.press_column == 0) return;  // pressed outside the window
  if (v.top_row + cell.row == v.pointer.press_row && cell.column == v.pointer.press_column) return;
  if (!v.pointer.dragged) {
    v.pointer.dragged = true;
    v.block_marked = true;
    v.block_row = v.pointer.press_row;
    v.block_column = v.pointer.press_column;
  }
}

}  // namespace

void MoveCursorTo(MapEditor& ed, int column, int screen_row) {
  EditorView& v = ed.view;
  if (column == v.cursor_column && screen_row == v.cursor_row) return;
  DrawScreenCell(ed, v.cursor_column, v.cursor_row);
  v.cursor_column = column;
  v.cursor_row = screen_row;
  DrawCellFrame(ed, column, screen_row, 15);
}

bool PointerStep(MapEditor& ed) {
  EditorView& v = ed.view;
  const BlockOnScreen before = BlockShown(v);
  const int notches = ed.p.TakeWheel();
  if (notches != 0) ScrollByWheel(ed, notches);
  const int buttons = MouseButtons(ed.han), was = v.pointer.buttons;
  v.pointer.buttons = buttons;
  if (buttons == 0 && was == 0) {
    if (notches != 0) RefreshBlock(ed, before);
    return notches != 0;
  }
  const int x = MouseX(ed.han), y = MouseY(ed.han);
  const ScreenCell cell = WindowCellAt(x, y);
  const bool left = buttons & 1, right = buttons & 2;
  if (left && !(was & 1)) {
    if (int tile = StripTileAt(x, y); tile >= 0) ChooseTile(ed, tile - v.current_tile);
    if (cell.Valid()) v.block_marked = false;
  }
  if (cell.Valid() && (left || right)) {
    MoveCursorTo(ed, cell.column, cell.row);
    if (left)
      LayUnderPointer(ed, cell);
    else
      RightButton(ed, cell, !(was & 2));
  }
  // A right click that never left its cell picks the tile there.
  if (!right && (was & 2) && !v.pointer.dragged && v.pointer.press_column >= 1)
    PickTile(ed, v.pointer.press_row, v.pointer.press_column);
  if (!right && (was & 2)) v.pointer.press_column = 0;
  // A stroke of the left button is one step, from press to release.
  if (left && ed.p.Millis() - v.pointer.copy_at >= 1000) {
    KeepMapRecovery(ed);
    v.pointer.copy_at = ed.p.Millis();
  }
  if (!left) v.pointer.laid_column = 0;
  if (!left && (was & 1)) RecordMapStepAs(ed, std::string("마우스"_j));
  RefreshBlock(ed, before);
  return true;
}

}  // namespace vex::map_editor
