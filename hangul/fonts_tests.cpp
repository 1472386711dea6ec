/*
 * Checks the loading of memory-image fonts on two levels: the bare byte copy on images built in
 * memory, and the named loaders on real files. Image makes the bytes for both. The file tests
 * write them to a game or data folder under a temporary root, open a Dos on the game folder, then
 * look at the returned code, the buffer bytes and the generation counter. The last test needs
 * VEX_SOURCE_DIR to name a tree with the shipped fonts, and composes a syllable from them.
 */
#include "hangul/fonts.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hangul/glyphs.h"
#include "hangul/text/johab.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

// The announced length and the real data size are separate arguments, so a case can build a cut or
// an overlong file. The length is stored low byte first: 11520 is 2D00 hex, so bytes 5 and 6
// become 00 2D.
std::vector<uint8_t> Image(size_t header_length, size_t data_bytes, uint8_t fill) {
  std::vector<uint8_t> f(7 + data_bytes, fill);
  const uint8_t header[7] = {0xFD, 0x00, 0xA0, 0x00, 0x00, uint8_t(header_length & 0xFF),
                             uint8_t(header_length >> 8)};
  for (size_t k = 0; k < 7; ++k) f[k] = header[k];
  return f;
}

TEST(CopyMemoryImage, CopiesWithinHeaderFileAndBuffer) {
  struct Case {
    const char* what;
    size_t header_length, data_bytes;
    size_t copied;  // into a 100-byte buffer
  } cases[] = {
      {"full", 100, 100, 100},
      {"short data leaves the rest", 40, 40, 40},
      {"header longer than the buffer", 0xFFFF, 0xFFFF, 100},
      {"extra bytes after the data", 20, 90, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> file = Image(c.header_length, c.data_bytes, 0x5A);
    std::vector<uint8_t> memory(120, 0x11);  // 100-byte buffer and a guard
    EXPECT_EQ(CopyMemoryImage(file.data(), file.size(), memory.data(), 100), dos_error::kNone);
    // With 40 bytes copied, indices 40 to 99 show that the rest of the buffer is kept, and 100 to
    // 119 that nothing is written past the size passed in.
    for (size_t k = 0; k < memory.size(); ++k) ASSERT_EQ(memory[k], k < c.copied ? 0x5A : 0x11) << k;
  }
}

TEST(CopyMemoryImage, RefusesWhatIsNoMemoryImage) {
  std::vector<uint8_t> memory(16, 0x11);
  std::vector<uint8_t> wrong_mark = Image(8, 8, 0x5A);
  wrong_mark[0] = 0xFE;
  EXPECT_EQ(CopyMemoryImage(wrong_mark.data(), wrong_mark.size(), memory.data(), 16), dos_error::kBadFileMode);
  // The mark is right here, so only the length check can refuse it; that check must come before
  // bytes 5 and 6 are read.
  std::vector<uint8_t> header_only_part = {0xFD, 0, 0};
  EXPECT_EQ(CopyMemoryImage(header_only_part.data(), header_only_part.size(), memory.data(), 16),
            dos_error::kBadFileMode);
  EXPECT_EQ(memory, std::vector<uint8_t>(16, 0x11));
}

// Each image holds more than the 16 bytes the buffer takes, so the refusal has to come from
// comparing the file with its header. The last pair is the boundary, a single byte short.
TEST(CopyMemoryImage, RefusesAFileShorterThanItsHeaderSays) {
  // Even the part that fits the buffer stays out: a font is whole or not at all.
  for (auto [header_length, data_bytes] :
       {std::pair{100, 30}, std::pair{0xFFFF, 300}, std::pair{11520, 11519}}) {
    SCOPED_TRACE(header_length);
    std::vector<uint8_t> file = Image(size_t(header_length), size_t(data_bytes), 0x5A);
    std::vector<uint8_t> memory(16, 0x11);
    EXPECT_EQ(CopyMemoryImage(file.data(), file.size(), memory.data(), 16), dos_error::kInputPastEnd);
    EXPECT_EQ(memory, std::vector<uint8_t>(16, 0x11));
  }
}

class FontFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("vex_fonts_" + std::to_string(::getpid()) + "_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an aborted run with the same process id and test name may have left.
    fs::remove_all(root_);
    fs::create_directories(root_ / "game");
    fs::create_directories(root_ / "data");
  }
  void TearDown() override { fs::remove_all(root_); }
  // The stream closes on return, so the bytes are in the file before a loader opens it.
  void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  fs::path root_;
};

