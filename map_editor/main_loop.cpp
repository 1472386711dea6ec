// The main loop: status, cursor and window movement, choosing and placing
// tiles, leaving; the keys are in map_keys.cpp.

#include <string>

#include "hangul/dialogs.h"
#include "hangul/mouse.h"
#include "hangul/screen_swap.h"
#include "hangul/swap_files.h"
#include "hangul/text/johab.h"
#include "map_editor/core/tile_placing.h"
#include "map_editor/map_editor.h"
#include "map_editor/map_keys.h"
#include "map_editor/undo.h"
#include "map_editor/unexpected.h"

namespace vex::map_editor {
namespace {

constexpr int kWindowRows = 18;
// The last top row that still fills the window: with top_row 32, screen row 18 is map row 50.
constexpr int kMaxTopRow = kMapRows - kWindowRows;  // 32

// Drawing the map's tile over the old cell is what removes the cursor frame. The new row is not
// checked here; UpDown makes sure it stays within 1 to 18.
void MoveCursorRow(MapEditor& ed, int d) {
  EditorView& v = ed.view;
  DrawScreenCell(ed, v.cursor_column, v.cursor_row);
  v.cursor_row += d;
  DrawCellFrame(ed, v.cursor_column, v.cursor_row, 15);
}

void ScrollWindow(MapEditor& ed, int d) {
  EditorView& v = ed.view;
  DrawScreenCell(ed, v.cursor_column, v.cursor_row);
  v.top_row += d;
  ScrollText(ed.han, {4, 5, 71, 17}, ed.doc.background, 1,
             d < 0 ? ScrollDirection::Down : ScrollDirection::Up);
  int exposed = d < 0 ? 1 : kWindowRows;
  for (int c = 1; c <= kMapColumns; ++c) DrawScreenCell(ed, c, exposed);
  DrawCellFrame(ed, v.cursor_column, v.cursor_row, 15);
}

// While the window can still scroll, the cursor itself moves only as far as row 5 going up or row
// 14 going down; beyond that the window scrolls instead. With top_row 10 and cursor_row 14, Down
// makes top_row 11 and the map row goes from 24 to 25. Once top_row would leave 0 to 32, the
// cursor walks on to the window's edge and stops there.
void UpDown(MapEditor& ed, int d) {
  EditorView& v = ed.view;
  int top = v.top_row + d;
  if (top >= 0 && top <= kMaxTopRow) {
    if ((d < 0 && v.cursor_row > 5) || (d > 0 && v.cursor_row < 14)) MoveCursorRow(ed, d);
    else ScrollWindow(ed, d);
  } else if (v.cursor_row + d >= 1 && v.cursor_row + d <= kWindowRows) {
    MoveCursorRow(ed, d);
  }
}

void LeftRight(MapEditor& ed, int d) {
  EditorView& v = ed.view;
  int column = v.cursor_column + d;
  // The cursor stops at the side edges; it does not wrap to the next row.
  if (column < 1 || column > kMapColumns) return;
  DrawScreenCell(ed, v.cursor_column, v.cursor_row);
  v.cursor_column = column;
  DrawCellFrame(ed, v.cursor_column, v.cursor_row, 15);
}

void ShowWindowAt(MapEditor& ed, int top, int row) {
  ed.view.top_row = top;
  ed.view.cursor_row = row;
  DrawMapWindow(ed);
}

void ClosingLines(Platform& p) {
  p.console.SetColour(7);
  p.console.Print(" VEX-Pro Map Editer");
  p.console.Print(std::string(21, '-'));
  p.console.Print(" Tile maps for adventure games");
  p.console.Print(" See you again!");
  p.console.Print(std::string(21, '-'));
}

}  // namespace

void MoveCursor(MapEditor& ed, const std::string& key) {
  EditorView& v = ed.view;
  switch (key::ScanOf(key)) {
    case key::kLeft: LeftRight(ed, -1); break;
    case key::kRight: LeftRight(ed, +1); break;
    case key::kUp: UpDown(ed, -1); break;
    case key::kDown: UpDown(ed, +1); break;
    case key::kHome: ShowWindowAt(ed, 0, 1); break;
    case key::kEnd: ShowWindowAt(ed, kMaxTopRow, kWindowRows); break;
    case key::kPgUp:
      // A top_row of 18 or less jumps to the very first cell row; from 19 the top becomes 1 and
      // the cursor keeps its screen row.
      if (v.top_row - kWindowRows < 1) ShowWindowAt(ed, 0, 1);
      else ShowWindowAt(ed, v.top_row - kWindowRows, v.cursor_row);
      break;
    case key::kPgDn:
      // From top_row 14 the page ends exactly at 32 and the cursor row is kept; from 15 on, the
      // cursor goes to the last map row.
      if (v.top_row + kWindowRows > kMaxTopRow) ShowWindowAt(ed, kMaxTopRow, kWindowRows);
      else ShowWindowAt(ed, v.top_row + kWindowRows, v.cursor_row);
      break;
    default: break;
  }
}

// Steps through tiles 0 to kStartTile and wraps by replacing d: from 0 a step of -1 becomes
// +kStartTile, and from kStartTile a step of +1 becomes -kStartTile. The old tile's frame must be
// taken off before current_tile changes, since the frame is found by that number.
void ChooseTile(MapEditor& ed, int d) {
  EditorView& v = ed.view;
  if (v.current_tile + d < 0) d = kStartTile;
  if (v.current_tile + d > kStartTile) d = -kStartTile;
  DrawTileFrame(ed, v.current_tile, false);
  v.current_tile += d;
  DrawTileFrame(ed, v.current_tile, true);
  ShowCurrentTile(ed);
}

void PlaceTile(MapEditor& ed) {
  EditorView& v = ed.view;
  const int m = v.MapRow(), c = v.cursor_column;
  // The qualified name picks the document's PlaceTile rather than this function; the result tells
  // what has to be redrawn.
  Placement placed = vex::PlaceTile(ed.doc, v.counts, m, c, v.current_tile, ed.attributes);
  if (placed.refused) {
    AskBox(ed.han, {15, 4}, AskKind::Notice, "아이콘을 찍을 수 없습니다."_j);
    return;
  }
  if (!placed.modified) return;
  int old_row = placed.old_start_row;
  // A moved start tile leaves a second cell to redraw, but only if it is in the window. With
  // top_row 10 the window holds map rows 11 to 28, and row 28 is screen row 18.
  if (placed.start_moved && old_row > v.top_row && old_row <= v.top_row + kWindowRows)
    DrawCell(ed, placed.old_start_column, old_row - v.top_row, kEmptyTile);
  // The tile comes first and the frame last, because drawing the cell covers the frame.
  DrawScreenCell(ed, c, v.cursor_row);
  ShowCurrentTile(ed);
  DrawCellFrame(ed, c, v.cursor_row, 15);
  v.map_modified = true;
}

// Returns true only after a "y" and after the save questions have been passed; Esc or a failed
// save there keeps the editor running. The recovery copy and work files are let go only past that
// point, so staying costs nothing.
bool ConfirmLeave(MapEditor& ed) {
  if (AskBox(ed.han, {14, 5}, AskKind::YesNo, "도스로 나가시겠어요?"_j) != "y") return false;
  if (!AskToSaveBeforeReplacing(ed, 4, 5)) return false;
  // Left on purpose (by Esc or the window's close button): nothing unsaved
  // is wanted any more.
  ed.recovery.Discard();
  RemoveOwnSwapFiles(ed.han);
  // A work file that cannot be removed is only left behind: its text is in NAME.TXT or was let go.
  for (const std::string& name : ed.work_files) (void)ed.p.dos.Delete(name + ".$$$");
  PaletteFade(ed.han, Fade::Out, ed.palette);
  ed.p.SetTextMode();
  ClosingLines(ed.p);
  return true;
}

namespace {

constexpr int kPollPauseMs = 10;

// The next key; "" when the mouse did something first.
std::string WaitForKeyOrPointer(MapEditor& ed) {
  for (;;) {
    std::string key = ed.p.InKey();
    if (!key.empty()) return key;
    bool acted = false;
    const bool kept = GuardAgainstUnexpected(ed, [&] { acted = PointerStep(ed); });
    // A pause also after the mouse acted: a button held down is no key.
    // Nothing blinks or counts here, so with no button held the pause lasts
    // until the next event; a held button is followed poll by poll (its
    // recovery copy is timed).
    ed.p.IdlePause(kPollPauseMs, MouseButtons(ed.han) != 0 ? 1 : Platform::kUntilInput);
    if (!kept || acted) return "";
  }
}

}  // namespace

void MainLoop(MapEditor& ed) {
  MouseShow(ed.han, 1);
  while (true) {
    ShowCursorPosition(ed);
    ShowCellText(ed);
    ed.p.FlushKeys();
    const std::string key = WaitForKeyOrPointer(ed);
    if (key.empty()) continue;
    const BlockOnScreen before = BlockShown(ed.view);
    const MapKey* row = FindMapKey(key);
    bool going = true;
    if (row && !GuardAgainstUnexpected(ed, [&] { going = row->run(ed, key); })) continue;
    if (!going) return;
    RefreshBlock(ed, before);
    RecordMapStepAs(ed, std::string(row ? row->step : kEditStep));
  }
}

}  // namespace vex::map_editor
