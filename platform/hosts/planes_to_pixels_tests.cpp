#include "platform/hosts/planes_to_pixels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vex {
namespace {

constexpr size_t kPixels = size_t(kScreenWidth) * kScreenHeight;

Screen RandomPlanes(std::mt19937& rng) {
  Screen s;
  for (auto& plane : s.planes)
    for (auto& b : plane) b = uint8_t(rng());
  return s;
}

Palette16 RandomPalette(std::mt19937& rng) {
  std::uniform_int_distribution<int> level(0, 63);
  Palette16 p;
  for (Rgb6& c : p) c = {uint8_t(level(rng)), uint8_t(level(rng)), uint8_t(level(rng))};
  return p;
}

// Every 0-63 level of every component appears in one of the four palettes
// that start at 0, 16, 32 and 48, so the scaling of each level is checked.
Palette16 LevelsPalette(int first) {
  Palette16 p;
  for (int i = 0; i < 16; ++i) {
    const int v = (first + i) % 64;
    p[size_t(i)] = {uint8_t(v), uint8_t((v + 21) % 64), uint8_t((v + 42) % 64)};
  }
  return p;
}

ChangedRows RandomRows(std::mt19937& rng) {
  ChangedRows rows;
  for (int y = 0; y < kScreenHeight; ++y) rows[size_t(y)] = (rng() & 3) == 0;
  rows[0] = rows[kScreenHeight - 1] = true;  // the ends, where an overrun would show
  return rows;
}

class PixelsPaths : public testing::TestWithParam<PixelsPath> {};

// Each path gives the portable path's pixels for the rows asked, and leaves
// the other rows as they were.
TEST_P(PixelsPaths, MatchThePortablePathOnTheRowsAskedOnly) {
  if (!PixelsPathAvailable(GetParam())) GTEST_SKIP() << "this machine or build lacks the path";
  std::mt19937 rng(23);
  for (int round = 0; round < 8; ++round) {
    const Screen s = RandomPlanes(rng);
    const Palette16 palette = round < 4 ? LevelsPalette(round * 16) : RandomPalette(rng);
    const ChangedRows rows = RandomRows(rng);
    std::vector<uint32_t> want(kPixels), got(kPixels);
    for (size_t i = 0; i < kPixels; ++i) want[i] = got[i] = uint32_t(rng());
    PlanesRowsToPixelsVia(PixelsPath::Portable, s, palette, rows, want.data());
    PlanesRowsToPixelsVia(GetParam(), s, palette, rows, got.data());
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const size_t i = size_t(y) * kScreenWidth + size_t(x);
        ASSERT_EQ(got[i], want[i]) << "round " << round << " x " << x << " y " << y
                                   << (rows[size_t(y)] ? "" : " (untouched row)");
      }
  }
}

// The colour each index names, pixel by pixel, against the planes read
// back one pixel at a time: catches a path whose bit order or plane order
// is wrong in the same way as the portable one.
TEST_P(PixelsPaths, EachPixelIsItsIndexThroughThePalette) {
  if (!PixelsPathAvailable(GetParam())) GTEST_SKIP() << "this machine or build lacks the path";
  std::mt19937 rng(5);
  const Screen s = RandomPlanes(rng);
  const Palette16 palette = LevelsPalette(0);
  std::vector<uint32_t> got(kPixels);
  PlanesRowsToPixelsVia(GetParam(), s, palette, ChangedRows().set(), got.data());
  auto scaled = [](uint8_t v) { return uint32_t((v * 255 + 31) / 63); };
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const Rgb6& c = palette[size_t(s.Point(x, y))];
      const uint32_t want = 0xFF000000u | scaled(c.r) << 16 | scaled(c.g) << 8 | scaled(c.b);
      ASSERT_EQ(got[size_t(y) * kScreenWidth + size_t(x)], want) << "x " << x << " y " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, PixelsPaths, testing::Values(PixelsPath::Portable, PixelsPath::Avx2),
                         [](const testing::TestParamInfo<PixelsPath>& info) {
                           return std::string(info.param == PixelsPath::Avx2 ? "Avx2" : "Portable");
                         });

}  // namespace
}  // namespace vex
