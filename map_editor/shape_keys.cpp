// The outline and line keys, the frame of a paste to come, the list of
// every cell text with a jump to its cell, and the whole map drawn small.

#include "map_editor/shape_keys.h"

#include <algorithm>
#include <string>

#include "hangul/dialogs.h"
#include "hangul/lists.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "interop/map_png.h"
#include "map_editor/core/shape_tools.h"

namespace vex::map_editor {
namespace {

constexpr int kWindowRows = 18;
// No other frame on the edit screen uses it (the cursor is 15, the block
// 13, the attribute marks 1, 3, 7, 10, 11, 12 and 14).
constexpr int kGhostColour = 5;

int CellX(int column) { return 16 * column + 16; }
int CellY(int row) { return 16 * row + 64; }

void Notice(MapEditor& ed, std::string_view text) { AskBox(ed.han, {15, 4}, AskKind::Notice, text); }

CellRect BlockOrCursor(const EditorView& v) {
  if (auto block = MarkedBlock(v)) return *block;
  return {v.MapRow(), v.cursor_column, 1, 1};
}

void ShowDrawn(MapEditor& ed, const ToolResult& result) {
  if (result.refused) {
    Notice(ed, "시작위치로는 그릴 수 없습니다."_j);
    return;
  }
  ShowToolResult(ed, result);
}

// The screen rows of the area that the window shows, or first > last.
std::pair<int, int> ShownRows(const CellRect& area, int top_row) {
  return {std::max(area.row - top_row, 1), std::min(area.LastRow() - top_row, kWindowRows)};
}

// Moves the cursor to a map cell, scrolling the window when the cell is
// not in it (the cell then comes to the window's middle).
void JumpToCell(MapEditor& ed, int row, int column) {
  EditorView& v = ed.view;
  DropBlock(ed);
  if (row > v.top_row && row <= v.top_row + kWindowRows) {
    MoveCursorTo(ed, column, row - v.top_row);
    return;
  }
  v.top_row = std::clamp(row - kWindowRows / 2, 0, kMapRows - kWindowRows);
  v.cursor_row = row - v.top_row;
  v.cursor_column = column;
  DrawMapWindow(ed);
}

}  // namespace

void OutlineKey(MapEditor& ed) {
  EditorView& v = ed.view;
  ShowDrawn(ed, OutlineBlock(ed.doc, v.counts, BlockOrCursor(v), v.current_tile, ed.attributes));
}

// From the cell the block was started on to the cursor; the cursor cell
// alone when no block is marked.
void LineKey(MapEditor& ed) {
  EditorView& v = ed.view;
  const int from_row = v.block_marked ? v.block_row : v.MapRow();
  const int from_column = v.block_marked ? v.block_column : v.cursor_column;
  ShowDrawn(ed, LineOfTiles(ed.doc, v.counts, from_row, from_column, v.MapRow(), v.cursor_column,
                            v.current_tile, ed.attributes));
}

namespace {

bool SameArea(const CellRect& a, const CellRect& b) {
  return a.row == b.row && a.column == b.column && a.rows == b.rows && a.columns == b.columns;
}

// Puts back the edge cells of a frame drawn with the window at top_row.
void EraseGhost(MapEditor& ed, const CellRect& a, int top_row) {
  if (a.rows == 0 || top_row != ed.view.top_row) return;  // none, or the window was drawn again
  const auto [first, last] = ShownRows(a, top_row);
  for (int r = first; r <= last; ++r)
    for (int c = a.column; c <= a.LastColumn(); ++c) {
      const int map_row = r + top_row;
      if (map_row == a.row || map_row == a.LastRow() || c == a.column || c == a.LastColumn())
        DrawScreenCell(ed, c, r);
    }
}

void DrawGhost(MapEditor& ed, const CellRect& a) {
  if (a.rows == 0) return;
  const auto [first, last] = ShownRows(a, ed.view.top_row);
  if (first > last) return;
  Screen& s = ed.p.screen;
  const int x1 = CellX(a.column) + 2, x2 = CellX(a.LastColumn()) + 13;
  const int y1 = CellY(first) + 2, y2 = CellY(last) + 13;
  // Dashes, so the tiles under it still show.
  auto dashed = [&](int xa, int ya, int xb, int yb) {
    for (int x = xa, y = ya;; x += (xb > xa), y += (yb > ya)) {
      if ((x + y) % 4 < 2) s.Plot(x, y, kGhostColour);
      if (x == xb && y == yb) break;
    }
  };
  dashed(x1, y1, x1, y2);
  dashed(x2, y1, x2, y2);
  if (a.row - ed.view.top_row >= 1) dashed(x1, y1, x2, y1);
  if (a.LastRow() - ed.view.top_row <= kWindowRows) dashed(x1, y2, x2, y2);
}

}  // namespace

bool RefreshGhost(MapEditor& ed) {
  EditorView& v = ed.view;
  const CellRect now = PasteArea(ed.clip, v.MapRow(), v.cursor_column);
  const bool was = v.ghost_area.rows > 0;
  if (!SameArea(v.ghost_area, now)) EraseGhost(ed, v.ghost_area, v.ghost_top);
  DrawGhost(ed, now);
  v.ghost_area = now;
  v.ghost_top = v.top_row;
  return was || now.rows > 0;
}

void CellTextListKey(MapEditor& ed) {
  const std::vector<CellTextEntry> index = CellTextIndex(ed.doc);
  if (index.empty()) {
    Notice(ed, "글이 있는 칸이 없습니다."_j);
    return;
  }
  constexpr int kWidth = 42, kLines = 16;
  std::vector<std::string> lines(index.size() + 1);
  for (size_t k = 0; k < index.size(); ++k) {
    std::string line = " " + CellTextLine(index[k], kWidth - 2);
    line.resize(kWidth, ' ');
    lines[k + 1] = line;
  }
  int chosen = 0;
  {
    HanLib& h = ed.han;
    ScreenSave saved(h);
    FrameBox(h, {18, 4, 46, 3}, 7, FrameStyle::Frame);
    FrameBox(h, {18, 6, 46, kLines + 2}, 7, FrameStyle::Frame);
    TitleBox(h, {19, 5, 44, 1}, {14, 1}, TitleStyle::Raised,
             std::string("셀 글 목록 ("_j) + std::to_string(index.size()) + ")");
    int cursor = 1, top = 0;
    chosen = ListChooseText(h, {20, 7, kWidth, kLines}, {15, 0}, lines, int(index.size()), cursor, top);
  }
  if (chosen < 1 || chosen > int(index.size())) return;
  const CellTextEntry& entry = index[size_t(chosen - 1)];
  JumpToCell(ed, entry.row, entry.column);
}

void MapPictureView(MapEditor& ed) {
  const auto sheets = ReadMapSheets(ed);
  if (!sheets) return;
  constexpr int kScale = 2, kTile = kIconSize / kScale;
  constexpr int kWidth = kMapPngWidth / kScale, kHeight = kMapPngHeight / kScale;  // 288 x 400
  constexpr int kLeft = 176, kTop = 56;
  const std::vector<uint8_t> small =
      ShrinkPicture(MapPixels(ed.doc, sheets->tiles, sheets->hero, ed.view.marks_shown), kMapPngWidth,
                    kMapPngHeight, kScale);
  HanLib& h = ed.han;
  ScreenSave saved(h);
  FrameBox(h, {20, 0, 40, 3}, 7, FrameStyle::Frame);
  FrameBox(h, {20, 2, 40, 27}, 7, FrameStyle::Frame);
  TitleBox(h, {21, 1, 38, 1}, {14, 4}, TitleStyle::Raised, "타일 지도 보기"_j);
  Screen& s = ed.p.screen;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) s.Plot(kLeft + x, kTop + y, small[size_t(y) * kWidth + x]);
  // The rows the edit window shows, and the cursor's cell.
  const EditorView& v = ed.view;
  s.Box(kLeft - 1, kTop + v.top_row * kTile - 1, kLeft + kWidth, kTop + (v.top_row + kWindowRows) * kTile, 13);
  const int cx = kLeft + (v.cursor_column - 1) * kTile, cy = kTop + (v.MapRow() - 1) * kTile;
  s.Box(cx - 1, cy - 1, cx + kTile, cy + kTile, 15);
  s.Box(cx - 2, cy - 2, cx + kTile + 1, cy + kTile + 1, 0);
  ed.p.WaitKey();
}

}  // namespace vex::map_editor
