// The edit screen: its boxes and labels, the map window, the tile strip and
// the status fields.

#include <string>

#include "hangul/dialogs.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "map_editor/map_editor.h"
#include "platform/screen/console.h"

namespace vex::map_editor {
namespace {

// Paints the edit screen from the document and the view state. DrawScreenLayout lays down frames
// and labels, and ScreenSetUp then fills in the fields, the tile strip and the map window. A map
// cell goes through DrawScreenCell, which looks up its tile, to DrawCell, which paints the tile
// and its mark. The map itself is not changed here; only ScreenSetUp changes the view, by
// resetting cursor and scroll position.
constexpr int kWindowRows = 18;

// Window cells count from 1, so column 1 starts at x 32 and row 1 at y 80.
int CellX(int column) { return 16 * column + 16; }
int CellY(int row) { return 16 * row + 64; }

}  // namespace

// A block begins with width and height, two bytes each, low byte first. The length test comes
// first so that these four bytes exist; surplus bytes at the end are accepted.
bool ValidBlock(const ImageBlock& block) {
  if (block.size() < 4) return false;
  int w = block[0] | (block[1] << 8), h = block[2] | (block[3] << 8);
  return block.size() >= ImageBlockSize(w, h);
}

void PutBlock(Screen& screen, int x, int y, const ImageBlock& block, PutMode mode) {
  if (ValidBlock(block)) screen.Put(x, y, block, mode);
}

// A number that is not negative gets a space where the minus sign would stand: 7 gives " 7" and -7
// gives "-7".
std::string Num(long value) { return (value < 0 ? "" : " ") + std::to_string(value); }

void DrawScreenLayout(MapEditor& ed) {
  HanLib& h = ed.han;
  FrameBox(h, {0, 0, 80, 4}, 9, FrameStyle::Thick);
  FrameBox(h, {0, 3, 80, 27}, 1, FrameStyle::Thick);
  FrameBox(h, {3, 4, 74, 20}, ed.doc.background, FrameStyle::Thin);
  FrameBox(h, {3, 23, 74, 5}, 0, FrameStyle::Thin);
  TitleBox(h, {1, 1, 78, 1}, {14, 5}, TitleStyle::Raised, "VEX-Pro Map Editer 1.5");
  HanPrint(h, {4, 26}, PrintMode::Opaque, {11, 0}, "T.N:");
  HanPrint(h, {63, 24}, PrintMode::Opaque, {14, 0}, "타일:"_j);
  HanPrint(h, {50, 26}, PrintMode::Opaque, {14, 0}, "Music No.");
  HanPrint(h, {64, 26}, PrintMode::Opaque, {14, 0}, "Image No.");
  ed.p.screen.Line(32, 408, 608, 408, 15);
  ed.p.screen.Line(32, 409, 608, 409, 10);
  KeyBar(h, 1);
}

// Draws two nested squares from the cell's bottom left pixel, with sides alternating between the
// colour and 0. They cover the cell's own rim, so removing the frame takes a redraw of the cell.
void DrawCellFrame(MapEditor& ed, int column, int row, int colour) {
  std::string k = std::to_string(colour);
  ed.p.screen.MoveTo(CellX(column), CellY(row) + 15);
  ed.p.screen.Draw("C" + k + "U15R15C0D15L15BM+1,-1U13R13" + "C" + k + "D13L13");
}

// Takes window positions, and a tile that may differ from the one in the document; the mark is
// still looked up in the document, at top_row + row.
void DrawCell(MapEditor& ed, int column, int row, int tile) {
  Screen& s = ed.p.screen;
  int x = CellX(column), y = CellY(row);
  if (tile >= 1 && tile <= kAttributeTiles) {
    PutBlock(s, x, y, ed.tiles[size_t(tile)], PutMode::Replace);
  } else {
    s.FillBox(x, y, x + 15, y + 15, ed.doc.background);
    if (tile == kStartTile) {
      // The mask clears the marker's shape from the fresh background before Or adds the colours;
      // in the other order the mask would cut into the marker.
      PutBlock(s, x, y, ed.marker_mask, PutMode::And);
      PutBlock(s, x, y, ed.marker, PutMode::Or);
    }
  }
  int map_row = ed.view.top_row + row;
  if (ed.view.marks_shown && MapDocument::InGrid(map_row, column)) {
    const std::string& text = ed.doc.Text(map_row, column);
    if (!text.empty()) DrawCellFrame(ed, column, row, AttributeColour(text));
  }
}

void DrawScreenCell(MapEditor& ed, int column, int row) {
  DrawCell(ed, column, row, ed.doc.Tile(ed.view.top_row + row, column));
}

// Places are 20 pixels apart from x 34: tile 1 is at 54, and the start marker's 474 is place 22.
void DrawTileStrip(MapEditor& ed) {
  Screen& s = ed.p.screen;
  s.FillBox(34, 384, 49, 399, ed.doc.background);
  s.FillBox(474, 384, 489, 399, ed.doc.background);
  PutBlock(s, 474, 384, ed.marker_mask, PutMode::And);
  PutBlock(s, 474, 384, ed.marker, PutMode::Or);
  for (int k = 1; k <= kAttributeTiles; ++k) PutBlock(s, 54 + 20 * (k - 1), 384, ed.tiles[size_t(k)], PutMode::Replace);
}

// The frame does not touch the picture inside it, so hiding it in colour 0 needs no repaint of the
// tile. For tile 3 it spans x 91 to 112, around the picture at 94 to 109.
void DrawTileFrame(MapEditor& ed, int tile, bool shown) {
  ed.p.screen.MoveTo(20 * tile + 31, 402);
  ed.p.screen.Draw(shown ? "C10U21R21C2D21L21BM+1,-1U19R19C10D19L19" : "C0U21R21D21L21BM+1,-1U19R19D19L19");
}

void DrawMapWindow(MapEditor& ed) {
  for (int r = 1; r <= kWindowRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c) DrawScreenCell(ed, c, r);
  // Comes last, since painting the cells covers the cursor frame.
  DrawCellFrame(ed, ed.view.cursor_column, ed.view.cursor_row, 15);
}

void ShowTitle(MapEditor& ed) {
  // The blanks remove what a longer earlier title would leave behind.
  HanPrint(ed.han, {4, 2}, PrintMode::Opaque, {11, 9}, std::string(50, ' '));
  HanPrint(ed.han, {4, 2}, PrintMode::Opaque, {11, 9}, ed.doc.title);
}

void ShowFileName(MapEditor& ed) {
  HanPrint(ed.han, {66, 2}, PrintMode::Opaque, {11, 9}, std::string(12, ' '));
  HanPrint(ed.han, {66, 2}, PrintMode::Opaque, {11, 9}, ed.doc.file_name + ".MAP");
}

void ShowCursorPosition(MapEditor& ed) {
  ConsolePrint(ed.han, {35, 26}, 15, FormatPicture("## : ##", {ed.view.cursor_column, ed.view.MapRow()}));
}

void ClearCellText(MapEditor& ed) { ConsolePrint(ed.han, {9, 26}, 15, std::string(22, ' ')); }

void ShowCellText(MapEditor& ed) {
  ClearCellText(ed);
  int row = ed.view.MapRow(), column = ed.view.cursor_column;
  // The start cell shows a fixed label in place of its text.
  std::string_view text = ed.doc.IsStart(row, column) ? "시작위치"_j : std::string_view(ed.doc.Text(row, column));
  HanPrint(ed.han, {9, 26}, PrintMode::Opaque, {12, 0}, text);
}

void ShowCurrentTile(MapEditor& ed) {
  int t = ed.view.current_tile;
  ConsolePrint(ed.han, {69, 24}, 15, FormatPicture("##:####", {t, ed.view.counts[size_t(t)]}));
}

void ShowMusicNumber(MapEditor& ed) {
  ConsolePrint(ed.han, {59, 26}, 13, FormatPicture("##", {ed.doc.music}));
}

void ShowTileSetNumber(MapEditor& ed) {
  ConsolePrint(ed.han, {73, 26}, 13, FormatPicture("##", {ed.doc.tile_set}));
}

void ClearMapArea(MapEditor& ed) { FrameBox(ed.han, {3, 4, 74, 20}, ed.doc.background, FrameStyle::Thin); }

// The view is reset before the drawing because the map window is painted from top_row and the
// cursor fields. The palette fades in last, when everything is drawn.
void ScreenSetUp(MapEditor& ed) {
  EditorView& v = ed.view;
  v.cursor_column = 1;
  v.cursor_row = 1;
  v.top_row = 0;
  DrawCellFrame(ed, 1, 1, 15);
  ShowMusicNumber(ed);
  ShowTileSetNumber(ed);
  ClearCellText(ed);
  ShowCurrentTile(ed);
  DrawTileFrame(ed, v.current_tile, true);
  DrawTileStrip(ed);
  DrawMapWindow(ed);
  PaletteFade(ed.han, Fade::In, ed.palette);
}

}  // namespace vex::map_editor
