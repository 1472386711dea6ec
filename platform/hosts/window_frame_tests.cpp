// Putting frames on the window: the fit, the changed rows and the scaled
// copy of only those rows.

#include "platform/hosts/window_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/hosts/pointer_cursor.h"

namespace vex {
namespace {

TEST(FitFrame, LargestWholeScaleCentred) {
  struct Case { int w, h, scale, left, top; };
  // 1279 is one pixel short of the double width, so the scale drops to 1 and the left border is
  // (1279 - 640) / 2 = 319. The 600 x 400 window is smaller than the screen and must not get
  // negative borders.
  const Case cases[] = {
      {640, 480, 1, 0, 0},     {1280, 960, 2, 0, 0},   {1279, 960, 1, 319, 240},
      {1920, 1080, 2, 320, 60}, {600, 400, 1, 0, 0},    {2000, 1500, 3, 40, 30},
  };
  for (const Case& c : cases) {
    const FrameFit f = FitFrame(c.w, c.h);
    EXPECT_EQ(f.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_EQ(f.left, c.left) << c.w << "x" << c.h;
    EXPECT_EQ(f.top, c.top) << c.w << "x" << c.h;
  }
}

TEST(FitFrame, WindowPixelsBecomeScreenPixelsInsideTheBorders) {
  const FrameFit f = FitFrame(1920, 1080);  // scale 2 at 320, 60
  struct Case { int x, y, sx, sy; };
  // 320 and 321 share screen column 0, and 322 begins column 1. The window's corners lie in the
  // borders and are pulled to the screen's corners: 1919 would give column 799 and becomes 639.
  const Case cases[] = {{320, 60, 0, 0}, {321, 61, 0, 0}, {322, 62, 1, 1}, {0, 0, 0, 0}, {1919, 1079, 639, 479}};
  for (const Case& c : cases) {
    int x = c.x, y = c.y;
    WindowToScreen(f, x, y);
    EXPECT_EQ(x, c.sx) << c.x;
    EXPECT_EQ(y, c.sy) << c.y;
  }
}

TEST(ChangedRows, OnlyTheRowsWhosePlaneBytesDiffer) {
  auto a = std::make_unique<Screen>();
  // Starts as a copy, so the first comparison must find no row at all.
  auto b = std::make_unique<Screen>(*a);
  EXPECT_TRUE(ChangedPlaneRows(*a, *b).none());
  b->planes[3][479 * 80 + 79] ^= 1;  // last byte of the last row, last plane
  b->planes[0][10 * 80] ^= 0x80;
  const ChangedRows rows = ChangedPlaneRows(*a, *b);
  EXPECT_EQ(rows.count(), 2u);
  EXPECT_TRUE(rows[10] && rows[479]);
}

TEST(ChangedRows, PixelRowsAreComparedAndTaken) {
  std::vector<uint32_t> shown(640 * 480, 1), next(shown);
  // The last pixel of row 5, to show that a row is compared over its full width.
  next[5 * 640 + 639] = 2;
  const ChangedRows rows = TakeChangedPixelRows(next.data(), shown.data());
  EXPECT_EQ(rows.count(), 1u);
  EXPECT_TRUE(rows[5]);
  // The changed row has been copied, so both frames are equal again.
  EXPECT_EQ(shown, next);
}

// Lets a unique_ptr free the surface, also when an ASSERT leaves the test early.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Copies just the bytes one pixel has, so it reads 16-bit and 32-bit surfaces alike. On a
// little-endian machine they land in the low end of the result.
Uint32 PixelAt(SDL_Surface* s, int x, int y) {
  Uint32 v = 0;
  std::memcpy(&v, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
              s->format->BytesPerPixel);
  return v;
}

// Rows 3-4 and 9 changed, at scale 2 in a window with borders: those rows
// and nothing else are written, doubled both ways, in two rectangles.
TEST(CopyRowsToSurface, WritesOnlyTheChangedRowsScaled) {
  std::vector<uint32_t> frame(640 * 480);
  // Each pixel carries its own index as its colour, so a pixel taken from the wrong place shows up
  // as a wrong value.
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = 0xFF000000u | uint32_t(i);
  ChangedRows rows;
  rows.set(3).set(4).set(9);
  const FrameFit fit = FitFrame(1300, 1000);  // scale 2 at 10, 20
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 1300, 1000, 32, SDL_PIXELFORMAT_RGB888));
  ASSERT_TRUE(s);
  // A colour to recognise what was left alone, both unchanged rows and borders.
  SDL_FillRect(s.get(), nullptr, 0x123456);
  std::vector<SDL_Rect> rects;
  CopyRowsToSurface(frame.data(), rows, fit, s.get(), rects);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].x, 10); EXPECT_EQ(rects[0].y, 26); EXPECT_EQ(rects[0].w, 1280); EXPECT_EQ(rects[0].h, 4);
  EXPECT_EQ(rects[1].y, 38); EXPECT_EQ(rects[1].h, 2);
  // The surface's top byte carries no colour, so it is left out of the comparison.
  const Uint32 rgb = 0xFFFFFF;
  EXPECT_EQ(PixelAt(s.get(), 10, 26) & rgb, frame[3 * 640] & rgb);
  // The second line and second column of the doubling: (13 - 10) / 2 is column 1 and (27 - 20) / 2
  // is row 3.
  EXPECT_EQ(PixelAt(s.get(), 13, 27) & rgb, frame[3 * 640 + 1] & rgb);
  // The far corner of the last changed row: (1289 - 10) / 2 is 639 and (39 - 20) / 2 is 9.
  EXPECT_EQ(PixelAt(s.get(), 1289, 39) & rgb, frame[9 * 640 + 639] & rgb);
  EXPECT_EQ(PixelAt(s.get(), 10, 25), 0x123456u) << "row 2 did not change";
  EXPECT_EQ(PixelAt(s.get(), 10, 30), 0x123456u) << "row 5 did not change";
  EXPECT_EQ(PixelAt(s.get(), 9, 26), 0x123456u) << "the border stays";
}

TEST(CopyRowsToSurface, ConvertsToASixteenBitSurface) {
  std::vector<uint32_t> frame(640 * 480, 0xFFFF0000u);  // red
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 16, SDL_PIXELFORMAT_RGB565));
  ASSERT_TRUE(s);
  std::vector<SDL_Rect> rects;
  // With every row set there is a single run, and so one rectangle for the whole screen.
  CopyRowsToSurface(frame.data(), ChangedRows().set(), FitFrame(640, 480), s.get(), rects);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].h, 480);
  // Full red in 5-6-5 is the top five bits and nothing else.
  EXPECT_EQ(PixelAt(s.get(), 639, 479), 0xF800u);
}

TEST(PointerCursor, TheArrowIsOutlinedFilledAndScaled) {
  SurfacePtr s(MakeArrowSurface(2));
  ASSERT_TRUE(s);
  // At scale 2 the arrow's 7 x 11 cells become 14 x 22 pixels.
  EXPECT_EQ(s->w, 14);
  EXPECT_EQ(s->h, 22);
  EXPECT_EQ(PixelAt(s.get(), 0, 0), 0xFF000000u);   // the tip, the hot spot
  EXPECT_EQ(PixelAt(s.get(), 1, 1), 0xFF000000u);
  EXPECT_EQ(PixelAt(s.get(), 2, 4), 0xFFFFFFFFu);   // inside, row 2 column 1
  EXPECT_EQ(PixelAt(s.get(), 13, 0), 0u);           // beside the tip: transparent
}

}  // namespace
}  // namespace vex
