/*
 * Runs the editing tools on small blocks written as text and compares the result as text. Editor
 * holds the sheet, the modified flag and a count of painted cells; Put fills cells straight into
 * the sheet, Cells gives the tools their view, and Get reads a block back. Since Put goes around
 * Paint, the flag and the count show just what the tool did. Expected values are worked out by
 * hand, mostly for blocks that are not symmetric, so a wrong direction shows.
 */
#include "icon_editor/core/icon_ops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vex {
namespace {

// Blocks are written as rows of hex digits, one digit per cell, rows
// separated by '/': "ab/cd" is a 2 x 2 block.
struct Editor {
  IconSheet sheet;
  bool modified = false;
  int paints = 0;
  // Set this before calling Cells, which hands the column over by value; a later change would move
  // Put and Get but not the existing view.
  int column = 0;
  SheetCells Cells() {
    // The view refers to this object's sheet and flag, and the hook holds this, so the Editor must
    // stay in place while the view is in use.
    return SheetCells(sheet, column, modified, [this](int, int, int) { ++paints; });
  }
  void Put(int x, int y, const std::string& rows) {
    int X = x, Y = y;
    for (char ch : rows) {
      if (ch == '/') {
        ++Y;
        X = x;
        continue;
      }
      // Each character is read as a hex digit, so one character can hold any of the 16 colours.
      sheet.Set(16 * column + X - 1, Y - 1, std::stoi(std::string(1, ch), nullptr, 16));
      ++X;
    }
  }
  std::string Get(const CellBlock& b) const {
    std::string out;
    for (int Y = b.y; Y <= b.y + b.h; ++Y) {
      if (Y > b.y) out += '/';
      for (int X = b.x; X <= b.x + b.w; ++X) out += "0123456789abcdef"[sheet.At(16 * column + X - 1, Y - 1)];
    }
    return out;
  }
};

double NoRandom() { return 0.0; }

TEST(SheetCellsTest, WindowColumnShiftsCellsByWholeIcons) {
  Editor e;
  e.column = 1;
  auto cells = e.Cells();
  cells.Paint(1, 1, 7);
  EXPECT_EQ(e.sheet.At(16, 0), 7);
  EXPECT_EQ(e.sheet.At(0, 0), 0);
  EXPECT_TRUE(e.modified);
  EXPECT_EQ(cells.Read(1, 1), 7);
  // Column 3 starts at sheet pixel 48, so cell 64 is pixel 48 + 64 - 1 = 111, the last one before
  // the margin.
  EXPECT_EQ(SheetCells(e.sheet, 3, e.modified).SheetX(64), 111);
}

struct ToolCase {
  const char* name;
  int tool, pc, sc;
  CellBlock block;
  const char* before;
  const char* after;
};

TEST(ToolsTest, ImmediateToolsOnSmallBlocks) {
  const ToolCase cases[] = {
      {"outline 4x3", 1, 9, 0, {2, 2, 3, 2}, "0000/0000/0000", "9999/9009/9999"},
      {"fill 3x2", 2, 5, 0, {1, 1, 2, 1}, "123/456", "555/555"},
      {"replace second colour", 4, 2, 7, {1, 1, 2, 1}, "717/070", "212/020"},
      {"dither 3x2", 5, 4, 14, {1, 1, 2, 1}, "000/000", "4e4/e4e"},
      {"dither 2x2", 5, 4, 14, {1, 1, 1, 1}, "00/00", "4e/e4"},
      {"dither 4x3", 5, 1, 2, {3, 5, 3, 2}, "0000/0000/0000", "1212/2121/1212"},
      {"paste of an empty copy area", 10, 3, 0, {1, 1, 1, 1}, "ff/ff", "00/00"},
      {"single cell paints with every tool", 8, 6, 0, {5, 5, 0, 0}, "1", "6"},
      {"single cell under copy", 9, 6, 0, {5, 5, 0, 0}, "1", "6"},
      {"single cell under paste", 10, 6, 0, {5, 5, 0, 0}, "1", "6"},
  };
  // A fresh Editor and an empty copy area for each case keep one tool's result from reaching the
  // next. The single-cell cases use tools 8, 9 and 10, which would not paint pc on a larger block.
  for (const auto& c : cases) {
    Editor e;
    e.Put(c.block.x, c.block.y, c.before);
    auto cells = e.Cells();
    CopyArea copy;
    EXPECT_TRUE(ApplyTool(cells, c.block, c.tool, c.pc, c.sc, NoRandom, copy)) << c.name;
    EXPECT_EQ(e.Get(c.block), c.after) << c.name;
    EXPECT_TRUE(e.modified) << c.name;
  }
}

TEST(ToolsTest, ReplaceWithEqualColoursStillMarksTheSheetModified) {
  Editor e;
  e.Put(1, 1, "30/03");
  auto cells = e.Cells();
  ReplaceColour(cells, {1, 1, 1, 1}, 3, 3);
  EXPECT_EQ(e.Get({1, 1, 1, 1}), "30/03");
  EXPECT_TRUE(e.modified);
  // Two of the four cells hold colour 3, and they are painted although the colour stays the same.
  EXPECT_EQ(e.paints, 2);

  Editor none;
  auto cells2 = none.Cells();
  // No cell of the empty sheet holds colour 3, so nothing is painted and the flag stays down.
  ReplaceColour(cells2, {1, 1, 1, 1}, 3, 3);
  EXPECT_FALSE(none.modified);
}

TEST(ToolsTest, SprayCountComesFromTheExtents) {
  // A block one cell wide or high has an extent of 0 and gets no dots, however long it is. Extents
  // 4 and 3 give 12 / 10 = 1, and the full window gives 63 * 47 / 10 = 296.
  struct Case {
    CellBlock block;
    int dots;
  } cases[] = {{{1, 1, 15, 15}, 22}, {{1, 1, 0, 20}, 0}, {{1, 1, 20, 0}, 0},
               {{1, 1, 3, 3}, 0},    {{1, 1, 4, 3}, 1},   {{1, 1, 63, 47}, 296}};
  for (const auto& c : cases) {
    Editor e;
    auto cells = e.Cells();
    int draws = 0;
    double next = 0.999;
    SprayBlock(cells, c.block, 1, [&] {
      ++draws;
      // The values alternate between the two ends of the range, starting with 0.0, so dots go to
      // the block's border cells.
      next = next > 0.5 ? 0.0 : 0.999;
      return next;
    });
    EXPECT_EQ(e.paints, c.dots);
    // Each dot takes two numbers, one for the column and one for the row.
    EXPECT_EQ(draws, 2 * c.dots);
  }
}

TEST(ToolsTest, SprayStaysInsideTheBlockEvenAtTheTopOfTheRange) {
  Editor e;
  auto cells = e.Cells();
  const CellBlock b{10, 20, 9, 9};
  int n = 0;
  // The numbers are used in pairs, column first. The first pair gives column 10 and row 29, the
  // second column 19 and row 20. The block's 81 / 10 = 8 dots then fall four times on each of
  // these cells.
  const double values[] = {0.0, 0.9999999, 0.9999999, 0.0};
  SprayBlock(cells, b, 12, [&] { return values[n++ % 4]; });
  // Dots at (10, 29) and (19, 20), nothing outside.
  EXPECT_EQ(SheetCells(e.sheet, 0, e.modified).Read(10, 29), 12);
  EXPECT_EQ(SheetCells(e.sheet, 0, e.modified).Read(19, 20), 12);
  int painted = 0;
  for (uint8_t p : e.sheet.pixels) painted += p != 0;
  EXPECT_EQ(painted, 2);
}

struct MoveCase {
  const char* name;
  Shift shift;
  const char* before;
  const char* after;
};

TEST(ToolsTest, MoveWrapsAround) {
  const MoveCase cases[] = {
      {"up", Shift::kUp, "123/456/789", "456/789/123"},
      {"down", Shift::kDown, "123/456/789", "789/123/456"},
      {"left", Shift::kLeft, "123/456/789", "231/564/897"},
      {"right", Shift::kRight, "123/456/789", "312/645/978"},
  };
  // Nine different digits make each cell's path visible, and the block starts at (4, 4) so that
  // its offset matters too.
  for (const auto& c : cases) {
    Editor e;
    e.Put(4, 4, c.before);
    auto cells = e.Cells();
    MoveBlock(cells, {4, 4, 2, 2}, c.shift);
    EXPECT_EQ(e.Get({4, 4, 2, 2}), c.after) << c.name;
  }
}

TEST(ToolsTest, MoveUpOnOneRowChangesNoColour) {
  Editor e;
  e.Put(1, 1, "1234");
  auto cells = e.Cells();
  // With h = 0 the shifting loop does not run; each saved cell is painted back where it was, which
  // still raises the flag.
  MoveBlock(cells, {1, 1, 3, 0}, Shift::kUp);
  EXPECT_EQ(e.Get({1, 1, 3, 0}), "1234");
  EXPECT_TRUE(e.modified);
}

TEST(ToolsTest, FlipKeepsTheMiddleAndUndoesItself) {
  Editor e;
  e.Put(1, 1, "12/34/56");
  auto cells = e.Cells();
  // Two columns by three rows covers both kinds of middle: row 34 stays in place upside down,
  // while the mirror has no middle column.
  const CellBlock b{1, 1, 1, 2};
  FlipBlock(cells, b, true);
  EXPECT_EQ(e.Get(b), "56/34/12");
  FlipBlock(cells, b, true);
  EXPECT_EQ(e.Get(b), "12/34/56");
  FlipBlock(cells, b, false);
  EXPECT_EQ(e.Get(b), "21/43/65");
  FlipBlock(cells, b, false);
  EXPECT_EQ(e.Get(b), "12/34/56");
}

TEST(ToolsTest, RotateQuarterTurns) {
  Editor e;
  e.Put(1, 1, "ab/cd");
  auto cells = e.Cells();
  const CellBlock b{1, 1, 1, 1};
  std::vector<uint8_t> scratch;
  ASSERT_TRUE(RotateBlock(cells, b, true, scratch));
  EXPECT_EQ(e.Get(b), "bd/ac");
  // One turn counter-clockwise and two clockwise leave one clockwise turn of the first picture, so
  // ab/cd ends as ca/db.
  ASSERT_TRUE(RotateBlock(cells, b, false, scratch));
  ASSERT_TRUE(RotateBlock(cells, b, false, scratch));
  EXPECT_EQ(e.Get(b), "ca/db");

  Editor big;
  big.Put(2, 2, "123/456/789");
  auto bc = big.Cells();
  const CellBlock b3{2, 2, 2, 2};
  RotateBlock(bc, b3, false, scratch);
  EXPECT_EQ(big.Get(b3), "741/852/963");
  // Three more turns after the one above make four, which brings the block back to its start.
  for (int i = 0; i < 3; ++i) RotateBlock(bc, b3, false, scratch);
  EXPECT_EQ(big.Get(b3), "123/456/789");
  for (int i = 0; i < 4; ++i) RotateBlock(bc, b3, true, scratch);
  EXPECT_EQ(big.Get(b3), "123/456/789");
}

TEST(ToolsTest, RotateRefusesBlocksThatAreNotSquare) {
  Editor e;
  e.Put(1, 1, "123/456");
  auto cells = e.Cells();
  std::vector<uint8_t> scratch;
  EXPECT_FALSE(RotateBlock(cells, {1, 1, 2, 1}, true, scratch));
  EXPECT_EQ(e.Get({1, 1, 2, 1}), "123/456");
  EXPECT_FALSE(e.modified);
  CopyArea copy;
  // Tool 8 is not run by ApplyTool, and a block of more than one cell does not take the
  // single-cell path, so the call must return false and paint nothing.
  EXPECT_FALSE(ApplyTool(cells, {1, 1, 2, 1}, 8, 5, 0, NoRandom, copy));
  EXPECT_FALSE(e.modified);
}

TEST(ToolsTest, CopyThenPasteIntoALargerBlockPadsWithTheClearedArea) {
  Editor e;
  e.Put(1, 1, "1234/5678/9abc/def1");
  auto cells = e.Cells();
  CopyArea copy;
  copy.Set(5, 5, 9);  // left over from an earlier copy: cleared by the next
  CopyBlock(cells, {1, 1, 3, 3}, copy);
  // Copying just reads the sheet, so neither the flag nor the paint count may change.
  EXPECT_FALSE(e.modified);
  EXPECT_EQ(e.paints, 0);
  EXPECT_EQ(copy.At(5, 5), 0);
  e.Put(20, 20, "ffffff/ffffff/ffffff/ffffff/ffffff/ffffff");
  PasteBlock(cells, {20, 20, 5, 5}, copy);
  // The paste block is 6 x 6 cells and the copy was 4 x 4, so the last two columns and rows come
  // from the cleared area.
  EXPECT_EQ(e.Get({20, 20, 5, 5}), "123400/567800/9abc00/def100/000000/000000");
  EXPECT_TRUE(e.modified);
}

TEST(ToolsTest, BlockAcrossTwoIconsMovesAsOnePicture) {
  Editor e;
  e.Put(15, 1, "1200/0000");  // cells 15..18 cross from icon 1 into icon 2
  auto cells = e.Cells();
  const CellBlock b{15, 1, 3, 1};
  // The view knows no icon borders: cells 15 to 18 are sheet pixels 14 to 17, and the mirror
  // carries the 2 from pixel 15 over to pixel 16.
  FlipBlock(cells, b, false);
  EXPECT_EQ(e.Get(b), "0021/0000");
  EXPECT_EQ(e.sheet.At(16, 0), 2);  // first pixel of icon 2
  EXPECT_EQ(e.sheet.At(17, 0), 1);
  MoveBlock(cells, b, Shift::kRight);
  EXPECT_EQ(e.Get(b), "1002/0000");
}

TEST(ToolsTest, WindowColumnOneNeverTouchesTheFirstIconColumn) {
  Editor e;
  e.column = 1;
  // Colour 4 marks the first icon column, so a tool that forgot the window column would leave a 9
  // there.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 16; ++x) e.sheet.Set(x, y, 4);
  auto cells = e.Cells();
  CopyArea copy;
  ApplyTool(cells, {1, 1, 15, 15}, 2, 9, 0, NoRandom, copy);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(e.sheet.At(x, y), 4);
  EXPECT_EQ(e.sheet.At(16, 0), 9);
  EXPECT_EQ(e.sheet.At(31, 15), 9);
  // Cells 1 to 16 in column 1 are pixels 16 to 31, so pixel 32 is the first one past the filled
  // block.
  EXPECT_EQ(e.sheet.At(32, 15), 0);
}

}  // namespace
}  // namespace vex
