/*
 * Probes the hit tests with tables of points on both sides of the edges, then checks that storing
 * an icon leaves its neighbours alone. Positions are plain numbers, not the layout constants, so
 * moving a control on screen means changing them here too.
 */
#include "icon_editor/core/screen_hits.h"

#include <gtest/gtest.h>

namespace vex {
namespace {

TEST(ScreenHits, ColourBarBoxesAndTheirEdges) {
  struct Case {
    int x, y, colour;
  } cases[] = {
      {24, 384, 0},  {55, 431, 0},
      {56, 400, 1},  {24 + 32 * 15 + 31, 400, 15},
      {23, 400, -1}, {24 + 32 * 16, 400, -1},
      {30, 383, -1}, {30, 432, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ColourBarAt(c.x, c.y), c.colour) << c.x << "," << c.y;
}

// Tool 1 starts at 448, one slot right of the bar's origin, and tool 10 ends at 607.
TEST(ScreenHits, ToolBarImages) {
  struct Case {
    int x, y, tool;
  } cases[] = {
      {448, 305, 1}, {463, 320, 1}, {464, 310, 2}, {607, 310, 10},
      {447, 310, 0}, {608, 310, 0}, {450, 304, 0}, {450, 321, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ToolBarAt(c.x, c.y), c.tool) << c.x << "," << c.y;
}

TEST(ScreenHits, SheetViewClickCentresTheWindowWhereItCan) {
  struct Case {
    int u, column;  // u: sheet pixel across
  } cases[] = {{0, 0}, {39, 0}, {40, 1}, {56, 2}, {72, 3}, {112, 3}};
  for (const Case& c : cases) EXPECT_EQ(WindowColumnForSheetView(432 + c.u, 100), c.column) << c.u;
  EXPECT_EQ(WindowColumnForSheetView(431, 100), -1);
  // The sheet view is 113 x 49 pixels, so offsets 113 across and 49 down are the first outside.
  EXPECT_EQ(WindowColumnForSheetView(432 + 113, 100), -1);
  EXPECT_EQ(WindowColumnForSheetView(440, 96 + 49), -1);
  EXPECT_TRUE(InCopyView(432, 192));
  EXPECT_TRUE(InCopyView(615, 239));
  EXPECT_FALSE(InCopyView(616, 200));
  EXPECT_FALSE(InCopyView(500, 240));
}

TEST(ScreenHits, IconUnderTheCursorCell) {
  struct Case {
    int column, X, Y, icon;
  } cases[] = {
      {0, 1, 1, 1},    {0, 16, 16, 1},  {0, 17, 1, 2}, {0, 1, 17, 8},
      {3, 64, 48, 21}, {3, 49, 33, 21}, {1, 1, 1, 2},  {3, 1, 1, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(IconUnderCell(c.column, c.X, c.Y), c.icon) << c.column << c.X << c.Y;
}

TEST(ScreenHits, PutIconWritesOnlyItsOwnSquare) {
  IconSheet sheet;
  Icon icon;
  for (size_t k = 0; k < icon.pixels.size(); ++k) icon.pixels[k] = uint8_t(k % 16);
  PutIcon(sheet, 9, icon);
  EXPECT_EQ(CutIcon(sheet, 9), icon);
  // The other icons must still equal a blank one, so a picture spilling into a neighbour is
  // caught.
  for (int k = 1; k <= kIconCount; ++k) {
    if (k == 9) continue;
    EXPECT_EQ(CutIcon(sheet, k), Icon{}) << k;
  }
}

}  // namespace
}  // namespace vex
