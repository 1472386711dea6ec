#include "player/view/play_view.h"

#include <cstring>

#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "player/view/layout.h"

namespace vex::player {
namespace {

constexpr int kScreenCells = kScreenWidth / kCell;  // 40
constexpr int kScreenCellRows = kScreenHeight / kCell;  // 30

// Text rows are 16 pixels high, as the icon rows are.
int TextRowOfCell(int cell_y) { return cell_y; }

void Print(Screen& screen, PlayArt& art, int column, int row, Ink ink, std::string_view text,
           Doubling doubling = Doubling::None) {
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
    case LineStyle::Speaker: return {14, 0};
    case LineStyle::Title: return {11, 0};
    case LineStyle::Text: break;
  }
  return {15, 0};
}

void PlainFrame(Screen& screen, int x1, int y1, int x2, int y2) {
  screen.FillBox(x1, y1, x2, y2, 1);
  screen.Box(x1 + 2, y1 + 2, x2 - 2, y2 - 2, 15);
  screen.Box(x1 + 4, y1 + 4, x2 - 4, y2 - 4, 9);
}

// Fills whole screen bytes of rows y1..y2, byte columns b1..b2, with a colour.
void FillBytes(Screen& screen, int b1, int b2, int y1, int y2, int colour) {
  for (size_t p = 0; p < 4; ++p) {
    const uint8_t fill = colour & (1 << p) ? 0xFF : 0;
    for (int y = y1; y <= y2; ++y) std::memset(&screen.planes[p][size_t(y * kBytesPerRow + b1)], fill, size_t(b2 - b1 + 1));
  }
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

void DrawMapView(Screen& screen, const PlayArt& art, const MapScene& map) {
  const int top = ViewTopRow(map.hero_row, kMapRows);
  const IconBits blank = FilledIcon(map.background);
  const IconBits* tile[kMapColumns];
  for (int r = 0; r < kViewRows; ++r) {
    const int map_row = top + r;
    for (int c = 0; c < kMapColumns; ++c) {
      const uint16_t t = map.At(map_row, c + 1);
      tile[c] = map.tiles && t >= 1 && t <= kIconCount ? &map.tiles->Icon(t) : &blank;
    }
    // Row by row of pixels and plane by plane: each screen row is written
    // once, from left to right.
    const int y0 = kViewTop + r * kCell;
    for (int v = 0; v < kCell; ++v)
      for (size_t p = 0; p < 4; ++p) {
        uint8_t* out = &screen.planes[p][size_t((y0 + v) * kBytesPerRow + kViewLeft / 8)];
        for (int c = 0; c < kMapColumns; ++c) std::memcpy(out + 2 * c, tile[c]->rows[size_t(v)][p].data(), 2);
      }
  }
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

void DrawBoard(Screen& screen, PlayArt& art, const BoardScene& board) {
  DrawFrame(screen, art, 0, kBoardTop, kScreenCells, kBoardRows);
  const int row1 = TextRowOfCell(kBoardTop + 1), row2 = row1 + 1;
  Print(screen, art, 2, row1, {15, 0}, Fit(board.stage_title, 30));
  // Coins and strength on the right of the first row, each after its picture.
  const int coin_cell = 22, heart_cell = 30;
  if (art.board_loaded) {
    PutMaskedIcon(screen, coin_cell, row1 * kCell, art.BoardPiece(BoardIcon::Coin), FilledIcon(0));
    PutMaskedIcon(screen, heart_cell, row1 * kCell, art.BoardPiece(BoardIcon::Heart), FilledIcon(0));
  }
  Print(screen, art, 2 * coin_cell + 3, row1, {14, 0}, std::to_string(board.coins));
  Print(screen, art, 2 * heart_cell + 3, row1, {12, 0},
        std::to_string(board.strength) + "/" + std::to_string(board.maximum));
  // The second row: the items, then the numbers the game shows.
  std::string line;
  for (const auto& item : board.items) line += (line.empty() ? "" : " ") + item;
  for (const auto& n : board.numbers) line += (line.empty() ? "" : "  ") + n.label + " " + std::to_string(n.value);
  Print(screen, art, 2, row2, {11, 0}, Fit(line, 76));
}

void DrawMessageWindow(Screen& screen, PlayArt& art, const WindowScene& window) {
  const int top_cell = kMessageTop / kCell;
  DrawFrame(screen, art, 0, top_cell, kScreenCells, kMessageRows);
  int row = top_cell + 1;
  const int last = top_cell + kMessageRows - 2;
  const int col = kMessageTextColumn;
  for (const auto& line : window.lines) {
    if (row > last) break;
    Print(screen, art, col, row++, StyleInk(line.style), Fit(line.text, kMessageTextWidth));
  }
  switch (window.kind) {
    case WindowKind::Message:
      if (window.more) Print(screen, art, 74, last, {10, 0}, ">>");
      break;
    case WindowKind::Choice:
      for (size_t k = 0; k < window.choices.size() && row <= last; ++k, ++row) {
        const bool on = int(k) == window.selected;
        if (on) screen.FillBox(col * 8 - 2, row * kCell, (col + 2 + kMessageTextWidth / 2) * 8, row * kCell + 15, 9);
        Print(screen, art, col, row, {on ? 15 : 7, 0}, std::string(on ? "> " : "  ") + std::string(Fit(window.choices[k], kMessageTextWidth - 4)));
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
      if (!window.pending.empty()) Print(screen, art, cursor, row, {15, 0}, window.pending);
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
  const Ink ink = overlay.kind == OverlayKind::LeaveQuestion ? Ink{14, 0} : Ink{15, 0};
  for (size_t k = 0; k < overlay.lines.size(); ++k)
    Print(screen, art, 2 * cx + 4, cy + 1 + int(k), k == 0 ? ink : Ink{15, 0}, Fit(overlay.lines[k], 2 * w - 6));
}

namespace {

int Centred(std::string_view text, int cell_width = 1) { return std::max(0, (80 - int(text.size()) * cell_width) / 2); }

void DrawTitle(Screen& screen, PlayArt& art, const PlayScene& scene) {
  DrawFrame(screen, art, 0, 0, kScreenCells, kScreenCellRows);
  const std::string_view title = Fit(scene.title, 36);
  Print(screen, art, Centred(title, 2), 8, {14, 0}, title, Doubling::Both);
  Print(screen, art, Centred(Fit(scene.subtitle, 70)), 13, {11, 0}, Fit(scene.subtitle, 70));
  Print(screen, art, Centred(Fit(scene.author, 70)), 22, {7, 0}, Fit(scene.author, 70));
  constexpr std::string_view kStart = "Space  Enter";
  Print(screen, art, Centred(kStart), 26, {10, 0}, kStart);
}

void DrawStory(Screen& screen, PlayArt& art, const PlayScene& scene) {
  DrawFrame(screen, art, 0, 0, kScreenCells, kScreenCellRows);
  int row = 2;
  for (const auto& line : scene.story) {
    if (row > 26) break;
    Print(screen, art, 6, row++, StyleInk(line.style), Fit(line.text, 68));
  }
  if (scene.story_more) Print(screen, art, 74, 27, {10, 0}, ">>");
  if (scene.ending && !scene.story_more) Print(screen, art, 36, 27, {14, 0}, "- 끝 -"_j);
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
      // The map's sides: the frame's side pieces and the panel.
      for (int r = 0; r < kViewRows; ++r) {
        const int y = kViewTop + r * kCell;
        if (art.board_loaded) {
          PutIcon(screen, 0, y, art.BoardPiece(BoardIcon::Left));
          PutIcon(screen, 1, y, art.BoardPiece(BoardIcon::Panel));
          PutIcon(screen, kScreenCells - 2, y, art.BoardPiece(BoardIcon::Panel));
          PutIcon(screen, kScreenCells - 1, y, art.BoardPiece(BoardIcon::Right));
        }
      }
      if (!art.board_loaded) {
        FillBytes(screen, 0, kViewLeft / 8 - 1, kViewTop, kMessageTop - 1, 1);
        FillBytes(screen, kViewLeft / 8 + 2 * kMapColumns, kBytesPerRow - 1, kViewTop, kMessageTop - 1, 1);
      }
      DrawMapView(screen, art, scene.map);
      DrawMessageWindow(screen, art, scene.window);
      break;
  }
  DrawOverlay(screen, art, scene.overlay);
}

}  // namespace vex::player
