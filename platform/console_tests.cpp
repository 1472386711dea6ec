// The 80 x 25 text screen: picture print, cursor, wrapping and scrolling.

#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>

namespace vex {
namespace {

// Trailing spaces are dropped so that expected texts need no padding. On a blank row
// find_last_not_of gives npos, and npos + 1 wraps to 0, which yields an empty string.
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
  // Values fill the # runs from left to right, and a run's length is its width: 5 in ## gives "
  // 5". A picture without # ignores its value.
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
  // Columns 75 to 80 take "012345". The wrap at the bottom scrolls once and the line end after
  // "6789" scrolls again, so the text begun on row 25 ends up on row 23; substr(74) skips the
  // blanks before column 75.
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
  EXPECT_EQ(RowText(c, 3), "two");
  EXPECT_EQ(c.Row(), 4);
}

TEST(TextConsoleTest, BackspaceWipesTheCharacterBeforeTheCursor) {
  TextConsole c;
  c.SetEcho(false);
  c.Clear();
  c.Print("ab", false);
  c.Backspace();
  EXPECT_EQ(RowText(c, 1), "a");
  EXPECT_EQ(c.Col(), 2);
  c.Backspace();
  c.Backspace();  // at column 1 nothing happens
  EXPECT_EQ(c.Col(), 1);
}

TEST(TextConsoleTest, EverythingPrintedGoesToStandardOutputToo) {
  TextConsole c;
  // Echo stays on here, unlike in the other tests.
  c.Clear();
  testing::internal::CaptureStdout();
  c.Print("Cannot find han.fnt");
  c.Print("Bye ", false);
  c.PrintPicture("###", {42}, false);
  // The second space before 42 is the padding of the three-wide field; the first belongs to "Bye
  // ".
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot find han.fnt\nBye  42");
}

}  // namespace
}  // namespace vex
