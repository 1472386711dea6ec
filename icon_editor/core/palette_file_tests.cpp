/*
 * Checks the palette byte layout, the refusal rules and the name-cutting helper in memory, then a
 * save and reload through a real temporary directory. The refusal test damages copies of one good
 * encoding, so each of those cases differs from a valid file in a single way.
 */
#include "icon_editor/core/palette_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/base/text.h"

namespace vex {
namespace {
namespace fs = std::filesystem;

// Every component different, all within 0..63.
Palette16 Varied() {
  Palette16 pal{};
  // Red runs 0 to 60, green 63 down to 48 and blue 1 to 46, so the decoder's range check accepts
  // them all.
  for (int i = 0; i < 16; ++i) pal[size_t(i)] = {uint8_t(i * 4 % 64), uint8_t(63 - i), uint8_t(i * 3 + 1)};
  return pal;
}

TEST(PaletteFileBytes, SixteenColoursAsRedGreenBlueWords) {
  Palette16 pal{};
  pal[0] = {1, 2, 3};
  pal[15] = {63, 32, 0};
  const auto bytes = EncodePaletteFile(pal);
  ASSERT_EQ(bytes.size(), 96u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6),
            (std::vector<uint8_t>{1, 0, 2, 0, 3, 0}));
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 90, bytes.end()),
            (std::vector<uint8_t>{63, 0, 32, 0, 0, 0}));
  // Colours 1-14 were left at zero, so a component stored at a wrong offset in between shows up
  // here.
  for (size_t i = 6; i < 90; ++i) EXPECT_EQ(bytes[i], 0);
}

TEST(PaletteFileBytes, StandardPaletteRoundTrips) {
  const Palette16 pal = Varied();
  const PaletteRead r = DecodePaletteFile(EncodePaletteFile(pal));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.palette, pal);
}

TEST(PaletteFileBytes, ShortOrOutOfRangeFilesAreRefusedWhole) {
  auto good = EncodePaletteFile(Varied());
  auto short_file = good;
  short_file.resize(95);
  EXPECT_EQ(DecodePaletteFile(short_file).fault, PaletteFault::kShort);
  EXPECT_EQ(DecodePaletteFile({}).fault, PaletteFault::kMissing);
  auto big = good;
  // The low byte of the last word; 64 is the first value past the limit.
  big[94] = 64;  // colour 15 blue
  EXPECT_EQ(DecodePaletteFile(big).fault, PaletteFault::kBadValue);
  auto negative = good;
  // The high byte of the first word. Its low byte is 0, so the signed word reads 0xFF00 = -256.
  negative[1] = 0xFF;  // colour 0 red = -256 + ...
  EXPECT_EQ(DecodePaletteFile(negative).fault, PaletteFault::kBadValue);
  auto longer = good;
  longer.resize(200, 0x77);
  EXPECT_TRUE(DecodePaletteFile(longer).ok());
}

// A leading dot leaves an empty base, and a long name with an extension is cut by both rules.
TEST(AnswerNames, CutBeforeTheFirstDotAndToEightCharacters) {
  struct Case {
    const char* answer;
    const char* base;
  } cases[] = {
      {"sky", "sky"},          {"sky.pal", "sky"},     {"a.b.c", "a"},
      {"abcdefghij", "abcdefgh"}, {"abcdefghijkl.x", "abcdefgh"}, {".pal", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedBaseName(c.answer), c.base) << c.answer;
}

TEST(PaletteFileIo, SaveOverALongerFileLeavesNinetySixBytes) {
  const fs::path dir = fs::temp_directory_path() / ("vex_pal_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Dos dos(dir);
  // Starts with 300 bytes so that a tail left behind by the shorter save would fail the size
  // check.
  ASSERT_EQ(dos.WriteAll("SKY.PAL", std::vector<uint8_t>(300, 1)), 0);
  Palette16 pal = Varied();
  pal[3] = {10, 20, 30};
  ASSERT_EQ(WritePaletteFile(dos, "sky.pal", pal), 0);
  auto bytes = dos.ReadAll("SKY.PAL");
  ASSERT_TRUE(bytes.ok());
  EXPECT_EQ(bytes.value.size(), 96u);
  const PaletteRead r = ReadPaletteFile(dos, "SKY.pal");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.palette, pal);
  EXPECT_EQ(ReadPaletteFile(dos, "NONE.pal").fault, PaletteFault::kMissing);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vex
