#pragma once
// Where the play screen's parts lie on the 640 x 480 screen (docs/player.md,
// "The play screen"). Everything is on the 16-pixel grid of the sheets'
// icons, so tiles, frame pieces and the hero go to whole screen bytes.

namespace vex::player {

inline constexpr int kCell = 16;
// The board: the top four icon rows (frame, two text rows, frame).
inline constexpr int kBoardTop = 0;
inline constexpr int kBoardRows = 4;
// The map view: all 36 columns of a map, 18 of its 50 rows, framed by the
// board's side pieces.
inline constexpr int kViewColumns = 36;
inline constexpr int kViewRows = 18;
inline constexpr int kViewLeft = 32;  // x of map column 1
inline constexpr int kViewTop = 64;   // y of the first row shown
// The message window: the bottom eight icon rows (frame, six text rows, frame).
inline constexpr int kMessageTop = kViewTop + kViewRows * kCell;  // 352
inline constexpr int kMessageRows = 8;
inline constexpr int kMessageLines = kMessageRows - 2;  // 6 text lines a page
inline constexpr int kMessageTextColumn = 3;            // byte column of a line's start
inline constexpr int kMessageTextWidth = 74;            // columns 3-76

// The first map row the view shows for a hero on `row` (1-50): the hero kept
// in the middle row while the map allows, the view never past the map's edge.
inline int ViewTopRow(int hero_row, int map_rows = 50) {
  int top = hero_row - kViewRows / 2;
  if (top > map_rows - kViewRows + 1) top = map_rows - kViewRows + 1;
  return top < 1 ? 1 : top;
}

}  // namespace vex::player
