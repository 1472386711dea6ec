/*
 * Checks sheet export and import by sending sheets through real PNG bytes and comparing what
 * returns. The pictures come from SheetPng, from EncodeIndexedPng or straight from libpng, pass
 * through DecodePng, and in one test are repainted before the import. Random sheets use fixed
 * seeds, so a failure repeats. The last test feeds DecodePng broken bytes.
 */
#include "interop/sheet_png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <random>

#include "interop/colour_scale.h"

namespace vex {
namespace {

IconSheet RandomSheet(unsigned seed) {
  std::mt19937 random(seed);
  IconSheet sheet;
  for (auto& p : sheet.pixels) p = uint8_t(random() % 16);
  return sheet;
}

// A failed decode is recorded and gives an empty 0 x 0 picture, so the calling test goes on and
// SheetFromPng refuses the size.
PngPicture Decoded(const std::vector<uint8_t>& png) {
  std::string error;
  auto picture = DecodePng(png, error);
  EXPECT_TRUE(picture) << error;
  return picture.value_or(PngPicture{});
}

// A palette with two equal entries still brings every index back, and the
// file of the sheet is the same bytes after the trip.
TEST(SheetPng, ExportThenImportIsByteIdentical) {
  Palette16 doubled = StandardPalette();
  // Colour alone would bring a 9 back as the first equal entry, so this palette passes only if the
  // PNG's indexes are used.
  doubled[9] = doubled[1];
  for (const Palette16& palette : {StandardPalette(), doubled}) {
    IconSheet sheet = RandomSheet(7);
    PngPicture picture = Decoded(SheetPng(sheet, palette));
    EXPECT_EQ(picture.width, 112);
    EXPECT_EQ(picture.height, 48);
    // The sheet itself gives the margins, since the 112 x 48 picture has none of its random margin
    // pixels.
    SheetImport back = SheetFromPng(picture, palette, false, sheet);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(EncodeIconFile(back.sheet), EncodeIconFile(sheet));
  }
}

// A PNG that libpng writes from plain RGB, grey or RGBA pixels (as other
// programs do) reads by colour.
TEST(SheetPng, PicturesOfOtherProgramsImportByColour) {
  const Palette16 palette = StandardPalette();
  IconSheet expected = RandomSheet(3);
  // The import below takes its margins from a blank sheet, so the expected ones are cleared, the
  // corner (112, 48) included.
  for (int y = 0; y < 48; ++y) expected.Set(112, y, 0);
  for (int x = 0; x <= 112; ++x) expected.Set(x, 48, 0);
  struct Case {
    png_uint_32 format;
    int channels;
  };
  for (Case c : {Case{PNG_FORMAT_RGB, 3}, Case{PNG_FORMAT_RGBA, 4}, Case{PNG_FORMAT_GRAY, 1}}) {
    SCOPED_TRACE(c.channels);
    IconSheet sheet = expected;
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 112; ++x) {
        // A grey pixel stores one channel, so this case draws with colours 8 and 15 alone, whose
        // three channels are equal.
        if (c.format == PNG_FORMAT_GRAY) sheet.Set(x, y, (x + y) % 2 ? 15 : 8);
        Rgb8 rgb = To8Bit(palette[size_t(sheet.At(x, y))]);
        if (c.format == PNG_FORMAT_GRAY)
          pixels.push_back(rgb[0]);
        else
          pixels.insert(pixels.end(), rgb.begin(), rgb.end());
        if (c.channels == 4) pixels.push_back(255);
      }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 112;
    image.height = 48;
    image.format = c.format;
    png_alloc_size_t size = 0;
    // The first call, without a buffer, only reports the size needed; the second writes the file.
    ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
    std::vector<uint8_t> png(size);
    ASSERT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr));
    SheetImport back = SheetFromPng(Decoded(png), palette, false, IconSheet{});
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.sheet, sheet);
  }
}

TEST(SheetPng, ForeignColoursAreRefusedWithTheirPixelOrRemapped) {
  const Palette16 palette = StandardPalette();
  IconSheet sheet;
  PngPicture picture = Decoded(SheetPng(sheet, palette));
  // Without indexes each pixel is looked up by colour, as in a PNG with no palette.
  picture.indexes.clear();
  auto paint = [&](int x, int y, Rgb8 c) {
    for (int k = 0; k < 3; ++k) picture.rgba[size_t(y * 112 + x) * 4 + size_t(k)] = c[size_t(k)];
  };
  paint(5, 7, {250, 10, 10});  // nearer to colour 4's (170, 0, 0) than to 12's (255, 85, 85)
  paint(6, 7, {0, 0, 160});    // near colour 1
  // Pixels are read row by row and the first bad one stops the import, so the error names (5, 7)
  // and not (6, 7).
  SheetImport refused = SheetFromPng(picture, palette, false, sheet);
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.error.find("pixel (5, 7)"), std::string::npos) << refused.error;
  EXPECT_NE(refused.error.find("#FA0A0A"), std::string::npos) << refused.error;
  SheetImport remapped = SheetFromPng(picture, palette, true, sheet);
  ASSERT_TRUE(remapped.ok());
  EXPECT_EQ(remapped.remapped, 2);
  EXPECT_EQ(remapped.sheet.At(6, 7), 1);
  EXPECT_EQ(remapped.sheet.At(5, 7), 4);
}

TEST(SheetPng, MarginsComeFromTheWholePictureOrTheOldSheet) {
  const Palette16 palette = StandardPalette();
  IconSheet old;
  old.Set(112, 3, 9);
  old.Set(40, 48, 5);
  IconSheet drawn = RandomSheet(11);
  SheetImport kept = SheetFromPng(Decoded(SheetPng(drawn, palette)), palette, false, old);
  ASSERT_TRUE(kept.ok());
  EXPECT_EQ(kept.sheet.At(112, 3), 9);
  EXPECT_EQ(kept.sheet.At(40, 48), 5);
  EXPECT_EQ(kept.sheet.At(111, 47), drawn.At(111, 47));

  // The sheet's pixels already lie as 49 rows of 113, so they serve as the index list unchanged.
  std::vector<uint8_t> whole(drawn.pixels.begin(), drawn.pixels.end());
  PngPicture full = Decoded(EncodeIndexedPng(113, 49, whole, PngPalette(palette)));
  SheetImport taken = SheetFromPng(full, palette, false, old);
  ASSERT_TRUE(taken.ok());
  EXPECT_EQ(taken.sheet, drawn);

  PngPicture wrong = Decoded(EncodeIndexedPng(16, 16, std::vector<uint8_t>(256), PngPalette(palette)));
  EXPECT_NE(SheetFromPng(wrong, palette, false, old).error.find("16 x 16"), std::string::npos);
}

TEST(PngCodec, DamagedFilesAreRefusedInWords) {
  std::vector<uint8_t> png = SheetPng(RandomSheet(1), StandardPalette());
  std::string error;
  EXPECT_FALSE(DecodePng({'G', 'I', 'F', '8', '9', 'a', 0, 0}, error));
  EXPECT_EQ(error, "not a PNG file");
  // 20 bytes end inside the first chunk, IHDR. The last chunk, IEND, takes 12 bytes, so leaving
  // off 13 also damages the chunk before it.
  for (size_t cut : {size_t(20), png.size() / 2, png.size() - 13}) {
    error.clear();
    std::vector<uint8_t> part(png.begin(), png.begin() + long(cut));
    EXPECT_FALSE(DecodePng(part, error)) << cut;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace vex
