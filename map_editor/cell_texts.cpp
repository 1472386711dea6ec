// Cell texts: typing them, the macro keys, warp pairs, marks and the
// automatic attributes of the current tile set.

#include <string>

#include "hangul/dialogs.h"
#include "hangul/han_input.h"
#include "hangul/screen_swap.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "map_editor/core/map_storage.h"
#include "map_editor/map_editor.h"

namespace vex::map_editor {
namespace {

// Rows of the map shown at once; ToggleMarks walks window rows 1 to 18 and adds the scroll offset
// to reach the map row.
constexpr int kWindowRows = 18;

// The column comes before the row. The blank after the word leaves the first 6 bytes as the bare
// attribute word, which is what AttributeColour compares.
std::string WarpTo(int column, int row) {
  return std::string("##워프 "_j) + std::to_string(column) + "," + std::to_string(row);
}

void SetCursorText(MapEditor& ed, std::string text) {
  ed.doc.SetText(ed.view.MapRow(), ed.view.cursor_column, std::move(text));
}

// Works as a two-press switch on warp_pending. The first press puts the bare word in the cell and
// remembers the place; the second overwrites that text and writes the other end.
void WarpKey(MapEditor& ed) {
  EditorView& v = ed.view;
  if (!v.warp_pending) {
    v.warp_pending = true;
    v.warp_started_now = true;
    KeyBar(ed.han, 5);
    // Kept as a map row, not a window row, so the view may scroll before the second press.
    v.warp_row = v.MapRow();
    v.warp_column = v.cursor_column;
    ed.doc.SetText(v.warp_row, v.warp_column, std::string("##워프"_j));
    return;
  }
  v.warp_pending = false;
  v.warp_completed_now = true;
  KeyBar(ed.han, 1);
  // Each end names the other: started at column 3, row 4 and finished at column 10, row 20, the
  // first cell gets "10,20" and the second "3,4".
  ed.doc.SetText(v.warp_row, v.warp_column, WarpTo(v.cursor_column, v.MapRow()));
  SetCursorText(ed, WarpTo(v.warp_column, v.warp_row));
}

}  // namespace

void SetDefaultMacros(MapEditor& ed) {
  ed.macros = {};
  ed.macros[1] = "##허상"_j;
  ed.macros[2] = "##통과"_j;
  ed.macros[3] = "##이동"_j;
  ed.macros[4] = "##동전"_j;
  ed.macros[5] = "##삭제"_j;
}

// Esc returns before the text is stored and the map is marked as modified; an empty answer is
// stored and so removes the cell's text.
void TypeCellText(MapEditor& ed) {
  ed.han.input.korean_mode = true;
  std::string text;
  ExitKey exit_key = ExitKey::None;
  // The editor starts empty; the old text left under it would read as part
  // of the new one while typing.
  ClearCellText(ed);
  HanInput(ed.han, {9, 26}, int(kCellTextBytes), PrintMode::Opaque, {14, 0}, exit_key, text);
  HanPrint(ed.han, {9, 26}, PrintMode::Opaque, {15, 0}, std::string(22, ' '));
  if (exit_key == ExitKey::Esc || IsEsc(text)) return;
  SetCursorText(ed, text.substr(0, kCellTextBytes));
  ed.view.map_modified = true;
}

// Digit 0 types slot 10 and digit 6 goes to the warp pair, so slot 6 is never typed; the other
// digits use the slot of their own number. The modified mark is set first because both branches
// change the document.
void MacroKey(MapEditor& ed, int digit) {
  ed.view.map_modified = true;
  if (digit == 6) {
    WarpKey(ed);
    return;
  }
  SetCursorText(ed, ed.macros[size_t(digit == 0 ? 10 : digit)]);
}

void ToggleMarks(MapEditor& ed) {
  EditorView& v = ed.view;
  v.marks_shown = !v.marks_shown;
  for (int r = 1; r <= kWindowRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c) {
      // Window row 1 is map row top_row + 1: with top_row 10 the loop covers map rows 11 to 28.
      const std::string& text = ed.doc.Text(v.top_row + r, c);
      if (text.empty()) continue;
      if (v.marks_shown) DrawCellFrame(ed, c, r, AttributeColour(text));
      else DrawScreenCell(ed, c, r);
    }
  // Hiding the marks redraws the cursor cell too; keep its frame visible.
  DrawCellFrame(ed, v.cursor_column, v.cursor_row, 15);
}

void AutoAttributeKey(MapEditor& ed) {
  ed.han.input.korean_mode = true;
  int tile = ed.view.current_tile;
  // Tiles outside this range have no slot in the attribute list, which is indexed by tile - 1.
  if (tile < 1 || tile > kAttributeTiles) return;
  std::string answer =
      AskBox(ed.han, {11, 1}, AskKind::Input, Num(tile) + std::string(" 번 타일에 부여할 자동 속성은?"_j));
  if (IsEsc(answer)) return;
  // Kept cut to the file's width, so memory and SET.ATT always agree.
  ed.attributes[size_t(tile - 1)] = answer.substr(0, kAttributeBytes);
  const std::string& set = ed.config.IconName(ed.doc.tile_set);
  // The list in memory is already changed here, so after a failed save the new attribute still
  // holds for this session.
  int error = SaveAttributes(ed.p.dos, set, ed.attributes);
  if (error != dos_error::kNone) FileErrorMessage(ed, set + ".ATT", error);
}

// Fills slot 10, the one MacroKey types for digit 0, cut to the length a cell text may have.
void MacroTenKey(MapEditor& ed) {
  ed.han.input.korean_mode = true;
  std::string answer = AskBox(ed.han, {11, 1}, AskKind::Input, "새로 지정할 매크로 내용은?"_j);
  if (IsEsc(answer)) return;
  ed.macros[10] = answer.substr(0, kCellTextBytes);
}

void AttributeTable(MapEditor& ed) {
  HanLib& h = ed.han;
  ScreenSave saved(h);
  FrameBox(h, {12, 5, 58, 3}, 0, FrameStyle::Thick);
  FrameBox(h, {12, 7, 58, 17}, 7, FrameStyle::Frame);
  TitleBox(h, {13, 6, 56, 1}, {14, 5}, TitleStyle::Raised, "타일 기본속성 보기"_j);
  for (int t = 1; t <= kAttributeTiles; ++t) {
    // Two columns of text: tile 15 ends the left one at row 22, and tile 16 starts the right one
    // at row 8.
    int column = t <= 15 ? 14 : 40, row = t <= 15 ? t + 7 : t - 8;
    HanPrint(h, {column, row}, PrintMode::Opaque, {8, 7}, Num(t) + std::string(" 타일:"_j));
    HanPrint(h, {column + 10, row}, PrintMode::Opaque, {9, 7}, ed.attributes[size_t(t - 1)]);
  }
  ed.p.WaitKey();
}

}  // namespace vex::map_editor
