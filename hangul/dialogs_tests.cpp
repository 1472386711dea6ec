/*
 * Draws boxes, dialogs and key bars on a screen in memory and checks the pixels, with scripted
 * keys in place of a keyboard. Dialog tests set up the screen and the keys, run AskBox, then
 * compare the planes with a copy taken before; host_.seen holds the screen as it stood at each
 * wait for a key, which shows the dialog while it was open. Box tests clear to a colour the box
 * does not use and probe points worked out from cells of 8 by 16 pixels. Start selects the program
 * whose kit settings apply, so it comes before any drawing in a case that depends on them.
 */
#include "hangul/dialogs.h"

#include <gtest/gtest.h>

#include "hangul/key_bars.h"
#include "hangul/kit_test_support.h"
#include "hangul/kits_test_support.h"
#include "hangul/screen_swap.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"

namespace vex::kit_test {
namespace {

using key::Byte;
using key::Ext;

// Spelled as byte 27 rather than as kEscText, so that a changed constant fails the tests.
const std::string kEsc(1, char(27));

class DialogsTest : public KitTest {
 protected:
  // A screen whose every pixel differs from its neighbours, so any stray
  // pixel a dialog leaves behind shows.
  void PaintPattern() {
    // The cast keeps the low 8 bits: plane 0 begins 5, 18, 31 and plane 1 begins 76, 89, 102. As
    // 13 is odd, a plane repeats only after 256 bytes, so a restore that swapped planes or slipped
    // by a byte would show.
    for (int p = 0; p < 4; ++p)
      for (int i = 0; i < kPlaneBytes; ++i) screen().planes[size_t(p)][size_t(i)] = uint8_t(i * 13 + p * 71 + 5);
  }
};

TEST_F(DialogsTest, KeyBarBackgroundBoxFillsTheBottomRowWithRaisedEdges) {
  screen().Clear(3);
  // Columns 1 to 78 of row 28 cover x 8 to 631 and y 448 to 463.
  TitleBox(han(), {1, 28, 78, 1}, {0, 7}, TitleStyle::Raised, "");
  Screen& s = screen();
  for (int y = 449; y <= 462; ++y)
    for (int x = 9; x <= 630; ++x) ASSERT_EQ(s.Point(x, y), 7) << x << "," << y;
  // The left edge is checked to 462 and the top edge to 630 only: the right and bottom edges are
  // drawn later and take the corners (8, 463) and (631, 448).
  for (int y = 448; y <= 462; ++y) EXPECT_EQ(s.Point(8, y), 15) << "left edge " << y;
  for (int x = 8; x <= 630; ++x) EXPECT_EQ(s.Point(x, 448), 15) << "top edge " << x;
  for (int y = 448; y <= 463; ++y) EXPECT_EQ(s.Point(631, y), 0) << "right edge " << y;
  for (int x = 8; x <= 631; ++x) EXPECT_EQ(s.Point(x, 463), 0) << "bottom edge " << x;
  // Nothing outside the box.
  for (int y = 447; y <= 464; ++y) {
    EXPECT_EQ(s.Point(7, y), 3);
    EXPECT_EQ(s.Point(632, y), 3);
  }
  for (int x = 7; x <= 632; ++x) {
    EXPECT_EQ(s.Point(x, 447), 3);
    EXPECT_EQ(s.Point(x, 464), 3);
  }
}

TEST_F(DialogsTest, TitleBoxEdgeColoursPerProgramAndBackground) {
  struct Case {
    Program program;
    int background;
    int light;  // the edge colour e
  };
  // Backgrounds 1 to 7 give background + 8, and 8 gives white because the palette ends at 15. From
  // 9 up both editors step down by 8, so 12 gives 4, while the converter stays at white. On black
  // the kit settings choose; the map editor's 0 makes the light edge vanish into the fill.
  const Case cases[] = {
      {Program::MapEditor, 0, 0},   {Program::MapEditor, 1, 9},   {Program::MapEditor, 7, 15},
      {Program::MapEditor, 8, 15},  {Program::MapEditor, 9, 1},   {Program::MapEditor, 15, 7},
      {Program::IconEditor, 0, 8},  {Program::IconEditor, 5, 13}, {Program::IconEditor, 8, 15},
      {Program::IconEditor, 12, 4}, {Program::Converter, 0, 8},   {Program::Converter, 4, 12},
      {Program::Converter, 8, 15},  {Program::Converter, 9, 15},  {Program::Converter, 15, 15},
  };
  for (const Case& c : cases) {
    Start(c.program);
    SCOPED_TRACE(testing::Message() << "program " << c.program.kit().program_name << " background "
                                    << c.background);
    screen().Clear(3);
    // Raised: light left and top, dark right and bottom.
    TitleBox(han(), {10, 10, 10, 2}, {15, c.background}, TitleStyle::Raised, "");
    // The box covers x 80 to 159 and y 160 to 191. Each probe sits well along one side, away from
    // the corners where two edges meet.
    EXPECT_EQ(screen().Point(80, 180), c.light);
    EXPECT_EQ(screen().Point(120, 160), c.light);
    EXPECT_EQ(screen().Point(159, 180), 0);
    EXPECT_EQ(screen().Point(120, 191), 0);
    EXPECT_EQ(screen().Point(120, 180), c.background);
    // Sunken: the other way round.
    TitleBox(han(), {10, 10, 10, 2}, {15, c.background}, TitleStyle::Sunken, "");
    // No clear is needed between the two boxes, because TitleBox fills the whole box and redraws
    // its four edges.
    EXPECT_EQ(screen().Point(80, 180), 0);
    EXPECT_EQ(screen().Point(120, 160), 0);
    EXPECT_EQ(screen().Point(159, 180), c.light);
    EXPECT_EQ(screen().Point(120, 191), c.light);
  }
}

TEST_F(DialogsTest, TitleBoxOfAnotherStyleDrawsNothing) {
  // Values without a name in TitleStyle. TitleBox has to return before its fill, since even the
  // background colour would fail the check.
  for (int style : {0, 3, -1}) {
    screen().Clear(3);
    TitleBox(han(), {10, 10, 10, 2}, {15, 1}, TitleStyle(style), "AB");
    // The area reaches past the box on each side, so drawing just outside it fails too.
    for (int y = 150; y < 200; ++y)
      for (int x = 70; x < 170; ++x) ASSERT_EQ(screen().Point(x, y), 3) << style;
  }
}

TEST_F(DialogsTest, TitleIsCentredAndALongOneStartsLeftOfTheBox) {
  struct Case {
    int width;
    std::string_view title;
    int column;  // where the title starts for a box at column 30
  };
  // The title starts at 30 + (width - bytes) / 2, with the division going toward zero. Width 11
  // with 2 bytes gives 9 / 2 = 4, column 34; width 3 with 8 bytes gives -5 / 2 = -2, column 28.
  // The Korean title counts 6 bytes, so width 20 gives column 37.
  const Case cases[] = {{10, "AB", 34}, {11, "AB", 34}, {4, "ABCDEFGHIJ", 27}, {3, "ABCDEFGH", 28},
                        {20, "도움말"_j, 37}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    screen().Clear(0);
    TitleBox(han(), {30, 5, c.width, 1}, {14, 1}, TitleStyle::Raised, c.title);
    Screen expected;
    expected.planes = screen().planes;
    // Redraw the fill and edges, then the title where it belongs: the edges
    // of the box hide nothing of a title that fits, and cells outside the
    // box show only the title.
    Screen plain;
    plain.Clear(0);
    // The reference holds the title alone on black, placed at the column the case expects rather
    // than the one TitleBox worked out.
    HanPrintTo(plain, han().fonts, {c.column, 5}, PrintMode::Transparent, {14, 1}, c.title);
    // Left of the box the two screens must agree pixel for pixel: this is where an overlong title
    // sticks out, and where one that fits must leave nothing.
    for (int x = 0; x < 30 * 8; ++x)
      for (int y = 80; y < 96; ++y) ASSERT_EQ(screen().Point(x, y), plain.Point(x, y)) << x << "," << y;
    // Inside the box, the title's pixels are where the reference put them.
    for (int x = 30 * 8 + 1; x < (30 + c.width) * 8 - 1; ++x)
      for (int y = 81; y < 95; ++y) {
        // Inside the box only the places of colour 14 are compared, because the fill is 1 and the
        // edges are 9 and 0. The outermost pixels are left out: the edges are drawn after the
        // title and cover it there.
        bool text = plain.Point(x, y) == 14;
        ASSERT_EQ(screen().Point(x, y) == 14, text) << x << "," << y;
      }
  }
}

// Probe points on the four sides of a frame at an inset.
struct Inset {
  // Pixels inward from the frame's outer edge; the colours beside it are those expected at that
  // depth on each side.
  int d;
  int top, left, right, bottom;
};

struct FrameCase {
  Program program;
  // A plain int, so that a case can also name a style that FrameStyle lacks.
  int style;
  std::vector<Inset> insets;
};

TEST_F(DialogsTest, FrameBoxStylesByInsetAndEdgeColour) {
  const int fill = 4;
  // Each case reads inward from the edge. Style 2 has light top and left and dark right and bottom
  // at 0, grey up to 4, the same edges reversed at 5 and the fill from 6. Colour 3 is the cleared
  // screen showing through: the thin style starts one pixel in, so its inset 0 stays 3.
  const FrameCase cases[] = {
      {Program::MapEditor, 1, {{0, 3, 3, 3, 3}, {1, 15, 15, 15, 15}, {2, 0, 0, fill, fill}, {3, fill, fill, fill, fill}}},
      {Program::MapEditor, 2,
       {{0, 15, 15, 0, 0}, {1, 7, 7, 7, 7}, {4, 7, 7, 7, 7}, {5, 0, 0, 15, 15}, {6, fill, fill, fill, fill}}},
      {Program::MapEditor, 3,
       {{0, 7, 7, 7, 7},
        {1, 15, 15, 0, 0},
        {2, 7, 7, 7, 7},
        {4, 0, 0, 15, 15},
        {5, 7, 7, 7, 7},
        {7, 0, 0, 15, 15},
        {8, fill, fill, fill, fill}}},
      {Program::IconEditor, -2,
       {{0, 9, 9, 0, 0}, {1, 1, 1, 1, 1}, {5, 0, 0, 9, 9}, {6, fill, fill, fill, fill}}},
      {Program::IconEditor, -1,
       {{0, 1, 1, 1, 1}, {4, 1, 1, 1, 1}, {5, 15, 15, 15, 15}, {6, fill, fill, fill, fill}}},
      // The icon editor's styles are its own: elsewhere they draw nothing.
      {Program::MapEditor, -2, {{0, 3, 3, 3, 3}, {6, 3, 3, 3, 3}}},
      {Program::Converter, -1, {{0, 3, 3, 3, 3}, {6, 3, 3, 3, 3}}},
      {Program::MapEditor, 0, {{0, 3, 3, 3, 3}}},
      {Program::MapEditor, 4, {{0, 3, 3, 3, 3}}},
  };
  // FrameBox(10, 5, 20, 6): x 80-239, y 88-167.
  const int x1 = 80, y1 = 88, x2 = 239, y2 = 167, xm = 160, ym = 128;
  for (const FrameCase& c : cases) {
    Start(c.program);
    SCOPED_TRACE(testing::Message() << "program " << c.program.kit().program_name << " style " << c.style);
    screen().Clear(3);
    // The frame starts and ends half a cell inside its rows: y1 is 5 * 16 + 8 = 88 and y2 is 88 +
    // 6 * 16 - 17 = 167, while the cells themselves run from 80 to 175.
    FrameBox(han(), {10, 5, 20, 6}, fill, FrameStyle(c.style));
    for (const Inset& i : c.insets) {
      SCOPED_TRACE(i.d);
      // The probes follow the middle lines x = 160 and y = 128, so no corner of a nested outline
      // disturbs them.
      EXPECT_EQ(screen().Point(xm, y1 + i.d), i.top);
      EXPECT_EQ(screen().Point(x1 + i.d, ym), i.left);
      EXPECT_EQ(screen().Point(x2 - i.d, ym), i.right);
      EXPECT_EQ(screen().Point(xm, y2 - i.d), i.bottom);
    }
    // Outside the frame nothing changes.
    EXPECT_EQ(screen().Point(x1 - 1, ym), 3);
    EXPECT_EQ(screen().Point(x2 + 1, ym), 3);
    EXPECT_EQ(screen().Point(xm, y1 - 1), 3);
    EXPECT_EQ(screen().Point(xm, y2 + 1), 3);
  }
}

TEST_F(DialogsTest, IconEditorFrameStyleZeroFillsWholeCellRows) {
  Start(Program::IconEditor);
  screen().Clear(3);
  // Fill takes back the half cells that the other styles leave out: 88 - 8 = 80 and 167 + 8 = 175,
  // six full rows.
  FrameBox(han(), {10, 5, 20, 6}, 4, FrameStyle::Fill);
  EXPECT_EQ(screen().Point(80, 80), 4);
  EXPECT_EQ(screen().Point(239, 175), 4);
  EXPECT_EQ(screen().Point(80, 79), 3);
  EXPECT_EQ(screen().Point(80, 176), 3);
  EXPECT_EQ(screen().Point(240, 100), 3);
}

TEST_F(DialogsTest, FrameCornersShowTheEdgeDrawnLast) {
  // Top, right, bottom, left: at d = 0 the top-right corner is dark (right
  // edge over top), the bottom-left corner light (left over bottom).
  screen().Clear(3);
  FrameBox(han(), {10, 5, 20, 6}, 4, FrameStyle::Frame);
  EXPECT_EQ(screen().Point(80, 88), 15);
  EXPECT_EQ(screen().Point(239, 88), 0);
  EXPECT_EQ(screen().Point(80, 167), 15);
  EXPECT_EQ(screen().Point(239, 167), 0);
  // At d = 5 the colours are reversed.
  EXPECT_EQ(screen().Point(85, 93), 0);
  // The inner outline has its light edges at right and bottom, and the drawing order is the same:
  // the right edge covers the top one here, and the left edge, drawn last, makes (85, 162) dark.
  EXPECT_EQ(screen().Point(234, 93), 15);
  EXPECT_EQ(screen().Point(85, 162), 0);
}

struct YesNoCase {
  std::vector<std::string> keys;
  std::string result;
};

TEST_F(DialogsTest, YesNoAnswersAndLeavesScreenAndBufferAsFound) {
  // Keys other than Enter, Space, Esc, y and n flip the highlight, whatever they are. That is why
  // "a", "b", Enter gives "y" after two flips, and "b", Enter gives "n" after one.
  const YesNoCase cases[] = {
      {{Byte(13)}, "y"},
      {{Byte(32)}, "y"},
      {{Byte(9), Byte(13)}, "n"},
      {{Byte(9), Byte(32)}, "n"},
      {{"a", "b", Byte(13)}, "y"},
      {{Ext(key::kRight), Byte(13)}, "n"},
      {{Byte(27)}, kEsc},
      {{Byte(9), Byte(27)}, kEsc},
      // y and n answer at once, whatever is highlighted.
      {{"y"}, "y"},
      {{"Y"}, "y"},
      {{Byte(9), "y"}, "y"},
      {{"n"}, "n"},
      {{"N"}, "n"},
      {{Byte(9), Byte(9), "n"}, "n"},
      {{"a", "n"}, "n"},
      {{"b", Byte(13)}, "n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.size());
    PaintPattern();
    const Planes before = screen().planes;
    host_.script.assign(c.keys.begin(), c.keys.end());
    EXPECT_EQ(AskBox(han(), {15, 4}, AskKind::YesNo, "종료할까요?"_j), c.result);
    // The empty script shows that the dialog took each key it was meant to take, and the empty
    // queue that none is left for the screen below. The planes and the depth show that the save
    // was undone.
    EXPECT_TRUE(host_.script.empty());
    EXPECT_TRUE(p().input.keys.Empty());
    EXPECT_TRUE(screen().planes == before);
    EXPECT_EQ(han().swap_depth, 0);
  }
}

TEST_F(DialogsTest, YesNoMovesTheHighlightBetweenTheButtons) {
  screen().Clear(0);
  // Three keys mean three waits, so seen holds the buttons at the start, after one flip and after
  // two.
  Keys({Byte(9), Byte(9), Byte(13)});
  EXPECT_EQ(AskBox(han(), {15, 4}, AskKind::YesNo, "종료할까요?"_j), "y");
  ASSERT_EQ(host_.seen.size(), 3u);
  // A pixel of each button's fill, clear of the centred word.
  auto yes = [](const Planes& s) { return PixelOf(s, 22 * 8 + 3, 14 * 16 + 5); };
  // Column 40 begins at x 320 and row 14 at y 224; the offsets 3 and 5 step inside the raised
  // edge.
  auto no = [](const Planes& s) { return PixelOf(s, 40 * 8 + 3, 14 * 16 + 5); };
  // The highlighted button is filled with 2 and the other with the dialog's own background, 4. The
  // dialog opens with yes highlighted.
  EXPECT_EQ(yes(host_.seen[0]), 2);
  EXPECT_EQ(no(host_.seen[0]), 4);
  EXPECT_EQ(yes(host_.seen[1]), 4);
  EXPECT_EQ(no(host_.seen[1]), 2);
  EXPECT_EQ(yes(host_.seen[2]), 2);
  EXPECT_EQ(no(host_.seen[2]), 4);
  Shot("askbox_yes_no", host_.seen[1]);
}

TEST_F(DialogsTest, TextInputReturnsTheTrimmedText) {
  struct Case {
    std::vector<std::string> keys;
    std::string result;
  };
  // Blanks go at both ends but stay between letters, and Esc gives the Esc text whatever was typed
  // before it.
  const Case cases[] = {
      {{Byte(13)}, ""},
      {{"a", "b", Byte(13)}, "ab"},
      {{" ", " ", "a", " ", "b", " ", Byte(13)}, "a b"},
      {{"a", Byte(27)}, kEsc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    PaintPattern();
    const Planes before = screen().planes;
    host_.script.assign(c.keys.begin(), c.keys.end());
    // Starts the record afresh, so that the picture taken after the loop can only come from the
    // last case.
    host_.seen.clear();
    EXPECT_EQ(AskBox(han(), {14, 1}, AskKind::Input, "이름을 입력하세요"_j), c.result);
    EXPECT_TRUE(screen().planes == before);
  }
  ASSERT_FALSE(host_.seen.empty());
  Shot("askbox_input", host_.seen.back());
}

TEST_F(DialogsTest, WideInputIsTheConverterOnly) {
  Start(Program::Converter);
  screen().Clear(0);
  Keys({"x", Byte(13)});
  EXPECT_EQ(AskBox(han(), {15, 1}, AskKind::WideInput, "게임 제목:"_j), "x");
  ASSERT_FALSE(host_.seen.empty());
  // The wide frame reaches column 12; the narrow one starts at 21.
  EXPECT_EQ(PixelOf(host_.seen[0], 12 * 8, 12 * 16 + 8), 15);
  Shot("askbox_wide_input", host_.seen[0]);

  // The editors' kit settings do not offer the wide box. AskBox still saves and restores the
  // screen around the skipped dialog, and the result stays empty.
  for (Program other : {Program::MapEditor, Program::IconEditor}) {
    Start(other);
    PaintPattern();
    const Planes before = screen().planes;
    // No key is scripted: waiting for one would end the test with HostExit.
    EXPECT_EQ(AskBox(han(), {15, 1}, AskKind::WideInput, "게임 제목:"_j), "");
    EXPECT_TRUE(screen().planes == before);
  }
}

TEST_F(DialogsTest, UnknownKindsShowNothingAndWaitForNothing) {
  // The values on either side of the range 1 to 5, and a negative one. The screen is saved before
  // the kind is looked at, so even these have to bring back the planes and the swap depth.
  for (int kind : {0, 6, -1}) {
    PaintPattern();
    const Planes before = screen().planes;
    EXPECT_EQ(AskBox(han(), {15, 1}, AskKind(kind), "x"), "");
    EXPECT_TRUE(screen().planes == before);
    EXPECT_EQ(han().swap_depth, 0);
  }
}

TEST_F(DialogsTest, MessageUntilAKeyConsumesTheKey) {
  PaintPattern();
  const Planes before = screen().planes;
  Keys({"q"});
  EXPECT_EQ(AskBox(han(), {15, 4}, AskKind::Message, "저장했습니다."_j), "");
  EXPECT_TRUE(host_.script.empty());
  EXPECT_TRUE(p().input.keys.Empty());
  EXPECT_TRUE(screen().planes == before);
  // Unlike [], at() throws when nothing was recorded, so a message that did not wait for its key
  // fails here.
  Shot("askbox_message_short", host_.seen.at(0));
}

TEST_F(DialogsTest, MessageForASecondLastsASecond) {
  PaintPattern();
  const Planes before = screen().planes;
  // No key is supplied, so the pause has to run its full length; it is measured on the host's
  // clock.
  const uint64_t start = host_.now_ms;
  EXPECT_EQ(AskBox(han(), {15, 4}, AskKind::Notice, "저장했습니다."_j), "");
  EXPECT_GE(host_.now_ms - start, 1000u);
  EXPECT_TRUE(screen().planes == before);
}

TEST_F(DialogsTest, MessageForASecondEndsEarlyOnAKeyAndConsumesIt) {
  PaintPattern();
  const Planes before = screen().planes;
  // Pushed straight into the queue instead of the script, so the key is already there when the
  // pause begins.
  p().input.keys.Push("q");
  const uint64_t start = host_.now_ms;
  EXPECT_EQ(AskBox(han(), {15, 4}, AskKind::Notice, "저장했습니다."_j), "");
  EXPECT_LT(host_.now_ms - start, 1000u);
  // The pause ends on the key without using it up; Message reads it afterwards, or it would act on
  // the screen below.
  EXPECT_TRUE(p().input.keys.Empty());
  EXPECT_TRUE(screen().planes == before);
}

TEST_F(DialogsTest, MessageColumnRoundsPerProgram) {
  struct Case {
    Program program;
    std::string prompt;
    int column;
  };
  const std::string long_prompt(37, 'M');  // (34 - 37) / 2: -1 toward zero, -2 rounded down
  // The column is 23 plus half of 34 - bytes. Three bytes give 31 / 2 = 15, the same column 38 as
  // four bytes. At 37 bytes the half of -3 is -1 where it goes toward zero, column 22, and -2 in
  // the icon editor, column 21.
  const Case cases[] = {
      {Program::MapEditor, "ABCD", 38},         {Program::IconEditor, "ABCD", 38},
      {Program::MapEditor, "ABC", 38},          {Program::IconEditor, "ABC", 38},
      {Program::MapEditor, long_prompt, 22},    {Program::Converter, long_prompt, 22},
      {Program::IconEditor, long_prompt, 21},
  };
  for (const Case& c : cases) {
    Start(c.program);
    SCOPED_TRACE(testing::Message() << c.program.kit().program_name << " " << c.prompt.size());
    screen().Clear(0);
    host_.seen.clear();
    Keys({Byte(13)});
    AskBox(han(), {14, 1}, AskKind::Message, c.prompt);
    ASSERT_EQ(host_.seen.size(), 1u);
    // What the message should look like, drawn from the pieces.
    FrameBox(han(), {21, 12, 38, 3}, 1, FrameStyle::Frame);
    // The reference is drawn on the live screen. This works because AskBox has put the black
    // screen back, so both pictures start from the same ground.
    HanPrint(han(), {c.column, 13}, PrintMode::Opaque, {14, 1}, c.prompt);
    EXPECT_TRUE(screen().planes == host_.seen[0]);
  }
  Shot("askbox_message", host_.seen[0]);
}

TEST_F(DialogsTest, DialogRestoresTheScreenEvenWhenTheSwapFileCannotBeWritten) {
  PaintPattern();
  const Planes before = screen().planes;
  // Set before the dialog opens, because the screen is saved at the start of AskBox.
  p().dos.faults.fail_write_at = 1;
  Keys({Byte(13)});
  EXPECT_EQ(AskBox(han(), {15, 4}, AskKind::YesNo, "종료할까요?"_j), "y");
  EXPECT_TRUE(screen().planes == before);
  // The depth has to come down after a failed save as well, or later dialogs would count from the
  // wrong level.
  EXPECT_EQ(han().swap_depth, 0);
}

TEST_F(DialogsTest, NestedDialogsUseTheirOwnDepth) {
  // A dialog opened over a saved screen keeps the outer save intact.
  PaintPattern();
  const Planes outer = screen().planes;
  // Opens the outer level by hand. The dialog saves one level above it and has to come back to
  // depth 1, not 0.
  ASSERT_EQ(ScreenSwap(han(), SwapOp::Save), 0);
  screen().Clear(5);
  // The two levels hold different pictures, the pattern and plain colour 5, so a restore from the
  // wrong one cannot pass.
  const Planes inner = screen().planes;
  Keys({Byte(13)});
  AskBox(han(), {15, 4}, AskKind::YesNo, "?");
  EXPECT_TRUE(screen().planes == inner);
  EXPECT_EQ(han().swap_depth, 1);
  ASSERT_EQ(ScreenSwap(han(), SwapOp::Restore), 0);
  EXPECT_TRUE(screen().planes == outer);
}

// In every cell of the bar, the text pixels show the colour of the topmost
// layer that has a character there: the layers line up column by column.
void ExpectLayersLineUp(const Screen& s, const KeyBarTexts& bar) {
  // Listed in the order KeyBar prints them, so in the loop below a later layer replaces an earlier
  // one, as on the screen.
  const std::string_view layers[3] = {bar.descriptions, bar.keys, bar.separators};
  const int colours[3] = {9, 1, 0};
  for (int i = 0; i < 78; ++i) {
    // No pixel has colour -1, so any text in a cell that is blank in all three layers fails.
    int expected = -1;
    for (int l = 0; l < 3; ++l)
      if (size_t(i) < layers[l].size() && layers[l][size_t(i)] != ' ') expected = colours[l];
    // The layers are printed from column 1 with one cell per byte, so byte i belongs to column 1 +
    // i.
    const int column = 1 + i;
    for (int y = 449; y <= 462; ++y)
      for (int x = column * 8; x < column * 8 + 8; ++x) {
        if (x == 8 || x == 631) continue;  // the box's edges
        int c = s.Point(x, y);
        // Colour 7 is the bar's background; a glyph leaves part of its cell unpainted, so only the
        // other pixels are judged.
        if (c == 7) continue;
        ASSERT_EQ(c, expected) << "column " << column << " pixel " << x << "," << y;
      }
  }
}

TEST_F(DialogsTest, KeyBarLayersLineUpInEveryBarOfBothEditors) {
  for (Program program : {Program::MapEditor, Program::IconEditor}) {
    Start(program);
    for (int kind = 1; kind <= 6; ++kind) {
      SCOPED_TRACE(testing::Message() << "program " << program.kit().program_name << " kind " << kind);
      screen().Clear(0);
      KeyBar(han(), kind);
      // Fetched for the program just started, so the texts checked are the ones KeyBar has
      // printed.
      auto bar = KeyBarTable(program, kind);
      ASSERT_TRUE(bar.has_value());
      ExpectLayersLineUp(screen(), *bar);
      if (program == Program::MapEditor && kind == 1) Shot("keybar_map_1", screen());
      if (program == Program::IconEditor && kind == 3) Shot("keybar_icon_3", screen());
    }
  }
}

TEST_F(DialogsTest, WarpBarShowsTheMessageInBlackAndTheKeyInDarkBlue) {
  screen().Clear(0);
  KeyBar(han(), 5);
  // Counts the pixels of one colour in columns col1 to col2, both included. Rows 449 to 462 leave
  // out the top and bottom edges; the calls stay within columns 2 to 77 because columns 1 and 78
  // hold the side edges, and the right one is black like the message.
  auto count = [&](int col1, int col2, int colour) {
    int n = 0;
    for (int y = 449; y <= 462; ++y)
      for (int x = col1 * 8; x < col2 * 8 + 8; ++x) n += screen().Point(x, y) == colour;
    return n;
  };
  // "6 번" sits at bytes 32-35, columns 33-36, in the message's gap.
  EXPECT_GT(count(33, 36, 1), 0);
  EXPECT_EQ(count(33, 36, 0), 0);
  EXPECT_GT(count(2, 31, 0), 0);
  EXPECT_EQ(count(2, 31, 1), 0);
  EXPECT_EQ(count(2, 77, 9), 0);  // no descriptions layer
  Shot("keybar_map_5", screen());
}

TEST_F(DialogsTest, KeyBarTextsAreByteForByte) {
  auto map1 = KeyBarTable(Program::MapEditor, 1);
  ASSERT_TRUE(map1);
  // Compared with its blanks and bars, because a text's byte position is its screen column: one
  // blank more would shift the whole layer against the others.
  EXPECT_EQ(map1->descriptions, " F1:Help|F2:Save|F3:Load|F4:Text|F5:Music|F6:Font|F8:Icon|F9:Map|Enter|^커서"_j);
  auto map5 = KeyBarTable(Program::MapEditor, 5);
  ASSERT_TRUE(map5);
  EXPECT_EQ(map5->descriptions, "");
  // The 32 leading blanks bring the key to column 33, into the gap of the message printed over it.
  EXPECT_EQ(map5->keys, "                                6 번"_j);
  auto icon6 = KeyBarTable(Program::IconEditor, 6);
  ASSERT_TRUE(icon6);
  EXPECT_EQ(icon6->descriptions, " Up | Down | Left | Right | Alt-S | Alt-O | Enter | Esc");
  EXPECT_EQ(icon6->keys, "");
  // The bars fit the 78 cells of the box.
  for (Program program : {Program::MapEditor, Program::IconEditor})
    for (int kind = 1; kind <= 6; ++kind) {
      auto bar = KeyBarTable(program, kind);
      ASSERT_TRUE(bar);
      EXPECT_LE(bar->descriptions.size(), 78u);
      EXPECT_LE(bar->keys.size(), 78u);
      EXPECT_LE(bar->separators.size(), 78u);
    }
  // Kinds 0 and 7 lie just outside the tables, and the converter has no bar at all; the result is
  // an empty optional, not a bar of empty texts.
  EXPECT_FALSE(KeyBarTable(Program::MapEditor, 0));
  EXPECT_FALSE(KeyBarTable(Program::MapEditor, 7));
  EXPECT_FALSE(KeyBarTable(Program::Converter, 1));
}

TEST_F(DialogsTest, KeyBarWithoutATableDrawsTheEmptyBar) {
  // KeyBar draws its box before it looks for a table, so both a program without bars and an
  // unknown kind leave the bare bar.
  for (auto [program, kind] : {std::pair{Program::Converter, 1}, std::pair{Program::MapEditor, 9}}) {
    Start(program);
    screen().Clear(0);
    KeyBar(han(), kind);
    const Planes bar = screen().planes;
    // The reference bar needs the same black ground, since whole planes are compared.
    screen().Clear(0);
    TitleBox(han(), {1, 28, 78, 1}, {0, 7}, TitleStyle::Raised, "");
    EXPECT_TRUE(screen().planes == bar);
  }
}

TEST_F(DialogsTest, ScrollTextMovesTheInclusiveWindow) {
  // Rows 5-9 of columns 10-20 (width 10, height 4 reach the corner cell
  // (20, 9)) get a colour per row.
  auto paint = [&] {
    screen().Clear(3);
    // A row's colour is its own number, so a pixel tells which row its content came from.
    for (int r = 5; r <= 9; ++r) screen().FillBox(10 * 8, r * 16, 20 * 8 + 7, r * 16 + 15, r);
  };
  paint();
  ScrollText(han(), {10, 5, 10, 4}, 12, 1, ScrollDirection::Up);
  // After one line up, row r shows colour r + 1. The probe is the last pixel of column 20, which
  // shows that the corner column moves too.
  for (int r = 5; r <= 8; ++r) EXPECT_EQ(screen().Point(20 * 8 + 7, r * 16 + 3), r + 1) << r;
  // The row left free at the bottom takes the fill colour.
  EXPECT_EQ(screen().Point(10 * 8, 9 * 16), 12);
  EXPECT_EQ(screen().Point(20 * 8 + 8, 9 * 16), 3);  // column 21 untouched
  EXPECT_EQ(screen().Point(10 * 8, 10 * 16), 3);     // row 10 untouched

  paint();
  ScrollText(han(), {10, 5, 10, 4}, 12, 2, ScrollDirection::Down);
  EXPECT_EQ(screen().Point(10 * 8, 5 * 16), 12);
  EXPECT_EQ(screen().Point(10 * 8, 6 * 16 + 15), 12);
  // Two lines down free rows 5 and 6, so the old row 5 lands in row 7 and the old row 7 in row 9;
  // rows 8 and 9 are pushed out.
  EXPECT_EQ(screen().Point(10 * 8, 7 * 16), 5);
  EXPECT_EQ(screen().Point(10 * 8, 9 * 16), 7);

  paint();
  const Planes before = screen().planes;
  // ScrollDirection has no value 3, so ScrollText returns before it touches the screen.
  ScrollText(han(), {10, 5, 10, 4}, 12, 1, ScrollDirection(3));
  EXPECT_TRUE(screen().planes == before);
}

}  // namespace
}  // namespace vex::kit_test