TEST_F(FontFiles, GameDirectoryFontComesBeforeTheToolsetsOwn) {
  Write(root_ / "data" / "han.fnt", Image(11520, 11520, 0x22));
  Dos dos(root_ / "game");
  dos.AddDataDir(root_ / "data");
  HanFonts fonts;
  EXPECT_EQ(LoadHanFont(dos, "han.fnt", fonts), 0);
  EXPECT_EQ(fonts.han[0], 0x22);
  EXPECT_EQ(fonts.han[11519], 0x22);
  EXPECT_EQ(fonts.han[11520], 0x00);  // the two spare bytes are not font data

  // Written after the Dos was made and after a first load, so the lookup must search again on each
  // call. The name also differs in case from the one asked for.
  Write(root_ / "game" / "HAN.FNT", Image(11520, 11520, 0x33));
  EXPECT_EQ(LoadHanFont(dos, "han.fnt", fonts), 0);
  EXPECT_EQ(fonts.han[100], 0x33);
}

// Glyphs composed from the old bytes are stale only after a load changed them.
TEST_F(FontFiles, OnlyALoadThatChangesTheBuffersBumpsTheGeneration) {
  Write(root_ / "game" / "HAN.FNT", Image(11520, 11520, 0x22));
  Write(root_ / "game" / "ENG.FNT", Image(2048, 2048, 0x23));
  Dos dos(root_ / "game");
  HanFonts fonts;
  ASSERT_EQ(LoadHanFont(dos, "HAN.FNT", fonts), 0);
  EXPECT_EQ(fonts.generation, 1u);
  ASSERT_EQ(LoadEngFont(dos, "ENG.FNT", fonts), 0);
  EXPECT_EQ(fonts.generation, 2u);
  // A failed load returns its error before the counter is raised, so composed glyphs stay valid.
  EXPECT_NE(LoadHanFont(dos, "NONE.FNT", fonts), 0);
  EXPECT_NE(LoadEngFont(dos, "NONE.FNT", fonts), 0);
  EXPECT_EQ(fonts.generation, 2u);
}

TEST_F(FontFiles, ShortFontLeavesTheRestOfTheBuffer) {
  Write(root_ / "game" / "HAN1.FNT", Image(11520, 11520, 0x44));
  Write(root_ / "game" / "SHORT.FNT", Image(1000, 1000, 0x55));
  Dos dos(root_ / "game");
  HanFonts fonts;
  ASSERT_EQ(LoadHanFont(dos, "HAN1.FNT", fonts), 0);
  ASSERT_EQ(LoadHanFont(dos, "SHORT.FNT", fonts), 0);
  EXPECT_EQ(fonts.han[999], 0x55);
  EXPECT_EQ(fonts.han[1000], 0x44);
  EXPECT_EQ(fonts.han[11519], 0x44);
}

// The file is as long as its header says, so it is not refused as cut. The copy takes the smaller
// of 65535 and 2050 bytes, which fills the two spare bytes after the glyph data too.
TEST_F(FontFiles, OversizedAsciiFontStopsAtTheBuffer) {
  Write(root_ / "game" / "ENG.FNT", Image(0xFFFF, 0xFFFF, 0x66));
  Dos dos(root_ / "game");
  HanFonts fonts;
  fonts.han.fill(0x77);
  EXPECT_EQ(LoadEngFont(dos, "eng.fnt", fonts), 0);
  EXPECT_EQ(fonts.eng[kEngFontBuffer - 1], 0x66);
  EXPECT_EQ(fonts.han[0], 0x77);  // the neighbouring buffer is untouched
}

