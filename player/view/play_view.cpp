#include "player/view/play_view.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "player/view/layout.h"

namespace vex::player {
namespace {

constexpr int kScreenCells = kScreenWidth / kCell;  // 40
constexpr int kScreenCellRows = kScreenHeight / kCell;  // 30

// Text rows are 16 pixels high, as the icon rows are.
int TextRowOfCell(int cell_y) { return cell_y; }

// Text goes onto the panel: opaque on its colour when it has one (the
// quicker way to print), else over it. ink.background says what lies
// under the text when it is not the panel (kOnPanel).
constexpr int kOnPanel = -1;
void Print(Screen& screen, PlayArt& art, int column, int row, Ink ink, std::string_view text,
           Doubling doubling = Doubling::None) {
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
    const size_t step = (uint8_t(text[n]) & 0x80) && n + 1 < text.size() ? 2 : 1;
    if (n + step > size_t(width)) break;
    n += step;
  }
  return text.substr(0, n);
}

Ink StyleInk(LineStyle style) {
  switch (style) {
    case LineStyle::Speaker: return {14, kOnPanel};
    case LineStyle::Title: return {11, kOnPanel};
    case LineStyle::Text: break;
  }
  return {15, kOnPanel};
}

void PlainFrame(Screen& screen, int x1, int y1, int x2, int y2) {
  screen.FillBox(x1, y1, x2, y2, 1);
  screen.Box(x1 + 2, y1 + 2, x2 - 2, y2 - 2, 15);
  screen.Box(x1 + 4, y1 + 4, x2 - 4, y2 - 4, 9);
}


}  // namespace

void DrawFrame(Screen& screen, const PlayArt& art, int cell_x, int cell_y, int w, int h) {
  if (w < 2 || h < 2) return;
  if (!art.board_loaded) {
    PlainFrame(screen, cell_x * kCell, cell_y * kCell, (cell_x + w) * kCell - 1, (cell_y + h) * kCell - 1);
    return;
  }
  for (int j = 0; j < h; ++j) {
    const int row = j == 0 ? 0 : j == h - 1 ? 2 : 1;
    for (int i = 0; i < w; ++i) {
      const int col = i == 0 ? 0 : i == w - 1 ? 2 : 1;
      PutIcon(screen, cell_x + i, (cell_y + j) * kCell, art.BoardPiece(BoardIcon(1 + 3 * row + col)));
    }
  }
}

