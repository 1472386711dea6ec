/*
 * Feeds built and committed text to ParseSheetText and checks where pixels land, which line an
 * error names and whether the stored default sheet matches its source. The last test reads both
 * files from the data folder under VEX_SOURCE_DIR.
 */
#include "icon_editor/core/sheet_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace vex {
namespace {

std::string Slurp(const std::string& path) {
  // Binary mode keeps the bytes untranslated for the comparison with the encoded sheet. A file
  // that cannot be opened yields an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string Icon(int k, char fill) {
  std::string s = "icon " + std::to_string(k) + " test\n";
  for (int v = 0; v < 16; ++v) s += std::string(16, fill) + "\n";
  return s;
}

TEST(SheetTextTest, PicturesLandInTheirIconsPlaces) {
  std::string text = "# comment\n\n" + Icon(9, 'c');
  // One character replaces one, so the row stays 16 long.
  text.replace(text.find("cccc"), 1, ".");  // (0, 0) of icon 9 is grey
  const SheetText r = ParseSheetText(Icon(1, 'F') + text);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.sheet.At(0, 0), 15);
  EXPECT_EQ(r.sheet.At(15, 15), 15);
  // With seven icons to a row, icon 9 is second in the second row and starts at (16, 16).
  EXPECT_EQ(r.sheet.At(16, 16), 7);
  EXPECT_EQ(r.sheet.At(17, 16), 12);
  EXPECT_EQ(r.sheet.At(31, 31), 12);
  // First pixel of icon 10, which the text leaves out.
  EXPECT_EQ(r.sheet.At(32, 16), 0);
  EXPECT_EQ(r.sheet.At(112, 48), 0);
}

TEST(SheetTextTest, MistakesNameTheirLine) {
  struct Case {
    std::string text;
    const char* error_start;
  } cases[] = {
      {"icon 22\n", "line 1:"},
      {"picture\n", "line 1:"},
      {"icon 1\n" + std::string(16, '0') + "\n", "line 3:"},
      {"icon 2\n" + std::string(15, '0') + "\n", "line 2:"},
      {"icon 3\n" + std::string(15, '0') + "g\n", "line 2:"},
  };
  for (const auto& c : cases) {
    const SheetText r = ParseSheetText(c.text);
    // rfind with position 0 can match at the start alone, which makes this a prefix test.
    EXPECT_EQ(r.error.rfind(c.error_start, 0), 0u) << c.text << " -> " << r.error;
    EXPECT_EQ(r.sheet, IconSheet{});
  }
}

// The committed default sheet must be the one its text source describes.
TEST(SheetTextTest, DefaultSheetMatchesItsSource) {
  const SheetText r = ParseSheetText(Slurp(VEX_SOURCE_DIR "/data/vex-icon.txt"));
  ASSERT_TRUE(r.ok()) << r.error;
  const std::string icn = Slurp(VEX_SOURCE_DIR "/data/vex-icon.icn");
  const auto built = EncodeIconFile(r.sheet);
  EXPECT_EQ(icn, std::string(built.begin(), built.end()))
      << "rebuild data/vex-icon.icn with vex-icongen";
}

}  // namespace
}  // namespace vex
