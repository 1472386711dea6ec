// The planar screen: drawing operations against the image block layout,
// turtle strings, window scroll, and safety at any coordinates.

#include "platform/screen/screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <string>
#include <vector>

namespace vex {
namespace {

// Every pixel of the screen as a colour index, to compare whole screens.
std::vector<int> Pixels(const Screen& s) {
  std::vector<int> out;
  out.reserve(size_t(kScreenWidth) * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) out.push_back(s.Point(x, y));
  return out;
}

// A screen where pixel (x, y) has a colour that depends on both.
Screen Pattern() {
  Screen s;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) s.Plot(x, y, (x * 7 + y * 3) % 16);
  return s;
}

// The pixels set to `colour`, as "x,y" strings, to compare small drawings.
std::vector<std::string> PixelsOf(const Screen& s, int colour, int x1, int y1, int x2, int y2) {
  std::vector<std::string> out;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (s.Point(x, y) == colour) out.push_back(std::to_string(x) + "," + std::to_string(y));
  return out;
}

TEST(ScreenTest, PlotStoresColourBitsInTheFourPlanes) {
  Screen s;
  s.Plot(9, 2, 0b1010);  // byte 2 * 80 + 1, bit 6
  const size_t at = 2 * kBytesPerRow + 1;
  EXPECT_EQ(s.planes[0][at], 0);
  EXPECT_EQ(s.planes[1][at], 0x40);
  EXPECT_EQ(s.planes[2][at], 0);
  EXPECT_EQ(s.planes[3][at], 0x40);
  EXPECT_EQ(s.Point(9, 2), 10);
  EXPECT_EQ(s.Point(8, 2), 0);
  s.Plot(9, 2, 0b0101);
  EXPECT_EQ(s.Point(9, 2), 5);
  EXPECT_EQ(s.Point(-1, 0), -1);
  EXPECT_EQ(s.Point(640, 0), -1);
  EXPECT_EQ(s.Point(0, 480), -1);
}

TEST(ScreenTest, StartPaletteIsTheStandardVgaPalette) {
  const Palette16 p = Screen().palette;
  EXPECT_EQ(p[0], (Rgb6{0, 0, 0}));
  EXPECT_EQ(p[1], (Rgb6{0, 0, 42}));
  EXPECT_EQ(p[6], (Rgb6{42, 21, 0}));
  EXPECT_EQ(p[7], (Rgb6{42, 42, 42}));
  EXPECT_EQ(p[8], (Rgb6{21, 21, 21}));
  EXPECT_EQ(p[14], (Rgb6{63, 63, 21}));
  EXPECT_EQ(p[15], (Rgb6{63, 63, 63}));
  Screen s;
  s.SetPalette(3, {1, 2, 63});
  EXPECT_EQ(s.GetPalette(3), (Rgb6{1, 2, 63}));
}

TEST(ScreenTest, ImageBlockOf113By49Is2944Bytes) {
  EXPECT_EQ(ImageBlockSize(113, 49), 2944u);
  EXPECT_EQ(ImageBlockSize(16, 16), 4u + 16 * 4 * 2);
  EXPECT_EQ(ImageBlockSize(1, 1), 8u);
  Screen s;
  const ImageBlock b = s.Capture(10, 20, 122, 68);
  ASSERT_EQ(b.size(), 2944u);
  EXPECT_EQ(b[0], 113);
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(b[2], 49);
  EXPECT_EQ(b[3], 0);
}

TEST(ScreenTest, CaptureLaysOutRowsOfFourPlanesLeftmostPixelHigh) {
  Screen s;
  // A 10 x 2 block at an unaligned x: row 0 has colour 1 at u=0 and colour
  // 12 at u=9; row 1 has colour 15 at u=8.
  s.Plot(13, 5, 1);
  s.Plot(22, 5, 12);
  s.Plot(21, 6, 15);
  s.Plot(23, 5, 15);  // just outside the block
  const ImageBlock b = s.Capture(13, 5, 22, 6);
  const std::vector<uint8_t> want = {
      10, 0, 2, 0,
      // row 0: planes 0, 1, 2, 3, each 2 bytes
      0x80, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x40,
      // row 1
      0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80};
  EXPECT_EQ(b, want);
}

TEST(ScreenTest, CaptureCornersInEitherOrder) {
  const Screen s = Pattern();
  EXPECT_EQ(s.Capture(40, 30, 3, 7), s.Capture(3, 7, 40, 30));
}

TEST(ScreenTest, PutReplaceAtAnyAlignmentCopiesThePixels) {
  const Screen src = Pattern();
  const ImageBlock b = src.Capture(5, 3, 5 + 112, 3 + 48);
  for (int x : {0, 3, 8, 13, 500}) {
    Screen dst;
    dst.Clear(9);
    dst.Put(x, 100, b, PutMode::Replace);
    for (int v = 0; v < 49; ++v)
      for (int u = 0; u < 113; ++u)
        ASSERT_EQ(dst.Point(x + u, 100 + v), src.Point(5 + u, 3 + v)) << "x " << x << " u " << u << " v " << v;
    // Just around the block nothing changed.
    EXPECT_EQ(dst.Point(x + 113, 100), x + 113 < kScreenWidth ? 9 : -1);
    EXPECT_EQ(dst.Point(x, 99), 9);
    EXPECT_EQ(dst.Point(x, 149), 9);
    if (x > 0) {
      EXPECT_EQ(dst.Point(x - 1, 100), 9);
    }
  }
}

TEST(ScreenTest, PutModesCombineColourBits) {
  struct Case {
    PutMode mode;
    int under, image, result;
  };
  const Case cases[] = {
      {PutMode::Replace, 0b1100, 0b1010, 0b1010},
      {PutMode::And, 0b1100, 0b1010, 0b1000},
      {PutMode::Or, 0b1100, 0b1010, 0b1110},
      {PutMode::And, 0b1111, 0b0000, 0b0000},
      {PutMode::Or, 0b0000, 0b0101, 0b0101},
  };
  for (const Case& c : cases) {
    Screen img;
    img.FillBox(0, 0, 10, 2, c.image);
    const ImageBlock b = img.Capture(0, 0, 10, 2);
    Screen s;
    s.Clear(c.under);
    s.Put(3, 1, b, c.mode);
    EXPECT_EQ(s.Point(3, 1), c.result) << int(c.mode) << " " << c.under << " " << c.image;
    EXPECT_EQ(s.Point(13, 3), c.result);
    EXPECT_EQ(s.Point(14, 3), c.under) << "the padding bits of the last byte are not drawn";
    EXPECT_EQ(s.Point(2, 1), c.under);
  }
}

TEST(ScreenTest, PutOffTheEdgesDrawsOnlyTheVisiblePart) {
  const Screen src = Pattern();
  const ImageBlock b = src.Capture(0, 0, 30, 20);
  Screen s;
  s.Put(-7, -5, b, PutMode::Replace);
  EXPECT_EQ(s.Point(0, 0), src.Point(7, 5));
  EXPECT_EQ(s.Point(23, 15), src.Point(30, 20));
  EXPECT_EQ(s.Point(24, 15), 0);
  Screen r;
  r.Put(630, 470, b, PutMode::Or);
  EXPECT_EQ(r.Point(639, 479), src.Point(9, 9));
  EXPECT_EQ(r.Point(630, 470), src.Point(0, 0));
}

TEST(ScreenTest, TruncatedOrEmptyBlocksDrawNothing) {
  const Screen src = Pattern();
  ImageBlock b = src.Capture(0, 0, 15, 15);
  b.pop_back();
  Screen s;
  const auto before = Pixels(s);
  s.Put(0, 0, b, PutMode::Replace);
  s.Put(0, 0, ImageBlock{}, PutMode::Replace);
  s.Put(0, 0, ImageBlock{0xFF, 0xFF, 0xFF, 0xFF}, PutMode::Replace);
  EXPECT_EQ(Pixels(s), before);
}

TEST(ScreenTest, CaptureIsCutAtTheScreenEdges) {
  const Screen s = Pattern();
  const ImageBlock b = s.Capture(630, 475, 700, 500);
  ASSERT_EQ(b.size(), ImageBlockSize(10, 5));
  EXPECT_EQ(b[0], 10);
  EXPECT_EQ(b[2], 5);
  EXPECT_EQ(s.Capture(-100, -100, -1, -1).size(), 4u);
  EXPECT_EQ(s.Capture(INT_MIN, INT_MIN, INT_MAX, INT_MAX), s.Capture(0, 0, 639, 479));
}

// Every box, clipped or not, byte-aligned or not, fills exactly the pixels
// that plotting them one by one fills.
TEST(ScreenTest, FillBoxMatchesPlottingEachPixel) {
  struct Case {
    int x1, y1, x2, y2;
  } cases[] = {{0, 0, 639, 479}, {0, 10, 639, 12},  {-5, -5, 700, 3},  {3, 7, 3, 7},   {8, 0, 15, 0},
               {9, 2, 14, 40},   {7, 1, 8, 1},      {1, 100, 638, 101}, {16, 5, 631, 9}, {600, 470, 900, 900}};
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // Every run of whole bytes inside a row, from none to 78.
  for (int n = 0; n <= 78; ++n) all.push_back({3, n % 5, 8 * (n + 1) + 4, n % 5 + 2});
  int colour = 0;
  for (const Case& c : all) {
    colour = (colour + 7) % 16;
    Screen filled, plotted;
    for (size_t p = 0; p < 4; ++p)
      for (size_t i = 0; i < filled.planes[p].size(); ++i) filled.planes[p][i] = plotted.planes[p][i] = uint8_t(i * 37 + p);
    filled.FillBox(c.x1, c.y1, c.x2, c.y2, colour);
    for (int y = std::max(0, c.y1); y <= std::min(479, c.y2); ++y)
      for (int x = std::max(0, c.x1); x <= std::min(639, c.x2); ++x) plotted.Plot(x, y, colour);
    EXPECT_TRUE(filled.planes == plotted.planes) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST(ScreenTest, FillBoxAndBoxAreInclusive) {
  Screen s;
  s.FillBox(12, 4, 3, 1, 5);  // corners in any order
  EXPECT_EQ(PixelsOf(s, 5, 0, 0, 20, 10).size(), 10u * 4);
  EXPECT_EQ(s.Point(3, 1), 5);
  EXPECT_EQ(s.Point(12, 4), 5);
  EXPECT_EQ(s.Point(13, 4), 0);
  Screen o;
  o.Box(2, 2, 17, 17, 7);  // a 16 x 16 cell is (x, y) plus (15, 15)
  EXPECT_EQ(PixelsOf(o, 7, 0, 0, 20, 20).size(), 60u);
  EXPECT_EQ(o.Point(9, 9), 0);
}

TEST(ScreenTest, LinesReachBothEnds) {
  Screen s;
  s.Line(6, 2, 0, 0, 3);  // each pixel at the nearest point of the exact line
  EXPECT_EQ(PixelsOf(s, 3, 0, 0, 10, 10),
            (std::vector<std::string>{"0,0", "1,0", "2,1", "3,1", "4,1", "5,2", "6,2"}));
  Screen t;
  t.Line(5, 9, 5, 2, 4);
  EXPECT_EQ(PixelsOf(t, 4, 0, 0, 10, 10).size(), 8u);
}

TEST(ScreenTest, FarAwayLinesDrawOnlyTheirVisiblePart) {
  Screen s;
  // A line through the whole screen from far outside: a diagonal through
  // (0,0) and (479,479), then (639,0) to (0,639) style slopes.
  s.Line(-1000000, -1000000, 1000000, 1000000, 9);
  for (int i = 0; i < kScreenHeight; ++i) ASSERT_EQ(s.Point(i, i), 9) << i;
  EXPECT_EQ(PixelsOf(s, 9, 0, 0, 639, 479).size(), 480u);
  Screen h;
  h.Line(INT_MIN, 10, INT_MAX, 11, 2);
  EXPECT_EQ(PixelsOf(h, 2, 0, 0, 639, 479).size(), 640u);
  Screen none;
  none.Line(INT_MIN, INT_MIN, INT_MAX, INT_MIN, 2);
  none.Line(INT_MIN, INT_MAX, INT_MIN, INT_MIN, 2);
  none.Line(-5000, 900, 9000, 700000, 2);
  EXPECT_TRUE(PixelsOf(none, 2, 0, 0, 639, 479).empty());
}

TEST(ScreenTest, AnythingOffTheScreenWritesNothing) {
  Screen s = Pattern();
  const auto before = Pixels(s);
  // Each value is off the screen on either axis (a block of 41 at -42 ends at -2).
  const int far[] = {INT_MIN, -100000, -42, 647, 700, 100000, INT_MAX};
  for (int a : far)
    for (int b : far) {
      s.Plot(a, b, 15);
      s.Plot(b, a, 15);
      s.FillBox(a, b, a, b, 15);
      s.Put(a, b, s.Capture(0, 0, 40, 40), PutMode::Replace);
      s.MoveTo(a, b);
      EXPECT_TRUE(s.Draw("C15U15R15D15L15BM+1,-1"));
    }
  s.FillBox(-10, 500, 700, 900, 15);
  s.ScrollCells(100, 40, 200, 90, 3, true, 15);
  EXPECT_EQ(Pixels(s), before);
}

TEST(ScreenTest, TurtleDrawsTheRaisedCellFrame) {
  // The frame of a 16 x 16 cell from its bottom-left corner: light top and
  // left edges, dark bottom and right edges.
  Screen s;
  s.Clear(7);
  s.MoveTo(100, 215);
  ASSERT_TRUE(s.Draw("C15U15R15C0D15L14"));
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(s.Point(100, 200 + i), 15) << i;       // left edge
    EXPECT_EQ(s.Point(100 + i, 200), i == 15 ? 0 : 15) << i;  // top edge, corner redrawn dark
    EXPECT_EQ(s.Point(115, 200 + i), 0) << i;        // right edge
  }
  for (int i = 1; i < 16; ++i) EXPECT_EQ(s.Point(100 + i, 215), 0) << i;  // bottom edge, L14 ends at x 101
  EXPECT_EQ(s.Point(100, 215), 15);
  EXPECT_EQ(s.Point(107, 207), 7);
  EXPECT_EQ(s.GraphicsX(), 101);
  EXPECT_EQ(s.GraphicsY(), 215);
}

TEST(ScreenTest, TurtleMovesWithSignedOffsetsWithoutDrawing) {
  Screen s;
  s.MoveTo(50, 60);
  ASSERT_TRUE(s.Draw("BM+1,-1"));
  EXPECT_EQ(s.GraphicsX(), 51);
  EXPECT_EQ(s.GraphicsY(), 59);
  ASSERT_TRUE(s.Draw("BM-3,+4"));
  EXPECT_EQ(s.GraphicsX(), 48);
  EXPECT_EQ(s.GraphicsY(), 63);
  ASSERT_TRUE(s.Draw("BM10,20"));  // without a sign: absolute
  EXPECT_EQ(s.GraphicsX(), 10);
  EXPECT_EQ(s.GraphicsY(), 20);
  EXPECT_TRUE(PixelsOf(s, 15, 0, 0, 639, 479).empty());
  // The frame inside the frame, as the map editor draws its cursor.
  ASSERT_TRUE(s.Draw("C4R2BM+1,+1D2"));
  EXPECT_EQ(PixelsOf(s, 4, 0, 0, 40, 40), (std::vector<std::string>{"10,20", "11,20", "12,20", "13,21", "13,22", "13,23"}));
}

TEST(ScreenTest, MalformedTurtleStringsStopWhereTheyGoWrong) {
  const char* bad[] = {"X", "C", "BM", "BM+1", "BM+1,", "BMx,1", "C3R2Q"};
  for (const char* t : bad) {
    Screen s;
    s.MoveTo(5, 5);
    EXPECT_FALSE(s.Draw(t)) << t;
  }
  Screen s;
  s.MoveTo(5, 5);
  EXPECT_FALSE(s.Draw("C3R2Q"));
  EXPECT_EQ(s.Point(7, 5), 3) << "what came before the fault is drawn";
}

TEST(ScreenTest, ScrollUpMovesTextRowsAndFillsTheFreedRows) {
  Screen s = Pattern();
  const Screen before = s;
  // Window columns 2-5, text rows 3-8, up by 2, fill colour 6.
  s.ScrollCells(2, 3, 5, 8, 2, true, 6);
  for (int y = 48; y < 9 * 16; ++y)
    for (int x = 16; x < 48; ++x) {
      const int want = y < 7 * 16 ? before.Point(x, y + 32) : 6;
      ASSERT_EQ(s.Point(x, y), want) << x << "," << y;
    }
  // Outside the window nothing moved.
  EXPECT_EQ(s.Point(15, 60), before.Point(15, 60));
  EXPECT_EQ(s.Point(48, 60), before.Point(48, 60));
  EXPECT_EQ(s.Point(20, 47), before.Point(20, 47));
  EXPECT_EQ(s.Point(20, 144), before.Point(20, 144));
}

TEST(ScreenTest, ScrollDownAndClear) {
  Screen s = Pattern();
  const Screen before = s;
  s.ScrollCells(0, 0, 79, 29, 1, false, 1);
  EXPECT_EQ(s.Point(0, 15), 1);
  EXPECT_EQ(s.Point(3, 16), before.Point(3, 0));
  EXPECT_EQ(s.Point(639, 479), before.Point(639, 463));
  // Zero lines, or more than the window holds, clears the window.
  for (int lines : {0, 6, 99}) {
    Screen c = Pattern();
    c.ScrollCells(10, 10, 12, 15, lines, true, 4);
    EXPECT_EQ(PixelsOf(c, 4, 80, 160, 103, 255).size(), 24u * 96) << lines;
    EXPECT_EQ(c.Point(104, 160), before.Point(104, 160));
  }
}

}  // namespace
}  // namespace vex
