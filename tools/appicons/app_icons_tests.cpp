// The desktop icons: pixel-for-pixel enlargement, see-through mask pixels,
// and sources that exist in the data folder.

#include "tools/appicons/app_icons.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace vex {
namespace {

// Icon 1 alternates colours 12 and 1, so neighbouring pixels differ in both directions and a wrong
// scale or a shifted pixel shows up. Icon 2 serves as its mask.
IconSheet Checkered() {
  IconSheet sheet;
  for (int v = 0; v < kIconSize; ++v)
    for (int u = 0; u < kIconSize; ++u) {
      sheet.Set(IconLeft(1) + u, IconTop(1) + v, (u + v) % 2 ? 12 : 1);
      sheet.Set(IconLeft(2) + u, IconTop(2) + v, u < 8 ? 15 : 0);  // mask: left half see-through
    }
  return sheet;
}

TEST(AppIcons, EveryPixelBecomesASquareOfItsColourAtEachSize) {
  const IconSheet sheet = Checkered();
  const Palette16 palette = StandardPalette();
  for (int size : kAppIconSizes) {
    const RgbaImage image = RenderAppIcon(sheet, {"x", "", 1, 0}, size, palette);
    ASSERT_EQ(image.rgba.size(), size_t(size * size * 4));
    const int scale = size / kIconSize;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Dividing before adding makes the whole square share one parity: at size 48, x 3 to 5
        // with y 0 gives 1, which is colour 12.
        const bool red = (x / scale + y / scale) % 2;
        const auto px = image.At(x, y);
        // Colour 12 must come out as 255, 85, 85 and colour 1 as 0, 0, 170, both opaque because
        // the source has mask 0.
        ASSERT_EQ(px, (std::array<uint8_t, 4>{red ? uint8_t(255) : uint8_t(0), red ? uint8_t(85) : uint8_t(0),
                                              red ? uint8_t(85) : uint8_t(170), 255}))
            << size << " at " << x << "," << y;
      }
  }
}

TEST(AppIcons, WhiteMaskPixelsAreSeeThrough) {
  // At size 32 the scale is 2, so mask columns 0 to 7 cover x 0 to 15. The checks sit on both
  // sides of that edge.
  const RgbaImage image = RenderAppIcon(Checkered(), {"x", "", 1, 2}, 32, StandardPalette());
  EXPECT_EQ(image.At(0, 0)[3], 0);
  EXPECT_EQ(image.At(15, 31)[3], 0);
  EXPECT_EQ(image.At(16, 0)[3], 255);
  EXPECT_EQ(image.At(31, 31)[3], 255);
}

TEST(AppIcons, EveryProgramsSheetIsAReadableSheetOfTheDataFolder) {
  for (const auto& source : kAppIcons) {
    std::ifstream in(std::string(VEX_SOURCE_DIR "/data/") + std::string(source.sheet), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(DecodeIconFile(bytes).ok()) << source.sheet;
    // Only the mask may be 0.
    EXPECT_TRUE(source.icon >= 1 && source.icon <= kIconCount && source.mask >= 0 &&
                source.mask <= kIconCount);
  }
}

}  // namespace
}  // namespace vex
