/*
 * Checks the cursor block rules as plain arithmetic, with no screen or editor. Block moves and
 * sizes are tried at the window's edges, lines by their ends, length and contact, and colours and
 * pointer positions by expected values. Tables print the failing input beside the result.
 */
#include "icon_editor/core/cursor_block.h"

#include <gtest/gtest.h>

namespace vex {
namespace {

TEST(CursorBlockTest, MovesStayInsideTheWindow) {
  CellBlock b{60, 1, 4, 0};  // right edge: cx + cw = 64
  EXPECT_FALSE(MoveCursor(b, 1, 0));
  EXPECT_FALSE(ChangeWidth(b, 1));
  EXPECT_EQ(b.x, 60);
  EXPECT_EQ(b.w, 4);
  EXPECT_TRUE(MoveCursor(b, -1, 0));
  EXPECT_EQ(b.x, 59);
  EXPECT_FALSE(MoveCursor(b, 0, -1));
  CellBlock bottom{1, 48, 0, 0};
  EXPECT_FALSE(MoveCursor(bottom, 0, 1));
  EXPECT_FALSE(ChangeHeight(bottom, 1));
  // An extent of 0 is already one cell, so it cannot shrink.
  EXPECT_FALSE(ChangeHeight(bottom, -1));
  EXPECT_TRUE(MoveCursor(bottom, 0, -1));
  // The move up to row 47 made room for this: 47 + 1 = 48.
  EXPECT_TRUE(ChangeHeight(bottom, 1));
  EXPECT_EQ(bottom.h, 1);
  EXPECT_FALSE(ChangeWidth(bottom, -1));
}

TEST(CursorBlockTest, LargeCursorCoversTheWholeTileUnderTheCorner) {
  struct Case {
    // Corner (60, 40) gives (60 - 1) / 16 = 3 and (40 - 1) / 16 = 2, so the tile starts at (49,
    // 33). It ends at 49 + 15 = 64 and 33 + 15 = 48, so even the last tile keeps its full extent.
    int x, y, tile_x, tile_y;
  } cases[] = {{1, 1, 1, 1}, {60, 40, 49, 33}, {64, 48, 49, 33}, {49, 33, 49, 33}, {16, 17, 1, 17}, {17, 16, 17, 1}};
  for (const auto& c : cases) {
    CellBlock b{c.x, c.y, 2, 2};
    LargeCursor(b);
    EXPECT_EQ(b.x, c.tile_x) << c.x << "," << c.y;
    EXPECT_EQ(b.y, c.tile_y) << c.x << "," << c.y;
    EXPECT_EQ(b.w, 15) << c.x << "," << c.y;
    EXPECT_EQ(b.h, 15) << c.x << "," << c.y;
  }
}

TEST(CursorBlockTest, LineCellsTouchAndEndWhereTheyShould) {
  using Cell = std::pair<int, int>;
  const std::pair<Cell, Cell> lines[] = {{{3, 3}, {3, 3}}, {{1, 1}, {10, 1}}, {{10, 1}, {1, 1}}, {{2, 2}, {9, 5}},
                                         {{9, 5}, {2, 2}}, {{5, 1}, {4, 20}}, {{1, 48}, {64, 1}}};
  for (const auto& [from, to] : lines) {
    const auto cells = CellsOnLine(from, to);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front(), from);
    EXPECT_EQ(cells.back(), to);
    // One cell per step of the longer axis, plus the start: (2, 2) to (9, 5) takes 8 cells.
    const size_t longer = size_t(std::max(std::abs(to.first - from.first), std::abs(to.second - from.second)));
    EXPECT_EQ(cells.size(), longer + 1);
    for (size_t k = 1; k < cells.size(); ++k) {
      EXPECT_LE(std::abs(cells[k].first - cells[k - 1].first), 1);
      EXPECT_LE(std::abs(cells[k].second - cells[k - 1].second), 1);
    }
  }
}

TEST(CursorBlockTest, ColourStepsWrap) {
  EXPECT_EQ(StepColour(15, 1), 0);
  EXPECT_EQ(StepColour(0, -1), 15);
  EXPECT_EQ(StepColour(7, 1), 8);
  EXPECT_EQ(StepColour(7, -1), 6);
}

TEST(CursorBlockTest, PointerCellsRoundHalvesToEven) {
  struct Case {
    // Pixel 27 is 9 / 6 = 1.5 and goes up to 2, while 33 is 2.5 and stays at 2. Positions outside
    // the window are not clamped: 0 gives -3 and 406 gives 65.
    int px, cell;
  } cases[] = {{21, 0}, {22, 1}, {24, 1}, {27, 2}, {28, 2}, {33, 2}, {34, 3}, {39, 4},
               {18, 0}, {0, -3}, {402, 64}, {405, 64}, {406, 65}};
  for (const auto& c : cases) EXPECT_EQ(PointerCell(c.px, 18), c.cell) << c.px;
  EXPECT_EQ(PointerCell(77, 74), 0);  // 0.5 down
  EXPECT_EQ(PointerCell(78, 74), 1);
}

}  // namespace
}  // namespace vex
