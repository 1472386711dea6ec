#include "hangul/screen_swap.h"

#include <gtest/gtest.h>

#include <fstream>

#include "hangul/fake_clock_host.h"
#include "hangul/text/johab.h"

namespace vex {
namespace {
namespace fs = std::filesystem;
using SwapTest = test::LibraryTest;

TEST_F(SwapTest, NestedSavesAndRestores) {
  Paint(1);
  auto first = screen().planes;
  ASSERT_EQ(ScreenSwap(*han_, SwapOp::Save), 0);
  EXPECT_EQ(han_->swap_depth, 1);
  Paint(2);
  auto second = screen().planes;
  ASSERT_EQ(ScreenSwap(*han_, SwapOp::Save), 0);
  EXPECT_EQ(han_->swap_depth, 2);
  EXPECT_EQ(HostNames(), (std::set<std::string>{"SWAP11.$$$", "SWAP21.$$$", "SWAP31.$$$", "SWAP41.$$$",
                                                "SWAP12.$$$", "SWAP22.$$$", "SWAP32.$$$", "SWAP42.$$$"}));

  Paint(3);
  ASSERT_EQ(ScreenSwap(*han_, SwapOp::Restore), 0);
  EXPECT_EQ(screen().planes, second);
  EXPECT_EQ(han_->swap_depth, 1);
  ASSERT_EQ(ScreenSwap(*han_, SwapOp::Restore), 0);
  EXPECT_EQ(screen().planes, first);
  EXPECT_EQ(han_->swap_depth, 0);
  EXPECT_EQ(HostNames().size(), 8u);  // restore keeps its files
}

TEST_F(SwapTest, SwapFileIsAMemoryImageOfOnePlane) {
  Paint(4);
  ASSERT_EQ(ScreenSwap(*han_, SwapOp::Save), 0);
  std::ifstream in(dir_ / "SWAP31.$$$", std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_EQ(bytes.size(), 7u + kPlaneBytes);
  EXPECT_EQ(uint8_t(bytes[0]), 0xFD);
  EXPECT_EQ(uint8_t(bytes[5]) | (uint8_t(bytes[6]) << 8), kPlaneBytes);
  EXPECT_TRUE(std::equal(screen().planes[2].begin(), screen().planes[2].end(), bytes.begin() + 7,
                         [](uint8_t a, char b) { return a == uint8_t(b); }));
}

TEST_F(SwapTest, ConverterUsesFixedNames) {
  HanLib conv(*platform_, Program::Converter);
  Paint(1);
  ASSERT_EQ(ScreenSwap(conv, SwapOp::Save), 0);
  Paint(2);
  auto inner = screen().planes;
  ASSERT_EQ(ScreenSwap(conv, SwapOp::Save), 0);  // overwrites the outer save
  EXPECT_EQ(HostNames(), (std::set<std::string>{"SWAP1.$$$", "SWAP2.$$$", "SWAP3.$$$", "SWAP4.$$$"}));
  Paint(3);
  ASSERT_EQ(ScreenSwap(conv, SwapOp::Restore), 0);
  EXPECT_EQ(screen().planes, inner);
}

TEST_F(SwapTest, RestoreWithoutSaveKeepsScreenAndDepth) {
  Paint(5);
  auto shown = screen().planes;
  EXPECT_EQ(ScreenSwap(*han_, SwapOp::Restore), dos_error::kFileNotFound);
  EXPECT_EQ(screen().planes, shown);
  EXPECT_EQ(han_->swap_depth, 0);
  // The next save is at depth 1 as usual.
  ASSERT_EQ(ScreenSwap(*han_, SwapOp::Save), 0);
  EXPECT_TRUE(fs::exists(dir_ / "SWAP11.$$$"));
  EXPECT_EQ(ScreenSwap(*han_, SwapOp(7)), 0);  // unknown operations do nothing
  EXPECT_EQ(han_->swap_depth, 1);
}

TEST_F(SwapTest, FailedSaveNeverRestoresAnOlderScreen) {
  Paint(1);
  ASSERT_EQ(ScreenSwap(*han_, SwapOp::Save), 0);
  ASSERT_EQ(ScreenSwap(*han_, SwapOp::Restore), 0);
  Paint(2);
  platform_->dos.faults.fail_write_at = 3;
  EXPECT_EQ(ScreenSwap(*han_, SwapOp::Save), dos_error::kDiskFull);
  Paint(3);  // the dialog draws
  auto dialog = screen().planes;
  EXPECT_NE(ScreenSwap(*han_, SwapOp::Restore), 0);
  EXPECT_EQ(screen().planes, dialog);  // not the stale screen of seed 1
  EXPECT_EQ(han_->swap_depth, 0);
}

// The palettes of one fade, step by step: every entry at s percent of the
// saved colour, rounded down.
std::vector<Palette16> FadeSteps(const PaletteCopy& copy, bool in) {
  std::vector<Palette16> out;
  for (int k = 0; k <= 100; ++k) {
    int s = in ? k : 100 - k;
    Palette16 p;
    for (size_t i = 0; i < 16; ++i)
      p[i] = Rgb6{uint8_t(copy[i].r * s / 100), uint8_t(copy[i].g * s / 100), uint8_t(copy[i].b * s / 100)};
    out.push_back(p);
  }
  return out;
}

// Every step was shown, in order (the host may be shown a step more than once).
bool ShownInOrder(const std::vector<Palette16>& presented, const std::vector<Palette16>& steps) {
  size_t k = 0;
  for (const auto& p : presented)
    if (k < steps.size() && p == steps[k]) ++k;
  return k == steps.size();
}

TEST_F(SwapTest, FadeOutAndInRoundDownAndEndOnTheSavedPalette) {
  Palette16 start = StandardPalette();
  start[3] = {63, 1, 50};
  screen().palette = start;
  PaletteCopy copy{};
  PaletteFade(*han_, Fade::SaveAndBlank, copy);
  EXPECT_EQ(copy, start);
  EXPECT_EQ(screen().palette[0], start[0]);
  for (int i = 1; i < 16; ++i) EXPECT_EQ(screen().palette[size_t(i)], Rgb6{}) << i;

  auto fade_in = FadeSteps(copy, true);
  EXPECT_EQ(fade_in[50][3], (Rgb6{31, 0, 25}));  // the rounding the steps must show
  EXPECT_EQ(fade_in[99][3], (Rgb6{62, 0, 49}));
  host_.presented.clear();
  uint64_t before = host_.now_ms;
  PaletteFade(*han_, Fade::In, copy);
  EXPECT_TRUE(ShownInOrder(host_.presented, fade_in));
  EXPECT_EQ(screen().palette, start);
  // Paced so it can be seen, but short.
  EXPECT_GE(host_.now_ms - before, 101u);
  EXPECT_LE(host_.now_ms - before, 1000u);

  host_.presented.clear();
  PaletteFade(*han_, Fade::Out, copy);
  EXPECT_TRUE(ShownInOrder(host_.presented, FadeSteps(copy, false)));
  for (const auto& c : screen().palette) EXPECT_EQ(c, Rgb6{});
  PaletteFade(*han_, Fade::In, copy);
  EXPECT_EQ(screen().palette, start);

  host_.presented.clear();
  PaletteFade(*han_, Fade(3), copy);
  EXPECT_EQ(screen().palette, start);
}

TEST_F(SwapTest, DacArgumentOrderIsGreenBlueRed) {
  SetDac(*han_, 5, 10, 20, 30);
  EXPECT_EQ(screen().palette[5], (Rgb6{30, 10, 20}));
  int g = -1, b = -1, r = -1;
  GetDac(*han_, 5, g, b, r);
  EXPECT_EQ(g, 10);
  EXPECT_EQ(b, 20);
  EXPECT_EQ(r, 30);
  SetDac(*han_, 6, 70, -4, 63);  // values stay in the DAC's range
  EXPECT_EQ(screen().palette[6], (Rgb6{63, 63, 0}));
  Palette16 before = screen().palette;
  SetDac(*han_, 16, 1, 1, 1);
  SetDac(*han_, -1, 1, 1, 1);
  EXPECT_EQ(screen().palette, before);
}

}  // namespace
}  // namespace vex
