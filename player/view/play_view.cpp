/*
 * Draws a PlayScene on the planar screen from back to front: backdrop, map and hero, board,
 * message window, notice, overlay. Each step paints over the ones before it, so their order
 * decides what is seen. The frames and a picture of the whole map are kept in art.cache, which
 * turns most of a redraw into row copies; text, hero and board pictures are drawn anew each time.
 * Two units are in use: icon cells of 16 pixels and text columns of 8, so a cell column is doubled
 * to get a text column, while rows are the same in both.
 */
#include "player/view/play_view.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "hangul/text_draw.h"
#include "player/view/layout.h"

namespace vex::player::view {
namespace {

// Text goes onto the panel: opaque on its colour when it has one (the
// quicker way to print), else over it. ink.background says what lies
// under the text when it is not the panel (kOnPanel).
constexpr int kOnPanel = -1;
void Print(Screen& screen, PlayArt& art, int column, int row, Ink ink, std::string_view text,
           Doubling doubling = Doubling::None) {
  // The panel colour can itself be -1, when the panel has a pattern. Only then is the text printed
  // transparent; a ground of 0 or more, black included, is printed opaque and wipes what was
  // there.
  const int under = ink.background == kOnPanel ? art.panel_colour : ink.background;
  if (under >= 0)
    HanPrintTo(screen, art.fonts, art.syllables, {column, row}, PrintMode::Opaque, {ink.foreground, under}, text,
               doubling);
  else
    HanPrintTo(screen, art.fonts, art.syllables, {column, row}, PrintMode::Transparent, ink, text, doubling);
}

// Cuts a Johab text to at most `width` bytes without splitting a
// two-byte character.
std::string_view Fit(std::string_view text, int width) {
  size_t n = 0;
  while (n < text.size()) {
    // A byte with its top bit set starts a two-byte character, but a lone one at the end counts as
    // one byte. Three two-byte characters cut to width 5 give 4 bytes.
    const size_t step = (uint8_t(text[n]) & 0x80) && n + 1 < text.size() ? 2 : 1;
    if (n + step > size_t(std::max(width, 0))) break;
    n += step;
  }
  return text.substr(0, n);
}

// per_byte is the number of columns a byte takes, 2 for doubled text: a doubled title of 10 bytes
// in 80 columns starts at (80 - 20) / 2 = 30. Text wider than the space starts at `from`.
int Centred(std::string_view text, int from, int width, int per_byte = 1) {
  return from + std::max(0, (width - int(text.size()) * per_byte) / 2);
}

void PlainFrame(Screen& screen, int x1, int y1, int x2, int y2) {
  screen.FillBox(x1, y1, x2, y2, 1);
  screen.Box(x1 + 2, y1 + 2, x2 - 2, y2 - 2, 15);
  screen.Box(x1 + 4, y1 + 4, x2 - 4, y2 - 4, 9);
}

// Copies screen rows y1..y2 of every plane, 80 bytes a row, from `from`.
void CopyRows(Screen& screen, int y1, int y2, const std::array<const uint8_t*, 4>& from) {
  for (size_t p = 0; p < 4; ++p)
    std::memcpy(&screen.planes[p][size_t(y1 * kBytesPerRow)], from[p], size_t((y2 - y1 + 1) * kBytesPerRow));
}

// Black is see-through in the board's pictures.
IconBits BlackIsClear(const IconBits& icon) {
  IconBits mask;
  for (size_t v = 0; v < icon.rows.size(); ++v)
    for (size_t b = 0; b < 2; ++b) {
      // A pixel is solid if any plane has its bit, and the mask then clears it in all four.
      // Cleared only in the picture's own planes, colour 1 over a screen pixel of colour 4 would
      // come out as 5.
      const uint8_t solid = uint8_t(icon.rows[v][0][b] | icon.rows[v][1][b] | icon.rows[v][2][b] | icon.rows[v][3][b]);
      for (size_t p = 0; p < 4; ++p) mask.rows[v][p][b] = uint8_t(~solid);
    }
  return mask;
}

void PutPicture(Screen& screen, const PlayArt& art, int cell_x, int y, BoardIcon icon) {
  // The pictures come from the board sheet alone. Without it their place stays empty, and the text
  // beside them doesn't move.
  if (!art.board_loaded) return;
  const IconBits& picture = art.BoardPiece(icon);
  PutMaskedIcon(screen, cell_x, y, picture, BlackIsClear(picture));
}

// --- the map picture ---------------------------------------------------------

constexpr size_t kPictureRowBytes = size_t(kMapColumns) * 2;  // 72
// 72 bytes for each of 800 pixel rows: 57,600 bytes a plane, holding the map and nothing of the
// screen beside it.
constexpr size_t kPicturePlaneBytes = kPictureRowBytes * size_t(kMapRows * kCell);

void PaintMapCell(ViewCache& cache, const SheetBits* tiles, const IconBits& blank, int row, int column, uint16_t t) {
  // Tile 0, a number past the sheet's last icon and a missing tile set all give the blank, so no
  // icon outside the sheet is read.
  const IconBits& icon = tiles && t >= 1 && t <= kIconCount ? tiles->Icon(t) : blank;
  for (int v = 0; v < kCell; ++v) {
    // Rows and columns count from 1. Row 2, column 3 starts at byte 16 * 72 + 4 = 1156.
    const size_t at = size_t((row - 1) * kCell + v) * kPictureRowBytes + size_t(2 * (column - 1));
    for (size_t p = 0; p < 4; ++p) std::memcpy(&cache.map_rows[p][at], icon.rows[size_t(v)][p].data(), 2);
  }
}

// Brings the picture of the whole map up to the scene: all of it for
// another tile set or background, else only the cells that changed.
void UpdateMapPicture(ViewCache& cache, const MapScene& map) {
  // The size test catches the first call, when the planes are still empty. The tile set is
  // compared by address, so other icons at the same address would not be noticed.
  const bool whole = cache.map_rows[0].size() != kPicturePlaneBytes || cache.map_tiles != map.tiles ||
                     cache.map_background != map.background;
  if (!whole && cache.map_cells == map.cells) return;
  if (whole)
    for (auto& plane : cache.map_rows) plane.assign(kPicturePlaneBytes, 0);
  const IconBits blank = FilledIcon(map.background);
  for (int r = 1; r <= kMapRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c) {
      const size_t k = size_t((r - 1) * kMapColumns + c - 1);
      if (whole || cache.map_cells[k] != map.cells[k]) PaintMapCell(cache, map.tiles, blank, r, c, map.cells[k]);
    }
  // Records what the picture now shows. The next call compares with these three, so they must be
  // set after the painting, which still needs the old cells.
  cache.map_cells = map.cells;
  cache.map_tiles = map.tiles;
  cache.map_background = map.background;
}

// --- backdrops -----------------------------------------------------------------

const Screen& MapBackdrop(PlayArt& art) {
  auto& backdrop = art.cache.play_backdrop;
  // Built once and then reused until SetBoardSheet drops it, as the frames are made of the board
  // sheet's pieces.
  if (backdrop) return *backdrop;
  backdrop = std::make_unique<Screen>();
  Screen& s = *backdrop;
  // The map window's edge, in the frame's colours.
  s.Box(kWindowLeft - 3, kWindowTop - 3, kWindowLeft + kWindowColumns * kCell + 2,
        kWindowTop + kWindowRows * kCell + 2, 9);
  s.Box(kWindowLeft - 2, kWindowTop - 2, kWindowLeft + kWindowColumns * kCell + 1,
        kWindowTop + kWindowRows * kCell + 1, 15);
  DrawFrame(s, art, kBoardLeft / kCell, kBoardTop / kCell, kBoardColumns, kBoardRows);
  DrawFrame(s, art, 0, kMessageTop / kCell, kScreenCells, kMessageRows);
  return s;
}

// The title page is dark: the titles stand alone.
const Screen& PageBackdrop(PlayArt& art) {
  auto& backdrop = art.cache.page_backdrop;
  if (!backdrop) backdrop = std::make_unique<Screen>();
  return *backdrop;
}

void CopyBackdropRows(Screen& screen, const Screen& backdrop, int y1, int y2) {
  const size_t at = size_t(y1 * kBytesPerRow);
  CopyRows(screen, y1, y2,
           {&backdrop.planes[0][at], &backdrop.planes[1][at], &backdrop.planes[2][at], &backdrop.planes[3][at]});
}

void DrawHero(Screen& screen, const PlayArt& art, const MapScene& map) {
  // The hero's distance from the window's top left cell. PutMaskedIcon cuts only at the screen's
  // edges, so without the test below a hero outside the window would land on the frame or the
  // board.
  const int dc = map.hero_column - map.top_column, dr = map.hero_row - map.top_row;
  if (!map.hero_shown || dc < 0 || dc >= kWindowColumns || dr < 0 || dr >= kWindowRows) return;
  const int cell_x = kWindowLeft / kCell + dc;
  const int y = kWindowTop + dr * kCell;
  if (art.hero_loaded) {
    const int f = int(map.facing);
    // Facing counts from 0 in the order of the sheet: Left is 2, which takes icon 3 and mask 10.
    PutMaskedIcon(screen, cell_x, y, art.hero.Icon(kHeroIcon + f), art.hero.Icon(kHeroMask + f));
  } else {
    // A square of 10 x 10 pixels, with 3 left free on each side of the cell.
    screen.FillBox(cell_x * kCell + 3, y + 3, cell_x * kCell + 12, y + 12, 12);
  }
}

void DrawTitlePage(Screen& screen, PlayArt& art, const PlayScene& scene) {
  CopyBackdropRows(screen, PageBackdrop(art), 0, kScreenHeight - 1);
  // The title is printed at double width, so 36 bytes take 72 of the 80 columns.
  const std::string_view title = Fit(scene.title, 36);
  Print(screen, art, Centred(title, 0, 80, 2), 6, {14, 0}, title, Doubling::Both);
  const std::string_view subtitle = Fit(scene.subtitle, 70), author = Fit(scene.author, 70);
  Print(screen, art, Centred(subtitle, 0, 80), 11, {11, 0}, subtitle);
  Print(screen, art, Centred(author, 0, 80), 14, {7, 0}, author);
  const std::string_view prompt = Fit(scene.prompt, 70);
  Print(screen, art, Centred(prompt, 0, 80), 18, {10, 0}, prompt);
}

}  // namespace

void DrawFrame(Screen& screen, const PlayArt& art, int cell_x, int cell_y, int w, int h) {
  // A frame needs two different corners each way; anything smaller is not drawn.
  if (w < 2 || h < 2) return;
  if (!art.board_loaded) {
    PlainFrame(screen, cell_x * kCell, cell_y * kCell, (cell_x + w) * kCell - 1, (cell_y + h) * kCell - 1);
    return;
  }
  for (int j = 0; j < h; ++j) {
    const int row = j == 0 ? 0 : j == h - 1 ? 2 : 1;
    for (int i = 0; i < w; ++i) {
      const int col = i == 0 ? 0 : i == w - 1 ? 2 : 1;
      // The nine pieces are numbered row by row from 1. The right edge has row 1 and col 2, so 1 +
      // 3 + 2 = 6, BoardIcon::Right.
      PutIcon(screen, cell_x + i, (cell_y + j) * kCell, art.BoardPiece(BoardIcon(1 + 3 * row + col)));
    }
  }
}

namespace {

// The map window's rows from the map picture; with a backdrop, the rest of
// each screen row from it too, so that every byte of those rows is written
// once.
void CopyMapWindow(Screen& screen, PlayArt& art, const MapScene& map, const Screen* backdrop) {
  ViewCache& cache = art.cache;
  UpdateMapPicture(cache, map);
  // Keeps the whole window inside the picture, so that the copy can't run past its end: the left
  // column is held to 1-12 and the top row to 1-30.
  const int left = std::clamp(map.top_column, 1, kMapColumns - kWindowColumns + 1);
  const int top = std::clamp(map.top_row, 1, kMapRows - kWindowRows + 1);
  const size_t from = size_t((top - 1) * kCell) * kPictureRowBytes + size_t(2 * (left - 1));
  constexpr size_t kLeftBytes = size_t(kWindowLeft / 8), kWindowBytes = size_t(2 * kWindowColumns);
  // The screen row is split into 2 bytes left of the window, 50 of map and 28 on the right.
  constexpr size_t kRightBytes = size_t(kBytesPerRow) - kLeftBytes - kWindowBytes;
  for (size_t p = 0; p < 4; ++p) {
    const uint8_t* in = &cache.map_rows[p][from];
    const size_t row0 = size_t(kWindowTop * kBytesPerRow);
    uint8_t* out = &screen.planes[p][row0];
    const uint8_t* back = backdrop ? &backdrop->planes[p][row0] : nullptr;
    for (int y = 0; y < kWindowRows * kCell; ++y, in += kPictureRowBytes, out += kBytesPerRow) {
      if (back) {
        std::memcpy(out, back, kLeftBytes);
        std::memcpy(out + kLeftBytes + kWindowBytes, back + kLeftBytes + kWindowBytes, kRightBytes);
        back += kBytesPerRow;
      }
      std::memcpy(out + kLeftBytes, in, kWindowBytes);
    }
  }
  // The hero is placed from the corner really shown, not the one asked for. If column 20 is asked
  // for, 12 is shown, and a hero at column 22 belongs 10 cells in, not 2. He is drawn after the
  // rows, which would cover him.
  MapScene placed = map;
  placed.top_column = left;
  placed.top_row = top;
  DrawHero(screen, art, placed);
}

}  // namespace

void DrawMapWindow(Screen& screen, PlayArt& art, const MapScene& map) { CopyMapWindow(screen, art, map, nullptr); }

void DrawBoard(Screen& screen, PlayArt& art, const BoardScene& board) {
  // Inside the frame: 10 cells (20 bytes) across, text rows 2-20.
  const int col = kBoardLeft / 8 + 2, cell = kBoardLeft / kCell + 1, width = 2 * (kBoardColumns - 2) - 1;
  int row = kBoardTop / kCell + 1;
  const int last = kBoardTop / kCell + kBoardRows - 2;
  Print(screen, art, col, row, {15, kOnPanel}, Fit(board.stage_title, width));
  row += 2;
  PutPicture(screen, art, cell, row * kCell, BoardIcon::Coin);
  Print(screen, art, col + 3, row++, {14, kOnPanel}, std::to_string(board.coins));
  PutPicture(screen, art, cell, row * kCell, BoardIcon::Strength);
  Print(screen, art, col + 3, row++, {12, kOnPanel},
        std::to_string(board.strength) + "/" + std::to_string(board.maximum));
  // Then the items, one a row, and the numbers the scripts set.
  ++row;
  for (const auto& item : board.items) {
    // Row 20 is the last one inside the frame. When the items run past it the numbers are left out
    // too.
    if (row > last) return;
    PutPicture(screen, art, cell, row * kCell, BoardIcon::Item);
    // The picture takes two columns and a gap the third, which leaves 16 of the 19 bytes for the
    // name.
    Print(screen, art, col + 3, row++, {15, kOnPanel}, Fit(item, width - 3));
  }
  // A blank row parts the items from the numbers. Without items the row skipped above is enough.
  if (!board.items.empty()) ++row;
  for (const auto& n : board.numbers) {
    if (row > last) return;
    PutPicture(screen, art, cell, row * kCell, BoardIcon::Number);
    Print(screen, art, col + 3, row++, {11, kOnPanel}, Fit(n.label + " " + std::to_string(n.value), width - 3));
  }
}

void DrawMessageWindow(Screen& screen, PlayArt& art, const WindowScene& window) {
  if (window.kind == WindowKind::None) return;
  // The speaker on the frame's top edge, then the lines.
  const int edge = kMessageTop / kCell, col = kMessageColumn;
  if (!window.speaker.empty()) {
    // The two bytes taken off make room for the spaces that part the name from the frame's edge.
    const std::string_view name = Fit(window.speaker, kMessageWidth - 2);
    Print(screen, art, col - 1, edge, {14, 0}, " " + std::string(name) + " ");
  }
  int row = edge + 1;
  // The frame's own rows are left out: lines and answers share text rows 24 to 28, and `row` runs
  // on from one to the other.
  const int last = edge + kMessageRows - 2;
  // Under a choice or an input the last lines are kept: the question stands
  // right above its answers.
  const int answer_rows = window.kind == WindowKind::Input ? 1
                          : window.kind != WindowKind::Choice ? 0
                          : window.across                    ? 1
                                                             : int(window.choices.size());
  // A page may use all five rows. Three choices down the window leave 5 - 3 = 2, and at least one
  // row is kept for the question, even if the last choices then find no place. When there are more
  // lines than room the first ones are dropped, because the question is the last line.
  const int room = std::max(window.kind == WindowKind::Page ? last - row + 1 : 1, last - row + 1 - answer_rows);
  const size_t first = window.lines.size() > size_t(room) ? window.lines.size() - size_t(room) : 0;
  for (size_t k = first; k < window.lines.size(); ++k) {
    const auto& line = window.lines[k];
    if (row > last) break;
    Print(screen, art, col, row++, {line.style == LineStyle::Title ? 11 : 15, kOnPanel},
          Fit(line.text, kMessageWidth));
  }
  switch (window.kind) {
    case WindowKind::Page:
      if (window.more) Print(screen, art, 74, last, {10, kOnPanel}, ">>");
      break;
    case WindowKind::Choice: {
      // Down the window, or across one line.
      int at = col;
      for (size_t k = 0; k < window.choices.size() && row <= last; ++k) {
        const bool on = int(k) == window.selected;
        // The mark takes two bytes whether the choice is selected or not, so the texts don't shift
        // as the selection moves.
        const std::string text = std::string(on ? "> " : "  ") + std::string(Fit(window.choices[k], kMessageWidth - 4));
        // The first choice that would pass the right edge ends the line; the ones after it are not
        // tried.
        if (window.across && at + int(text.size()) > col + kMessageWidth) break;
        // The bar goes down before the text, which is then printed opaque on the same colour 9.
        if (on) screen.FillBox(at * 8 - 2, row * kCell, (at + int(text.size())) * 8 + 1, row * kCell + 15, 9);
        Print(screen, art, at, row, {on ? 15 : 7, on ? 9 : kOnPanel}, text);
        // Two free columns part the choices: one of 6 bytes at column 3, mark included, puts the
        // next at 3 + 6 + 2 = 11.
        if (window.across)
          at += int(text.size()) + 2;
        else
          ++row;
      }
      break;
    }
    case WindowKind::Input: {
      if (row > last) row = last;
      const std::string shown = std::string(Fit(window.typed, kMessageWidth - 12));
      const int mode_colour = window.korean ? 12 : 10;
      screen.FillBox(col * 8 - 2, row * kCell, (col + 42) * 8, row * kCell + 15, 0);
      Print(screen, art, col, row, {15, 0}, shown);
      const int cursor = col + int(shown.size());
      // The cursor stands right after the typed text, one column wide, or two when a syllable is
      // being composed, which is then printed inside it. Its colour is that of the mode label.
      screen.FillBox(cursor * 8, row * kCell, cursor * 8 + (window.pending.empty() ? 7 : 15), row * kCell + 15,
                     mode_colour);
      if (!window.pending.empty()) Print(screen, art, cursor, row, {15, mode_colour}, window.pending);
      Print(screen, art, col + 46, row, {mode_colour, kOnPanel}, window.korean ? "[KOR]" : "[ENG]");
      break;
    }
    case WindowKind::None:
      break;
  }
}

void DrawOverlay(Screen& screen, PlayArt& art, const OverlayScene& overlay) {
  if (!overlay.shown) return;
  int width = 0;
  for (const auto& l : overlay.lines) width = std::max(width, int(l.size()));
  // Two bytes fit in a cell, rounded up, and three more cells hold the frame and a margin: a
  // longest line of 21 bytes gives 11 + 3 = 14 cells. The box never gets wider than the screen,
  // and longer lines are cut below.
  const int w = std::min(kScreenCells, (width + 1) / 2 + 3), h = int(overlay.lines.size()) + 2;
  const int cx = (kScreenCells - w) / 2, cy = std::max(0, (kScreenCellRows - h) / 2);
  DrawFrame(screen, art, cx, cy, w, h);
  for (size_t k = 0; k < overlay.lines.size(); ++k)
    Print(screen, art, 2 * cx + 3, cy + 1 + int(k), {k == 0 ? 14 : 15, kOnPanel}, Fit(overlay.lines[k], 2 * w - 5));
}

void DrawPlayScreen(Screen& screen, PlayArt& art, const PlayScene& scene) {
  if (scene.backdrop == Backdrop::TitlePage) {
    DrawTitlePage(screen, art, scene);
    if (scene.window.kind != WindowKind::None) {
      // The title page has no message frame, so that strip is taken from the map screen's backdrop
      // before the window is drawn in it.
      CopyBackdropRows(screen, MapBackdrop(art), kMessageTop, kScreenHeight - 1);
      DrawMessageWindow(screen, art, scene.window);
    }
  } else {
    const Screen& backdrop = MapBackdrop(art);
    // The three copies cover pixel rows 0-15, 16-351 and 352-479, so the whole screen is written
    // and nothing of the last frame stays. Board and message text are therefore printed after them
    // at every draw.
    CopyBackdropRows(screen, backdrop, 0, kWindowTop - 1);
    CopyMapWindow(screen, art, scene.map, &backdrop);
    CopyBackdropRows(screen, backdrop, kWindowTop + kWindowRows * kCell, kScreenHeight - 1);
    DrawBoard(screen, art, scene.board);
    DrawMessageWindow(screen, art, scene.window);
  }
  // Comes after both backdrops, so a notice shows on the title page too. Its row covers pixels 352
  // to 367, between the map and the message frame.
  if (!scene.notice.empty()) Print(screen, art, 2, kNoticeRow, {14, 0}, Fit(scene.notice, 76));
  DrawOverlay(screen, art, scene.overlay);
}

}  // namespace vex::player::view
