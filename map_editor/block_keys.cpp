// The marked block on the edit screen, and the keys that copy, cut, paste
// and fill.

#include <string>

#include "hangul/dialogs.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "map_editor/map_editor.h"
#include "map_editor/shape_keys.h"
#include "platform/screen/console.h"

namespace vex::map_editor {
namespace {

constexpr int kWindowRows = 18;
// No cell frame uses it: the cursor is 15, the attribute marks 1, 3, 7,
// 10, 11, 12 and 14.
constexpr int kBlockColour = 13;

int CellX(int column) { return 16 * column + 16; }
int CellY(int row) { return 16 * row + 64; }

void DrawBlockOutline(MapEditor& ed, const CellRect& block) {
  const int top = ed.view.top_row;
  const int first = std::max(block.row - top, 1), last = std::min(block.LastRow() - top, kWindowRows);
  if (first > last) return;
  Screen& s = ed.p.screen;
  const int x1 = CellX(block.column), x2 = CellX(block.LastColumn()) + 15;
  const int y1 = CellY(first), y2 = CellY(last) + 15;
  for (int d = 0; d < 2; ++d) {
    s.Line(x1 + d, y1, x1 + d, y2, kBlockColour);
    s.Line(x2 - d, y1, x2 - d, y2, kBlockColour);
    // An edge scrolled out of the window is not drawn on its border.
    if (block.row - top >= 1) s.Line(x1, y1 + d, x2, y1 + d, kBlockColour);
    if (block.LastRow() - top <= kWindowRows) s.Line(x1, y2 - d, x2, y2 - d, kBlockColour);
  }
}

// Right of the cursor position on the status line.
void ShowBlockSize(MapEditor& ed) {
  std::string text(7, ' ');
  if (auto block = MarkedBlock(ed.view))
    text = (std::to_string(block->columns) + "x" + std::to_string(block->rows)).append(7, ' ').substr(0, 7);
  ConsolePrint(ed.han, {43, 26}, kBlockColour, text);
}

void Notice(MapEditor& ed, std::string_view text) { AskBox(ed.han, {15, 4}, AskKind::Notice, text); }

// The block, or the cursor cell alone when none is marked.
CellRect BlockOrCursor(const EditorView& v) {
  if (auto block = MarkedBlock(v)) return *block;
  return {v.MapRow(), v.cursor_column, 1, 1};
}

}  // namespace

std::optional<CellRect> MarkedBlock(const EditorView& v) {
  if (!v.block_marked) return std::nullopt;
  return RectBetween(v.block_row, v.block_column, v.MapRow(), v.cursor_column);
}

void BlockBeforeMove(MapEditor& ed) {
  EditorView& v = ed.view;
  if (!ed.p.ShiftHeld()) {
    v.block_marked = false;
    return;
  }
  if (v.block_marked) return;
  v.block_marked = true;
  v.block_row = v.MapRow();
  v.block_column = v.cursor_column;
}

void DropBlock(MapEditor& ed) { ed.view.block_marked = false; }

BlockOnScreen BlockShown(const EditorView& v) { return {MarkedBlock(v), v.top_row}; }

void RefreshBlock(MapEditor& ed, const BlockOnScreen& before) {
  const auto now = MarkedBlock(ed.view);
  const bool block_shown = before.block || now;
  const bool same = before.block && now && before.top_row == ed.view.top_row &&
                    before.block->row == now->row && before.block->column == now->column &&
                    before.block->rows == now->rows && before.block->columns == now->columns;
  // The outline lies on the cells' edges: the cells under the old one are
  // drawn again, which is cheap next to finding its pieces after a scroll.
  if (block_shown && !same) DrawMapWindow(ed);
  const bool ghost_shown = RefreshGhost(ed);
  if (!block_shown && !ghost_shown) return;
  if (now) DrawBlockOutline(ed, *now);
  DrawCellFrame(ed, ed.view.cursor_column, ed.view.cursor_row, 15);
  if (block_shown) ShowBlockSize(ed);
}

void ShowToolResult(MapEditor& ed, const ToolResult& result) {
  if (result.cells_changed == 0) return;
  ed.view.map_modified = true;
  DrawMapWindow(ed);
  ShowCurrentTile(ed);
}

void CopyBlockKey(MapEditor& ed, bool cut) {
  const CellRect block = BlockOrCursor(ed.view);
  if (!cut) {
    ed.clip = CopyBlock(ed.doc, block, ed.view.clip_texts);
    return;
  }
  const MapDocument before = ed.doc;
  ed.clip = CutBlock(ed.doc, ed.view.counts, block, ed.view.clip_texts);
  ToolResult result;
  for (int r = block.row; r <= block.LastRow(); ++r)
    for (int c = block.column; c <= block.LastColumn(); ++c)
      if (before.Tile(r, c) != ed.doc.Tile(r, c) || before.Text(r, c) != ed.doc.Text(r, c))
        result.cells_changed++;
  ShowToolResult(ed, result);
}

void PasteKey(MapEditor& ed) {
  if (ed.clip.Empty()) {
    Notice(ed, "복사한 블록이 없습니다."_j);
    return;
  }
  const ToolResult result =
      PasteClip(ed.doc, ed.view.counts, ed.clip, ed.view.MapRow(), ed.view.cursor_column, ed.attributes);
  ShowToolResult(ed, result);
  if (result.warps_dropped > 0) Notice(ed, "짝이 블록 밖에 있는 워프는 뺐습니다."_j);
}

void ClipTextsKey(MapEditor& ed) {
  ed.view.clip_texts = !ed.view.clip_texts;
  Notice(ed, ed.view.clip_texts ? "복사: 타일과 셀 글"_j : "복사: 타일만"_j);
}

void FillKey(MapEditor& ed) {
  EditorView& v = ed.view;
  const auto block = MarkedBlock(v);
  const ToolResult result =
      block ? FillBlock(ed.doc, v.counts, *block, v.current_tile, ed.attributes)
            : FloodFill(ed.doc, v.counts, v.MapRow(), v.cursor_column, v.current_tile, ed.attributes);
  if (result.refused) {
    Notice(ed, "시작위치는 채울 수 없습니다."_j);
    // The refusal alone leaves the author guessing: a fill from a cell next
    // to the start covers everything around it and keeps the start.
    if (!block) Notice(ed, "둘레는 옆 칸에서 채우세요."_j);
    return;
  }
  ShowToolResult(ed, result);
}

}  // namespace vex::map_editor