namespace {

// The map picture's rows for one cell, from its tile (or the background).
void PaintMapCell(ViewCache& cache, const SheetBits* tiles, const IconBits& blank, int row, int column, uint16_t t) {
  const IconBits& icon = tiles && t >= 1 && t <= kIconCount ? tiles->Icon(t) : blank;
  const size_t x = size_t(kViewLeft / 8 + 2 * (column - 1));
  for (int v = 0; v < kCell; ++v) {
    const size_t at = size_t(((row - 1) * kCell + v) * kBytesPerRow) + x;
    for (size_t p = 0; p < 4; ++p) std::memcpy(&cache.map_rows[p][at], icon.rows[size_t(v)][p].data(), 2);
  }
}

// Brings the map picture up to the scene: all of it for another tile set,
// background or side pieces, else only the cells that changed.
void UpdateMapPicture(const PlayArt& art, ViewCache& cache, const MapScene& map) {
  const size_t plane_bytes = size_t(kMapRows * kCell * kBytesPerRow);
  const bool whole = cache.map_rows[0].size() != plane_bytes || cache.map_tiles != map.tiles ||
                     cache.map_background != map.background;
  if (!whole && cache.map_cells == map.cells) return;
  const IconBits blank = FilledIcon(map.background);
  if (whole) {
    for (auto& plane : cache.map_rows) plane.assign(plane_bytes, 0);
    // The sides: the board's left and right pieces with the panel inside them.
    const IconBits side = art.board_loaded ? IconBits{} : FilledIcon(1);
    for (int r = 1; r <= kMapRows; ++r)
      for (int v = 0; v < kCell; ++v) {
        const size_t at = size_t(((r - 1) * kCell + v) * kBytesPerRow);
        for (size_t p = 0; p < 4; ++p) {
          uint8_t* row = &cache.map_rows[p][at];
          const auto& left = art.board_loaded ? art.BoardPiece(BoardIcon::Left) : side;
          const auto& panel = art.board_loaded ? art.BoardPiece(BoardIcon::Panel) : side;
          const auto& right = art.board_loaded ? art.BoardPiece(BoardIcon::Right) : side;
          std::memcpy(row, left.rows[size_t(v)][p].data(), 2);
          std::memcpy(row + 2, panel.rows[size_t(v)][p].data(), 2);
          std::memcpy(row + kBytesPerRow - 4, panel.rows[size_t(v)][p].data(), 2);
          std::memcpy(row + kBytesPerRow - 2, right.rows[size_t(v)][p].data(), 2);
        }
      }
  }
  for (int r = 1; r <= kMapRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c) {
      const size_t k = size_t((r - 1) * kMapColumns + c - 1);
      if (whole || cache.map_cells[k] != map.cells[k]) PaintMapCell(cache, map.tiles, blank, r, c, map.cells[k]);
    }
  cache.map_cells = map.cells;
  cache.map_tiles = map.tiles;
  cache.map_background = map.background;
}

void DrawHero(Screen& screen, const PlayArt& art, const MapScene& map, int top) {
  if (!map.hero_shown || map.hero_row < top || map.hero_row >= top + kViewRows) return;
  const int cell_x = kViewLeft / kCell + map.hero_column - 1;
  const int y = kViewTop + (map.hero_row - top) * kCell;
  if (art.hero_loaded) {
    const int f = int(map.facing);
    PutMaskedIcon(screen, cell_x, y, art.hero.Icon(kHeroIcon + f), art.hero.Icon(kHeroMask + f));
  } else {
    screen.FillBox(cell_x * kCell + 3, y + 3, cell_x * kCell + 12, y + 12, 12);
  }
}

// Copies screen rows y1..y2 of every plane from one screen's planes (or
// rows of a picture) into the screen.
void CopyRows(Screen& screen, int y1, int y2, const std::array<const uint8_t*, 4>& from) {
  for (size_t p = 0; p < 4; ++p)
    std::memcpy(&screen.planes[p][size_t(y1 * kBytesPerRow)], from[p], size_t((y2 - y1 + 1) * kBytesPerRow));
}

}  // namespace

void DrawMapView(Screen& screen, PlayArt& art, const MapScene& map) {
  ViewCache& cache = art.cache;
  UpdateMapPicture(art, cache, map);
  const int top = ViewTopRow(map.hero_row, kMapRows);
  const size_t from = size_t((top - 1) * kCell * kBytesPerRow);
  CopyRows(screen, kViewTop, kMessageTop - 1,
           {&cache.map_rows[0][from], &cache.map_rows[1][from], &cache.map_rows[2][from], &cache.map_rows[3][from]});
  DrawHero(screen, art, map, top);
}

