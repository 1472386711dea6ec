#pragma once
// Where the play screen's parts lie on the 640 x 480 screen (docs/player.md,
// "The play screen"): the map window at the top left, the board beside it,
// the message window along the bottom. Everything is on the 16-pixel grid
// of the sheets' icons, so tiles, frame pieces and the hero go to whole
// screen bytes.

namespace vex::player::view {

inline constexpr int kCell = 16;
inline constexpr int kScreenCells = 40;      // icon cells across the screen
inline constexpr int kScreenCellRows = 30;   // and down

// The map window: 25 x 21 cells of the map, from (16, 16).
inline constexpr int kWindowColumns = 25, kWindowRows = 21;
inline constexpr int kWindowLeft = 16, kWindowTop = 16;
// The board: 12 x 21 cells from (432, 16), framed by the board sheet's own
// pieces inside that area.
inline constexpr int kBoardLeft = 432, kBoardTop = 16, kBoardColumns = 12, kBoardRows = 21;
// The message window: its frame from pixel row 368 to the bottom (7 icon
// rows): the speaker on the frame's top edge, four lines of the page, and
// a fifth row for the mark of another page (and a fourth choice under a
// question).
inline constexpr int kMessageTop = 368;
inline constexpr int kMessageRows = 7;
inline constexpr int kPageLines = 4;
inline constexpr int kMessageColumn = 3;   // byte column where the lines start
inline constexpr int kMessageWidth = 74;   // bytes a line may use
// The notice line (a problem said for a while): the text row under the map.
inline constexpr int kNoticeRow = 22;

}  // namespace vex::player::view