TEST_F(FontFiles, ErrorsAreDosCodesAndLeaveTheBuffer) {
  Write(root_ / "game" / "BAD.FNT", std::vector<uint8_t>(100, 0x41));
  Write(root_ / "game" / "LOCKED.FNT", Image(2048, 2048, 0x01));
  Dos dos(root_ / "game");
  // The fault list is compared without regard to case and before the file is looked up, so a
  // well-formed image is still refused.
  dos.faults.unreadable.push_back("locked.fnt");
  HanFonts fonts;
  fonts.eng.fill(0x99);
  EXPECT_EQ(LoadEngFont(dos, "MISSING.FNT", fonts), dos_error::kFileNotFound);
  EXPECT_EQ(LoadEngFont(dos, "BAD.FNT", fonts), dos_error::kBadFileMode);
  EXPECT_EQ(LoadEngFont(dos, "LOCKED.FNT", fonts), dos_error::kPermissionDenied);
  // A name that is not found gives kBadFileName when it is no valid 8.3 name, and kFileNotFound
  // otherwise.
  EXPECT_EQ(LoadEngFont(dos, "../ETC.FNT", fonts), dos_error::kBadFileName);
  EXPECT_EQ(fonts.eng[0], 0x99);
}

TEST_F(FontFiles, CutFontKeepsTheFontInMemory) {
  // A han.fnt that says 11,520 bytes and holds 300: loading it over a good
  // font changes nothing.
  Write(root_ / "game" / "HAN.FNT", Image(11520, 11520, 0x44));
  Write(root_ / "game" / "HAN3.FNT", Image(11520, 300, 0x55));
  Dos dos(root_ / "game");
  HanFonts fonts;
  ASSERT_EQ(LoadHanFont(dos, "han.fnt", fonts), 0);
  const HanFonts before = fonts;
  EXPECT_EQ(LoadHanFont(dos, "han3.fnt", fonts), dos_error::kInputPastEnd);
  EXPECT_TRUE(fonts.han == before.han);
}

// The shipped fonts load, and their glyphs are the ones the generator made.
TEST(ShippedFonts, LoadFromTheToolsetsDataFolder) {
  Dos dos(fs::temp_directory_path());
  dos.AddDataDir(fs::path(VEX_SOURCE_DIR) / "data");
  HanFonts fonts;
  ASSERT_EQ(LoadHanFont(dos, "han.fnt", fonts), 0);
  ASSERT_EQ(LoadEngFont(dos, "eng.fnt", fonts), 0);
  // 'A' has ink, the space has none.
  int ink_a = 0, ink_space = 0;
  for (int row = 0; row < 16; ++row) {
    // An ASCII glyph is 16 bytes, one per row, so 'A' starts at 65 * 16 = 1040. The sum counts
    // rows with ink, not pixels.
    ink_a += fonts.eng[0x41 * 16 + row] != 0;
    ink_space += fonts.eng[0x20 * 16 + row] != 0;
  }
  EXPECT_GT(ink_a, 5);
  EXPECT_EQ(ink_space, 0);
  // Glyph 0 of every set is blank, so a missing component adds nothing.
  for (size_t set = 0; set < 8; ++set)
    for (size_t k = 0; k < kGlyphBytes; ++k) ASSERT_EQ(fonts.han[InitialOffset(int(set), 0) + k], 0);
  // Medials and finals both have four sets, so one loop serves them; the initials have eight.
  for (size_t set = 0; set < 4; ++set)
    for (size_t k = 0; k < kGlyphBytes; ++k) {
      ASSERT_EQ(fonts.han[MedialOffset(int(set), 0) + k], 0);
      ASSERT_EQ(fonts.han[FinalOffset(int(set), 0) + k], 0);
    }
  uint8_t glyph[kGlyphBytes];
  std::string_view han = "한"_j;
  // The lead byte is the high half of the code. Each char goes through uint8_t first, since a
  // signed char of 80 hex or more would spread its sign over the upper bits. The syllable is D065
  // hex: initial 20, medial 3, final 5, which picks initial set 5, medial set 3 and final set 0.
  ComposeSyllable(fonts.han.data(), uint16_t(uint8_t(han[0]) << 8 | uint8_t(han[1])), glyph);
  int ink = 0;
  for (uint8_t b : glyph) ink += b != 0;
  EXPECT_GT(ink, 10);
}

}  // namespace
}  // namespace vex