namespace {

constexpr int kCoinCell = 22, kHeartCell = 30;

// Black is see-through in the board's pictures.
IconBits BlackIsClear(const IconBits& icon) {
  IconBits mask;
  for (size_t v = 0; v < icon.rows.size(); ++v)
    for (size_t b = 0; b < 2; ++b) {
      const uint8_t solid = uint8_t(icon.rows[v][0][b] | icon.rows[v][1][b] | icon.rows[v][2][b] | icon.rows[v][3][b]);
      for (size_t p = 0; p < 4; ++p) mask.rows[v][p][b] = uint8_t(~solid);
    }
  return mask;
}

const Screen& PlayBackdrop(PlayArt& art) {
  auto& backdrop = art.cache.play_backdrop;
  if (!backdrop) {
    backdrop = std::make_unique<Screen>();
    DrawFrame(*backdrop, art, 0, kBoardTop, kScreenCells, kBoardRows);
    DrawFrame(*backdrop, art, 0, kMessageTop / kCell, kScreenCells, kMessageRows);
    if (art.board_loaded)
      for (auto [cell, icon] : {std::pair{kCoinCell, BoardIcon::Coin}, std::pair{kHeartCell, BoardIcon::Heart}}) {
        const IconBits& picture = art.BoardPiece(icon);
        PutMaskedIcon(*backdrop, cell, (kBoardTop + 1) * kCell, picture, BlackIsClear(picture));
      }
  }
  return *backdrop;
}

const Screen& PageBackdrop(PlayArt& art) {
  auto& backdrop = art.cache.page_backdrop;
  if (!backdrop) {
    backdrop = std::make_unique<Screen>();
    DrawFrame(*backdrop, art, 0, 0, kScreenCells, kScreenCellRows);
  }
  return *backdrop;
}

void CopyBackdropRows(Screen& screen, const Screen& backdrop, int y1, int y2) {
  const size_t at = size_t(y1 * kBytesPerRow);
  CopyRows(screen, y1, y2, {&backdrop.planes[0][at], &backdrop.planes[1][at], &backdrop.planes[2][at], &backdrop.planes[3][at]});
}

}  // namespace

void DrawBoard(Screen& screen, PlayArt& art, const BoardScene& board) {
  CopyBackdropRows(screen, PlayBackdrop(art), kBoardTop * kCell, (kBoardTop + kBoardRows) * kCell - 1);
  const int row1 = TextRowOfCell(kBoardTop + 1), row2 = row1 + 1;
  Print(screen, art, 2, row1, {15, kOnPanel}, Fit(board.stage_title, 30));
  // Coins and strength on the right of the first row, each after its picture.
  Print(screen, art, 2 * kCoinCell + 3, row1, {14, kOnPanel}, std::to_string(board.coins));
  Print(screen, art, 2 * kHeartCell + 3, row1, {12, kOnPanel},
        std::to_string(board.strength) + "/" + std::to_string(board.maximum));
  // The second row: the items, then the numbers the game shows.
  std::string line;
  for (const auto& item : board.items) line += (line.empty() ? "" : " ") + item;
  for (const auto& n : board.numbers) line += (line.empty() ? "" : "  ") + n.label + " " + std::to_string(n.value);
  Print(screen, art, 2, row2, {11, kOnPanel}, Fit(line, 76));
}

void DrawMessageWindow(Screen& screen, PlayArt& art, const WindowScene& window) {
  const int top_cell = kMessageTop / kCell;
  CopyBackdropRows(screen, PlayBackdrop(art), kMessageTop, kScreenHeight - 1);
  int row = top_cell + 1;
  const int last = top_cell + kMessageRows - 2;
  const int col = kMessageTextColumn;
  for (const auto& line : window.lines) {
    if (row > last) break;
    Print(screen, art, col, row++, StyleInk(line.style), Fit(line.text, kMessageTextWidth));
  }
  switch (window.kind) {
    case WindowKind::Message:
      if (window.more) Print(screen, art, 74, last, {10, kOnPanel}, ">>");
      break;
    case WindowKind::Choice:
      for (size_t k = 0; k < window.choices.size() && row <= last; ++k, ++row) {
        const bool on = int(k) == window.selected;
        if (on) screen.FillBox(col * 8 - 2, row * kCell, (col + 2 + kMessageTextWidth / 2) * 8, row * kCell + 15, 9);
        Print(screen, art, col, row, {on ? 15 : 7, on ? 9 : kOnPanel}, std::string(on ? "> " : "  ") + std::string(Fit(window.choices[k], kMessageTextWidth - 4)));
      }
      break;
    case WindowKind::Input: {
      if (row > last) row = last;
      const std::string shown = std::string(Fit(window.typed, kMessageTextWidth - 12));
      screen.FillBox(col * 8 - 2, row * kCell, (col + kMessageTextWidth - 10) * 8, row * kCell + 15, 0);
      Print(screen, art, col, row, {15, 0}, shown);
      const int cursor = col + int(shown.size());
      screen.FillBox(cursor * 8, row * kCell, cursor * 8 + (window.pending.empty() ? 7 : 15), row * kCell + 15,
                     window.korean ? 12 : 10);
      if (!window.pending.empty()) Print(screen, art, cursor, row, {15, window.korean ? 12 : 10}, window.pending);
      Print(screen, art, 70, row, {window.korean ? 12 : 10, 0}, window.korean ? "한글"_j : "영문"_j);
      break;
    }
    case WindowKind::None:
      break;
  }
}

