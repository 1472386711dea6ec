/*
 * Checks the block limits, the cut of the large cursor, the colour wrap and the pointer rounding
 * at their edge values, where an off-by-one would show.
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
  // Extent 0 already means one cell, so it cannot shrink further.
  EXPECT_FALSE(ChangeHeight(bottom, -1));
  EXPECT_TRUE(MoveCursor(bottom, 0, -1));
  EXPECT_TRUE(ChangeHeight(bottom, 1));
  EXPECT_EQ(bottom.h, 1);
  EXPECT_FALSE(ChangeWidth(bottom, -1));
}

TEST(CursorBlockTest, LargeCursorIsCutAtTheWindowEdges) {
  // At (60, 40) the extents are cut to 64 - 60 = 4 and 48 - 40 = 8; at (49, 33) the full 15 just
  // fits.
  struct Case {
    int x, y, w, h;
  } cases[] = {{1, 1, 15, 15}, {60, 40, 4, 8}, {64, 48, 0, 0}, {49, 33, 15, 15}};
  for (const auto& c : cases) {
    CellBlock b{c.x, c.y, 2, 2};
    LargeCursor(b);
    EXPECT_EQ(b.w, c.w) << c.x << "," << c.y;
    EXPECT_EQ(b.h, c.h) << c.x << "," << c.y;
  }
}

TEST(CursorBlockTest, ColourStepsWrap) {
  EXPECT_EQ(StepColour(15, 1), 0);
  EXPECT_EQ(StepColour(0, -1), 15);
  EXPECT_EQ(StepColour(7, 1), 8);
  EXPECT_EQ(StepColour(7, -1), 6);
}

TEST(CursorBlockTest, PointerCellsRoundHalvesToEven) {
  // Pixel 21 is half a cell past the origin and stays at even cell 0, while 27 is one and a half
  // and goes up to even cell 2.
  struct Case {
    int px, cell;
  } cases[] = {{21, 0}, {22, 1}, {24, 1}, {27, 2}, {28, 2}, {33, 2}, {34, 3}, {39, 4},
               {18, 0}, {0, -3}, {402, 64}, {405, 64}, {406, 65}};
  for (const auto& c : cases) EXPECT_EQ(PointerCell(c.px, 18), c.cell) << c.px;
  EXPECT_EQ(PointerCell(77, 74), 0);  // 0.5 down
  EXPECT_EQ(PointerCell(78, 74), 1);
}

}  // namespace
}  // namespace vex
