// The walk table of the current tile set (Alt+W): which of its 21 tiles stop
// the hero in play. The tiles as they lie on the sheet, each with its mark;
// the arrows choose a tile, Space turns it between 막힘 and 통과, Enter
// writes SET.WLK, Esc leaves (asking first when something was changed).

#include <string>

#include "hangul/dialogs.h"
#include "hangul/screen_swap.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "map_editor/core/walk_table.h"
#include "map_editor/map_editor.h"
#include "platform/base/key_codes.h"

namespace vex::map_editor {
namespace {

constexpr int kBodyColour = 7;
constexpr int kCursorColour = 15;

// Text cell of tile (row, column) of the sheet, 0-based: its label's place;
// the tile itself is drawn in the row above, over the label's middle.
TextPos LabelAt(int row, int column) { return {14 + 8 * column, 10 + 4 * row}; }
int TileX(int column) { return 8 * LabelAt(0, column).column + 20; }
int TileY(int row) { return 16 * (LabelAt(row, 0).row - 1); }

void DrawLabel(MapEditor& ed, const WalkTable& table, int tile) {
  const int row = (tile - 1) / kWalkColumns, column = (tile - 1) % kWalkColumns;
  const TextPos at = LabelAt(row, column);
  // The number right-aligned in two columns, the mark after a blank: seven
  // columns of the eight each tile has, the last one left for the cursor.
  HanPrint(ed.han, at, PrintMode::Opaque, {8, kBodyColour}, (tile < 10 ? " " : "") + std::to_string(tile));
  const bool solid = table.Solid(tile);
  HanPrint(ed.han, {at.column + 3, at.row}, PrintMode::Opaque, {solid ? 4 : 2, kBodyColour},
           solid ? std::string("막힘"_j) : std::string("통과"_j));
}

// A frame around a tile and its label.
void DrawChoice(MapEditor& ed, int tile, bool shown) {
  const int row = (tile - 1) / kWalkColumns, column = (tile - 1) % kWalkColumns;
  const int left = 8 * LabelAt(row, column).column - 4, top = TileY(row) - 4;
  ed.p.screen.MoveTo(left, top);
  ed.p.screen.Draw("C" + std::to_string(shown ? kCursorColour : kBodyColour) + "R63D39L63U39");
}

void DrawTable(MapEditor& ed, const WalkTable& table, const std::string& set) {
  HanLib& h = ed.han;
  FrameBox(h, {12, 5, 58, 3}, 0, FrameStyle::Thick);
  FrameBox(h, {12, 7, 58, 17}, kBodyColour, FrameStyle::Frame);
  TitleBox(h, {13, 6, 56, 1}, {14, 5}, TitleStyle::Raised, set + std::string(" 타일 통행 표"_j));
  for (int tile = 1; tile <= kWalkTiles; ++tile) {
    const int row = (tile - 1) / kWalkColumns, column = (tile - 1) % kWalkColumns;
    PutBlock(ed.p.screen, TileX(column), TileY(row), ed.tiles[size_t(tile)], PutMode::Replace);
    DrawLabel(ed, table, tile);
  }
  HanPrint(h, {14, 21}, PrintMode::Opaque, {1, kBodyColour},
           std::string("막힘: 주인공이 지나갈 수 없는 타일 (나무, 물, 벽)"_j));
  HanPrint(h, {14, 22}, PrintMode::Opaque, {1, kBodyColour},
           std::string("Space 바꾸기   Enter 저장   Esc 나가기"_j));
}

// The table as the folder has it; a file that does not read is said, and
// the table starts as the player reads it then (every tile walkable).
WalkTable LoadForEditing(MapEditor& ed, const std::string& set) {
  LoadedWalkTable loaded = LoadWalkTable(ed.p.dos, set);
  if (loaded.source == WalkSource::kFaulty) {
    if (loaded.error)
      FileErrorMessage(ed, WalkFileName(set), loaded.error);
    else
      AskBox(ed.han, {15, 4}, AskKind::Message,
             WalkFileName(set) + std::string(" 을 읽을 수 없어요"_j) +
                 (loaded.fault.line ? " (" + Num(loaded.fault.line) + std::string(" 번째 줄)"_j) : std::string()) +
                 std::string(". 저장하면 새로 씁니다."_j));
  }
  return loaded.table;
}

int Moved(int tile, const std::string& key) {
  const int row = (tile - 1) / kWalkColumns, column = (tile - 1) % kWalkColumns;
  if (key == key::Ext(key::kLeft) && column > 0) return tile - 1;
  if (key == key::Ext(key::kRight) && column < kWalkColumns - 1) return tile + 1;
  if (key == key::Ext(key::kUp) && row > 0) return tile - kWalkColumns;
  if (key == key::Ext(key::kDown) && row < kWalkRows - 1) return tile + kWalkColumns;
  return tile;
}

}  // namespace

void WalkTableKey(MapEditor& ed) {
  const std::string set = ed.config.IconName(ed.doc.tile_set);
  ScreenSave saved(ed.han);
  WalkTable table = LoadForEditing(ed, set);
  const WalkTable stored = table;
  int tile = ed.view.current_tile >= 1 && ed.view.current_tile <= kWalkTiles ? ed.view.current_tile : 1;
  DrawTable(ed, table, set);
  DrawChoice(ed, tile, true);
  while (true) {
    const std::string k = ed.p.WaitKey();
    if (k == key::Byte(key::kSpace)) {
      table.SetSolid(tile, !table.Solid(tile));
      DrawLabel(ed, table, tile);
    } else if (k == key::Byte(key::kEnter)) {
      // A failed write leaves the old file and keeps the changes on the screen.
      if (int error = SaveWalkTable(ed.p.dos, set, table)) FileErrorMessage(ed, WalkFileName(set), error);
      else return;
    } else if (k == key::Byte(key::kEsc)) {
      if (table == stored) return;
      if (AskBox(ed.han, {14, 4}, AskKind::YesNo, "바꾼 통행 표를 버리고 나갈까요?"_j) == "y") return;
    } else if (int to = Moved(tile, k); to != tile) {
      DrawChoice(ed, tile, false);
      tile = to;
      DrawChoice(ed, tile, true);
    }
  }
}

}  // namespace vex::map_editor
