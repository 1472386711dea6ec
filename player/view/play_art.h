#pragma once
// Everything the play screen is drawn with, loaded once per game: the
// fonts, the board sheet, the hero sheet and each stage's tile set, ready
// for the planar screen. Loading says in words what it could not read and
// draws on with what it has (plain frames, a plain hero, blank tiles).

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hangul/fonts.h"
#include "hangul/syllable_rows.h"
#include "platform/base/files.h"
#include "player/view/icon_bits.h"

namespace vex::player::view {

// The hero sheet's icons: 1-4 face down, up, left, right; 8-11 are their
// masks (docs/formats.md).
enum class Facing { Down = 0, Up = 1, Left = 2, Right = 3 };
inline constexpr int kHeroIcon = 1;
inline constexpr int kHeroMask = 8;

// The board sheet's icons (docs/formats.md): a frame of nine pieces, then
// the pictures before the coins, the strength, each item and each number.
enum class BoardIcon {
  TopLeft = 1, Top, TopRight, Left, Panel, Right, BottomLeft, Bottom, BottomRight,
  Coin, Strength, Item, Number,
};

inline constexpr int kMapPictureColumns = 36, kMapPictureRows = 50;

// What the view keeps between frames so that a full redraw is a few copies:
// the frames of the play screen and of a full page, drawn once, and the
// whole map as screen rows (its 800 pixel rows, 80 bytes wide with the
// view's side pieces), redrawn only where a cell changed.
struct ViewCache {
  std::unique_ptr<Screen> play_backdrop;
  std::unique_ptr<Screen> page_backdrop;
  std::array<std::vector<uint8_t>, 4> map_rows;  // 800 x 80 bytes a plane
  std::array<uint16_t, kMapPictureColumns * kMapPictureRows> map_cells{};
  const void* map_tiles = nullptr;
  int map_background = -1;
};

struct PlayArt {
  HanFonts fonts;
  SyllableCache syllables;
  bool board_loaded = false;
  SheetBits board;
  bool hero_loaded = false;
  SheetBits hero;
  // Tile sets by icon sheet name (upper case, no extension).
  std::map<std::string, SheetBits> tile_sets;
  std::vector<std::string> problems;  // what could not be read, in words
  // The panel piece's one colour (text is printed opaque on it), -1 when
  // it has several.
  int panel_colour = 1;
  ViewCache cache;

  const IconBits& BoardPiece(BoardIcon icon) const { return board.Icon(int(icon)); }
  // The tile set of that name, nullptr when it could not be read.
  const SheetBits* TileSet(const std::string& name) const;
};

// Loads the fonts (han_font, or han.fnt when that is empty; eng.fnt), the
// board and hero sheets (base names) and the named tile sets.
void LoadPlayArt(Dos& dos, PlayArt& art, std::string_view han_font, const std::string& board,
                 const std::string& hero, const std::vector<std::string>& tile_sets);
// The board or hero sheet of a game whose sheets were loaded elsewhere (the
// player core reads them); the frames are drawn anew with it.
void SetBoardSheet(PlayArt& art, const IconSheet& sheet);
void SetHeroSheet(PlayArt& art, const IconSheet& sheet);
// Only the fonts: han_font (han.fnt when empty) and eng.fnt.
void LoadPlayFonts(Dos& dos, PlayArt& art, std::string_view han_font);
// Loads one more tile set (a stage's), if it is not loaded yet.
void LoadTileSet(Dos& dos, PlayArt& art, const std::string& name);

}  // namespace vex::player::view
