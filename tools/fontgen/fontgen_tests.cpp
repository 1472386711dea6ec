#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/fontgen/generate.h"

namespace fontgen {
namespace {

const std::filesystem::path kUnifont = "/usr/share/unifont/unifont.hex";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Bytes(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }

// The committed font data must be exactly what the generator makes, so that
// anyone can rebuild it from Unifont and review a change as a change of the
// generator.
TEST(FontGenerator, RegeneratingReproducesTheCommittedFiles) {
  if (!std::filesystem::exists(kUnifont)) GTEST_SKIP() << "unifont.hex is not installed";
  auto font = ReadHexFont(kUnifont);
  ASSERT_TRUE(font);
  Generated g = Generate(*font);
  const std::filesystem::path root = VEX_SOURCE_DIR;
  EXPECT_EQ(Bytes(FontFile(g.han_font)), ReadFile(root / "data/han.fnt"));
  EXPECT_EQ(Bytes(FontFile(g.eng_font)), ReadFile(root / "data/eng.fnt"));
  EXPECT_EQ(SymbolsSource(g.symbols), ReadFile(root / "hangul/symbols.cpp"));
  ASSERT_EQ(g.variants.size(), 7u);
  for (size_t n = 0; n < g.variants.size(); ++n)
    EXPECT_EQ(Bytes(FontFile(g.variants[n].han_font)),
              ReadFile(root / "data" / ("han" + std::to_string(n + 1) + ".fnt")))
        << g.variants[n].name;

  // The fit stays as faithful as it was when the files were made. (The
  // fixed shapes before compound vowels with a final cost about 8,000
  // pixels over the bare optimum of 32,444, and keep 원 월 꿩 readable.)
  std::vector<bool> all(kSyllables, true);
  Fidelity f = Summarise(g.differences, all);
  Fidelity ks = Summarise(g.differences, KsX1001Syllables());
  EXPECT_EQ(ks.syllables, 2350);
  EXPECT_LE(f.wrong_pixels, 40500);
  EXPECT_GE(f.ExactShare(), 0.70);
  EXPECT_GE(ks.ExactShare(), 0.82);
}

// A style applied to the components gives the same syllables as the style
// applied to the composed syllables, and keeps glyph 0 of every set blank.
TEST(FontGenerator, VariantsStyleComposedSyllablesExactly) {
  std::vector<uint8_t> base(11520, 0);
  uint32_t x = 1;
  for (auto& b : base) {
    x = x * 1103515245u + 12345u;
    b = uint8_t(x >> 16);
  }
  for (int set = 0; set < 8; ++set) std::fill_n(base.begin() + set * 640, 32, 0);
  for (int set = 0; set < 4; ++set) {
    std::fill_n(base.begin() + 0x1400 + set * 704, 32, 0);
    std::fill_n(base.begin() + 0x1F00 + set * 896, 32, 0);
  }
  std::vector<Variant> styled = HanVariants(base);
  for (const Variant& v : styled) {
    SCOPED_TRACE(v.name);
    EXPECT_NE(v.han_font, base);
    for (int s : {0, 1, 27, 5000, 11171}) {
      // Style of the composed syllable, through a one-glyph font.
      std::vector<uint8_t> one(11520, 0);
      Glyph composed = ComposeFrom(base, s);
      std::copy(composed.begin(), composed.end(), one.begin() + 32);
      Glyph expected{};
      auto styled_one = HanVariants(one);
      for (const Variant& w : styled_one)
        if (w.name == v.name) std::copy(w.han_font.begin() + 32, w.han_font.begin() + 64, expected.begin());
      EXPECT_EQ(ComposeFrom(v.han_font, s), expected) << s;
    }
    for (int set = 0; set < 8; ++set)
      for (int k = 0; k < 32; ++k) ASSERT_EQ(v.han_font[size_t(set * 640 + k)], 0);
  }
}

TEST(FontGenerator, FontFileHasTheMemoryImageHeader) {
  std::vector<uint8_t> data(2048, 0xAB);
  std::vector<uint8_t> file = FontFile(data);
  ASSERT_EQ(file.size(), 2055u);
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 7),
            (std::vector<uint8_t>{0xFD, 0, 0, 0, 0, 0x00, 0x08}));
  EXPECT_EQ(file[7], 0xAB);
}

TEST(FontGenerator, ReadsHalfAndFullWidthHexGlyphs) {
  auto path =
      std::filesystem::temp_directory_path() / ("fontgen_test_" + std::to_string(::getpid()) + ".hex");
  {
    std::ofstream out(path);
    out << "0041:0000000018242442427E424242420000\n"
           "AC00:00000000001000101F9000900090009E01100110021004101810001000100000\n"
           "not a glyph line\n";
  }
  auto font = ReadHexFont(path);
  std::filesystem::remove(path);
  ASSERT_TRUE(font);
  ASSERT_EQ(font->size(), 2u);
  EXPECT_EQ(font->at(0x41).width, 8);
  EXPECT_EQ(font->at(0x41).rows[2 * 4], 0x18);  // row 4, left byte
  EXPECT_EQ(font->at(0xAC00).width, 16);
  EXPECT_EQ(font->at(0xAC00).rows[5], 0x10);  // row 2, right byte
}

}  // namespace
}  // namespace fontgen
