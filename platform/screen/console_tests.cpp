// The 80 x 25 text screen: picture print, cursor, wrapping and scrolling.

#include "platform/screen/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen/png_write.h"
#include "platform/screen/screen.h"

namespace vex {
namespace {

// Trailing blanks are cut. On a blank row the search gives npos, and npos + 1 is 0, so the result
// is empty.
std::string RowText(const TextConsole& c, int row) {  // 1-based
  std::string out;
  for (const auto& cell : c.Cells()[size_t(row - 1)]) out += char(cell.ch);
  return out.substr(0, out.find_last_not_of(' ') + 1);
}

TEST(PicturePrintTest, HashRunsAreRightAlignedNumberFields) {
  struct Case {
    const char* picture;
    std::vector<long> values;
    const char* want;
  };
  const Case cases[] = {
      {"##:####", {5, 123}, " 5: 123"},
      {"##:####", {12, 4567}, "12:4567"},
      {"Stage ###", {7}, "Stage   7"},
      {"#", {0}, "0"},
      {"###", {-42}, "-42"},
      {"no fields", {1}, "no fields"},
      {"## of ##", {3}, " 3 of   "},       // a field without a value stays blank
      {"##", {123}, "%123"},              // too wide: shown whole, marked
      {"(#)(##)", {1, 2}, "(1)( 2)"},
  };
  // The picture is added to the message to show which case failed.
  for (const Case& c : cases) EXPECT_EQ(FormatPicture(c.picture, c.values), c.want) << c.picture;
}

TEST(TextConsoleTest, PrintsAtTheOneBasedCursorInThePrintColour) {
  TextConsole c;
  c.SetEcho(false);
  c.Clear();
  c.SetColour(12);
  c.Locate(3, 5);
  c.Print("Hi", false);
  EXPECT_EQ(c.Row(), 3);
  EXPECT_EQ(c.Col(), 7);
  // Cells() counts from 0, so row 3, column 5 is [2][4].
  EXPECT_EQ(c.Cells()[2][4].ch, 'H');
  EXPECT_EQ(c.Cells()[2][4].colour, 12);
  // The default line end takes the cursor to the start of the next row.
  c.Print("!");
  EXPECT_EQ(c.Row(), 4);
  EXPECT_EQ(c.Col(), 1);
  EXPECT_EQ(RowText(c, 3), "    Hi!");
  c.PrintPicture("##:##", {1, 2});
  EXPECT_EQ(RowText(c, 4), " 1: 2");
  // Out-of-range positions are kept on the screen.
  c.Locate(0, 99);
  EXPECT_EQ(c.Row(), 1);
  EXPECT_EQ(c.Col(), 80);
}

TEST(TextConsoleTest, LongLinesWrapAndTheBottomLineScrolls) {
  TextConsole c;
  c.SetEcho(false);
  c.Clear();
  c.Locate(25, 75);
  c.Print("0123456789");  // 6 columns left on row 25, then it wraps
  // The grid scrolls twice, once for the wrap and once for Print's line end, so the text begun on
  // row 25 ends up on row 23 and its remainder on row 24.
  EXPECT_EQ(RowText(c, 23).substr(74), "012345");
  EXPECT_EQ(RowText(c, 24), "6789");
  EXPECT_EQ(c.Row(), 25);
  EXPECT_EQ(c.Col(), 1);
  EXPECT_EQ(RowText(c, 25), "");
}

TEST(TextConsoleTest, ALineEndInsideTheTextStartsTheNextLine) {
  TextConsole c;
  c.SetEcho(false);
  c.Clear();
  c.Locate(2, 10);
  c.Print("one\ntwo");
  EXPECT_EQ(RowText(c, 2), "         one");
  // The second part starts at column 1, not under column 10 where the first began.
  EXPECT_EQ(RowText(c, 3), "two");
  // Two line ends, one in the text and one from Print, lead from row 2 to row 4.
  EXPECT_EQ(c.Row(), 4);
}

TEST(TextConsoleTest, BackspaceWipesTheCharacterBeforeTheCursor) {
  TextConsole c;
  c.SetEcho(false);
  c.Clear();
  c.Print("ab", false);
  c.Backspace();
  EXPECT_EQ(RowText(c, 1), "a");
  // Two characters left the cursor at column 3, so one step back gives 2.
  EXPECT_EQ(c.Col(), 2);
  c.Backspace();
  c.Backspace();  // at column 1 nothing happens
  EXPECT_EQ(c.Col(), 1);
}

TEST(TextConsoleTest, EverythingPrintedGoesToStandardOutputToo) {
  TextConsole c;
  // Echo is left at its default here, which is on.
  c.Clear();
  testing::internal::CaptureStdout();
  c.Print("Cannot find han.fnt");
  c.Print("Bye ", false);
  c.PrintPicture("###", {42}, false);
  // Only the first call ends its line. The field "###" turns 42 into a blank and two digits, hence
  // two spaces after "Bye".
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot find han.fnt\nBye  42");
}

TEST(TextConsoleTest, TheWindowShowsTextAndCursorInTheirCells) {
  TextConsole c;
  c.SetEcho(false);
  c.Clear();
  c.SetColour(13);
  c.Locate(3, 5);
  c.Print("W", false);  // the cursor is now at row 3, column 6
  // Filled with 99 so that a pixel left unwritten is counted in `other` and fails the test.
  std::vector<uint8_t> px(size_t(kScreenWidth) * kScreenHeight, 99);
  RenderConsole(c, nullptr, px.data());
  DrawConsoleCursor(c, px.data());
  const int top = 40;  // 25 rows of 16 pixels in the middle of 480
  int ink = 0, cursor = 0, other = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const int v = px[size_t(y) * kScreenWidth + size_t(x)];
      // Column 5 starts at x = 4 * 8 = 32 and row 3 at 2 * 16 = 32 below the top of the text.
      const bool in_w = x >= 32 && x < 40 && y >= top + 32 && y < top + 48;
      // The cursor is the lowest two pixel rows of its cell, 8 * 2 = 16 pixels, in colour 7
      // although the print colour is 13.
      const bool in_cursor = x >= 40 && x < 48 && y >= top + 46 && y < top + 48;
      if (v == 13 && in_w) ++ink;
      else if (v == 7 && in_cursor) ++cursor;
      else if (v != 0) ++other;
    }
  // The exact count depends on the glyph's shape, so only a lower bound is checked.
  EXPECT_GT(ink, 8);
  EXPECT_EQ(cursor, 16);
  EXPECT_EQ(other, 0);
}

}  // namespace
}  // namespace vex
