/*
 * Checks the palette text formats by round trip, by a hand-written GIMP file with mixed separators
 * and colour names, and by broken texts whose error messages must name the cause.
 */
#include "interop/palette_text.h"

#include <gtest/gtest.h>

#include "interop/colour_scale.h"

namespace vex {
namespace {

// Every value 0-63 goes out and comes back as itself, in both formats.
TEST(PaletteText, BothFormatsRoundTripEveryValue) {
  // Four palettes of 16 cover the range: red runs upwards through 0-63 once, and green runs
  // downwards through the same values.
  for (int first = 0; first < 64; first += 16) {
    Palette16 palette{};
    for (int k = 0; k < 16; ++k)
      palette[size_t(k)] = {uint8_t(first + k), uint8_t(63 - first - k), uint8_t((first + 3 * k) % 64)};
    for (const std::string& text : {EncodeGpl(palette, "TEST"), EncodeJascPal(palette)}) {
      EXPECT_TRUE(IsPaletteText(text));
      std::string error;
      auto back = DecodePaletteText(text, error);
      ASSERT_TRUE(back) << error;
      EXPECT_EQ(*back, palette);
    }
  }
  EXPECT_EQ(To8Bit(63), 255);
  EXPECT_EQ(To8Bit(21), 85);
  // (255 + 31) / 63 is 4 in whole numbers, and 4 comes back as (252 + 127) / 255 = 1.
  EXPECT_EQ(To8Bit(1), 4);
}

TEST(PaletteText, ReadsWhatOtherProgramsWrite) {
  std::string gimp = "GIMP Palette\nName: Sixteen\nColumns: 4\n# made elsewhere\n";
  for (int k = 0; k < 16; ++k) gimp += std::to_string(k * 17) + "\t0 255\tUntitled\n";
  std::string error;
  auto palette = DecodePaletteText(gimp, error);
  ASSERT_TRUE(palette) << error;
  EXPECT_EQ((*palette)[15], (Rgb6{63, 0, 63}));
  // Index 1 has red 17, which no 0-63 value scales to exactly: (17 * 63 + 127) / 255 = 4.
  EXPECT_EQ((*palette)[1], (Rgb6{4, 0, 63}));
}

TEST(PaletteText, RefusalsSayWhy) {
  std::string sixteen;
  for (int k = 0; k < 16; ++k) sixteen += "1 2 3\n";
  struct Case {
    std::string text, part;
  };
  const Case cases[] = {
      {"RIFF....PAL data", "neither a GIMP palette nor a JASC-PAL"},
      {"GIMP Palette\n1 2 3\n", "only 1 colours"},
      {"GIMP Palette\n" + sixteen + "4 5 6\n", "line 18: more than 16 colours"},
      {"GIMP Palette\n1 2 256\n", "line 2: not three values 0-255"},
      {"GIMP Palette\n1 2\n", "line 2: not three values"},
      {"JASC-PAL\r\n0100\r\n256\r\n", "256 colours; a palette has 16"},
      {"JASC-PAL\r\n0200\r\n16\r\n", "version"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodePaletteText(c.text, error)) << c.text;
    // Only a part of the message is compared, so the wording around it can change.
    EXPECT_NE(error.find(c.part), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace vex