void DrawOverlay(Screen& screen, PlayArt& art, const OverlayScene& overlay) {
  if (overlay.kind == OverlayKind::None) return;
  int width = 0;
  for (const auto& l : overlay.lines) width = std::max(width, int(l.size()));
  const int w = std::min(kScreenCells, (width + 1) / 2 + 4), h = int(overlay.lines.size()) + 2;
  const int cx = (kScreenCells - w) / 2, cy = std::max(0, (kScreenCellRows - h) / 2);
  DrawFrame(screen, art, cx, cy, w, h);
  const Ink ink = overlay.kind == OverlayKind::LeaveQuestion ? Ink{14, kOnPanel} : Ink{15, kOnPanel};
  for (size_t k = 0; k < overlay.lines.size(); ++k)
    Print(screen, art, 2 * cx + 4, cy + 1 + int(k), k == 0 ? ink : Ink{15, kOnPanel}, Fit(overlay.lines[k], 2 * w - 6));
}

namespace {

int Centred(std::string_view text, int cell_width = 1) { return std::max(0, (80 - int(text.size()) * cell_width) / 2); }

void DrawTitle(Screen& screen, PlayArt& art, const PlayScene& scene) {
  CopyBackdropRows(screen, PageBackdrop(art), 0, kScreenHeight - 1);
  const std::string_view title = Fit(scene.title, 36);
  Print(screen, art, Centred(title, 2), 8, {14, kOnPanel}, title, Doubling::Both);
  Print(screen, art, Centred(Fit(scene.subtitle, 70)), 13, {11, kOnPanel}, Fit(scene.subtitle, 70));
  Print(screen, art, Centred(Fit(scene.author, 70)), 22, {7, kOnPanel}, Fit(scene.author, 70));
  constexpr std::string_view kStart = "Space  Enter";
  Print(screen, art, Centred(kStart), 26, {10, kOnPanel}, kStart);
}

void DrawStory(Screen& screen, PlayArt& art, const PlayScene& scene) {
  CopyBackdropRows(screen, PageBackdrop(art), 0, kScreenHeight - 1);
  int row = 2;
  for (const auto& line : scene.story) {
    if (row > 26) break;
    Print(screen, art, 6, row++, StyleInk(line.style), Fit(line.text, 68));
  }
  if (scene.story_more) Print(screen, art, 74, 27, {10, kOnPanel}, ">>");
  if (scene.ending && !scene.story_more) Print(screen, art, 36, 27, {14, kOnPanel}, "- 끝 -"_j);
}

}  // namespace

void DrawPlayScreen(Screen& screen, PlayArt& art, const PlayScene& scene) {
  switch (scene.screen) {
    case ScreenKind::Title:
      DrawTitle(screen, art, scene);
      break;
    case ScreenKind::Story:
      DrawStory(screen, art, scene);
      break;
    case ScreenKind::Play:
      DrawBoard(screen, art, scene.board);
      DrawMapView(screen, art, scene.map);
      DrawMessageWindow(screen, art, scene.window);
      break;
  }
  DrawOverlay(screen, art, scene.overlay);
}

}  // namespace vex::player
