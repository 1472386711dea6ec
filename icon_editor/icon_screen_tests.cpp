// The icon editor's drawing against the screen: edit window cells, the
// sheet view, colour marks, pointer painting and the colour-mix chart.

#include <gtest/gtest.h>

#include <memory>

#include "hangul/dialogs.h"
#include "hangul/fake_clock_host.h"
#include "icon_editor/icon_editor.h"
#include "icon_editor/kit_settings.h"
#include "icon_editor/main_loop.h"

namespace vex::icon_editor {
namespace {

class IconScreenTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    han_ = std::make_unique<HanLib>(*platform_, IconEditorKit());
    platform_->SetGraphicsMode();
    ed_ = std::make_unique<IconEditor>(*han_);
  }
  int Pixel(int x, int y) { return screen().Point(x, y); }
  std::unique_ptr<IconEditor> ed_;
};

TEST_F(IconScreenTest, PaintedCellFillsItsSquareAndTheSheetViewPixel) {
  ed_->window_column = 2;
  ed_->Cells().Paint(3, 5, 12);
  EXPECT_EQ(ed_->sheet.At(34, 4), 12);
  EXPECT_TRUE(ed_->modified);
  // Square (6X + 18, 6Y + 74)-(6X + 22, 6Y + 78); the gap after it stays.
  EXPECT_EQ(Pixel(36, 104), 12);
  EXPECT_EQ(Pixel(40, 108), 12);
  EXPECT_EQ(Pixel(41, 108), 0);
  EXPECT_EQ(Pixel(35, 104), 0);
  EXPECT_EQ(Pixel(432 + 34, 96 + 4), 12);
}

TEST_F(IconScreenTest, RedrawShowsTheWindowColumnOfTheSheet) {
  ed_->sheet.Set(48, 0, 5);   // first pixel of window column 3
  ed_->sheet.Set(111, 47, 6); // last editable pixel
  ed_->window_column = 3;
  RedrawEditWindow(*ed_);
  EXPECT_EQ(Pixel(24, 80), 5);
  EXPECT_EQ(Pixel(6 * 64 + 18, 6 * 48 + 74), 6);
}

TEST_F(IconScreenTest, CursorOutlineLiesInTheGapsAroundTheBlock) {
  ed_->cursor = {2, 3, 1, 0};
  DrawCursor(*ed_, 15);
  EXPECT_EQ(Pixel(29, 91), 15);   // (6cx + 17, 6cy + 73)
  EXPECT_EQ(Pixel(41, 97), 15);   // (6(cx + cw) + 23, 6(cy + ch) + 79)
  EXPECT_EQ(Pixel(30, 92), 0);    // inside: the cell square is not touched
  DrawCursor(*ed_, 0);
  EXPECT_EQ(Pixel(29, 91), 0);
}

TEST_F(IconScreenTest, PointerPaintsOnlyWithTheLeftButtonAlone) {
  struct Case {
    int x, y, buttons;
    bool painted;
  } cases[] = {{22, 80, 1, true}, {22, 80, 3, false}, {22, 80, 2, false},
               {21, 80, 1, false}, {405, 362, 1, true}, {406, 80, 1, false}};
  for (const auto& c : cases) {
    ed_ = std::make_unique<IconEditor>(*han_);
    ed_->paint_colour = 9;
    platform_->input.mouse = MouseState{c.x, c.y, c.buttons, false};
    PointerPaint(*ed_);
    EXPECT_EQ(ed_->modified, c.painted) << c.x << "," << c.y << " buttons " << c.buttons;
  }
  EXPECT_EQ(ed_->sheet.At(0, 0), 0);
}

TEST_F(IconScreenTest, ADragPaintsTheWholeLineBetweenPolls) {
  ed_->paint_colour = 9;
  auto poll = [&](int x, int y, int buttons) {
    platform_->input.mouse = MouseState{x, y, buttons, false};
    PointerPaint(*ed_);
  };
  // Cell X is at pixel 6X + 18: from cell (2, 2) to (12, 2) in one poll.
  poll(6 * 2 + 18, 6 * 2 + 74, 1);
  poll(6 * 12 + 18, 6 * 2 + 74, 1);
  for (int x = 2; x <= 12; ++x) EXPECT_EQ(ed_->sheet.At(x - 1, 1), 9) << x;
  // Released, then pressed elsewhere: a new stroke, not joined to the old.
  poll(6 * 12 + 18, 6 * 2 + 74, 0);
  poll(6 * 2 + 18, 6 * 10 + 74, 1);
  EXPECT_EQ(ed_->sheet.At(1, 9), 9);
  EXPECT_EQ(ed_->sheet.At(6, 5), 0);  // cell (7, 6), halfway on the line between the strokes
}

TEST_F(IconScreenTest, ColourLeftBehindKeepsTheOtherColoursMark) {
  // Reference look of a colour's box in a style, drawn where it sits.
  auto box_look = [&](int colour, int style) {
    FrameBox(*han_, {3 + 4 * colour, 24, 4, 3}, colour, FrameStyle(style));
    return screen().Capture(8 * (3 + 4 * colour), 384, 8 * (3 + 4 * colour) + 31, 431);
  };
  auto look_now = [&](int colour) {
    return screen().Capture(8 * (3 + 4 * colour), 384, 8 * (3 + 4 * colour) + 31, 431);
  };
  const ImageBlock marked_second = box_look(6, 2);

  ed_->paint_colour = 6;
  ed_->second_colour = 6;
  DrawColourBox(*ed_, 6, FrameStyle::Frame);
  ChangeColour(*ed_, false, 1);
  EXPECT_EQ(ed_->paint_colour, 7);
  EXPECT_EQ(look_now(6), marked_second);

  ChangeColour(*ed_, false, 1);  // 7 was not shared: it goes plain
  const ImageBlock seven = look_now(7);
  EXPECT_EQ(seven, box_look(7, -1));
}

TEST_F(IconScreenTest, MixChartCellsAreDithersWithAFramedDiagonal) {
  DrawColourMixChart(*ed_);
  // Row 1, column 4: colour 4 at the top-left, colour 1 right of it.
  EXPECT_EQ(Pixel(192 + 64, 112 + 16), 4);
  EXPECT_EQ(Pixel(192 + 65, 112 + 16), 1);
  EXPECT_EQ(Pixel(192 + 65, 112 + 17), 4);
  // Row 7, column 7: plain 7 inside a black edge and a white frame.
  const int left = 192 + 112, top = 112 + 112;
  EXPECT_EQ(Pixel(left + 5, top + 6), 7);
  EXPECT_EQ(Pixel(left + 6, top + 6), 7);
  EXPECT_EQ(Pixel(left, top), 0);
  EXPECT_EQ(Pixel(left + 14, top + 7), 0);
  EXPECT_EQ(Pixel(left - 1, top - 1), 15);
  EXPECT_EQ(Pixel(left + 15, top + 8), 15);
}

}  // namespace
}  // namespace vex::icon_editor
