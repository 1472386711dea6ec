#include "hangul/glyphs.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "hangul/fonts.h"
#include "hangul/text/johab.h"
#include "hangul/text/johab_unicode.h"

namespace vex {
namespace {

uint16_t CodeOf(std::string_view johab) {
  return uint16_t(uint8_t(johab[0]) << 8 | uint8_t(johab[1]));
}

bool Pixel(const uint8_t* glyph, int x, int y) { return (glyph[y * 2 + x / 8] >> (7 - x % 8)) & 1; }

// The worked examples: where each component glyph is read from.
TEST(SyllableOffsets, WorkedExamples) {
  struct Case {
    std::string_view text;
    uint16_t code;
    size_t initial, medial;
    bool has_final;
    size_t final;
  } cases[] = {
      // initial set 0 glyph 1, medial set 0 glyph 1
      {"가"_j, 0x8861, 32, 0x1400 + 32, false, 0},
      // initial set 5 glyph 19, medial set 3 glyph 1, final set 0 glyph 4
      {"한"_j, 0xD065, 3808, 7264, true, 8064},
      // initial set 6 glyph 1, medial set 2 glyph 19, final set 3 glyph 8
      {"글"_j, 0x8B69, 6 * 640 + 32, 0x1400 + 2 * 704 + 19 * 32, true, 0x1F00 + 3 * 896 + 8 * 32},
      // initial set 2 glyph 16, medial set 0 glyph 14
      {"쿠"_j, 0xC681, 2 * 640 + 16 * 32, 0x1400 + 14 * 32, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_EQ(CodeOf(c.text), c.code);
    ComponentOffsets o = SyllableOffsets(c.code);
    EXPECT_EQ(o.initial, c.initial);
    EXPECT_EQ(o.medial, c.medial);
    EXPECT_EQ(o.has_final, c.has_final);
    if (c.has_final) {
      EXPECT_EQ(o.final, c.final);
    }
  }
}

// A font whose every byte says where it is, so that a composed glyph shows
// which bytes were OR-ed.
std::vector<uint8_t> MarkerFont(size_t initial, size_t medial, size_t final) {
  std::vector<uint8_t> font(kHanFontBuffer, 0);
  font[initial + 0] = 0x80;   // row 0, leftmost pixel
  font[medial + 3] = 0x01;    // row 1, rightmost pixel
  font[final + 31] = 0x10;    // row 15
  return font;
}

TEST(ComposeSyllable, OrsTheThreeComponents) {
  std::vector<uint8_t> font = MarkerFont(3808, 7264, 8064);
  uint8_t out[kGlyphBytes];
  ComposeSyllable(font.data(), CodeOf("한"_j), out);
  std::vector<uint8_t> expected(kGlyphBytes, 0);
  expected[0] = 0x80;
  expected[3] = 0x01;
  expected[31] = 0x10;
  EXPECT_EQ(std::vector<uint8_t>(out, out + kGlyphBytes), expected);

  // Without a final only two components are read.
  font = MarkerFont(32, 0x1400 + 32, 0x1F00);
  ComposeSyllable(font.data(), CodeOf("가"_j), out);
  expected[31] = 0;
  EXPECT_EQ(std::vector<uint8_t>(out, out + kGlyphBytes), expected);
}

TEST(ComposeSyllable, FinalZeroDrawsLikeFinalOne) {
  std::vector<uint8_t> font(kHanFontBuffer);
  std::mt19937 rng(7);
  for (auto& b : font) b = uint8_t(rng());
  for (int i = 0; i < 32; ++i)
    for (int m = 0; m < 32; ++m) {
      uint16_t base = uint16_t(0x8000 | i << 10 | m << 5);
      if (ClassifyCode(uint8_t(base >> 8), 0x01) != GlyphKind::Syllable) continue;
      uint8_t with0[kGlyphBytes], with1[kGlyphBytes];
      ComposeSyllable(font.data(), base, with0);
      ComposeSyllable(font.data(), uint16_t(base | 1), with1);
      ASSERT_EQ(std::vector<uint8_t>(with0, with0 + 32), std::vector<uint8_t>(with1, with1 + 32))
          << "initial " << i << " medial " << m;
    }
}

// Codes outside the lists fall back to glyph 0 (blank in a font) and sets 0.
TEST(ComponentIndex, CodesOutsideTheListsUseGlyphZero) {
  for (int c : {0, 1, 21, 25, 31}) EXPECT_EQ(InitialIndex(c), 0) << c;
  for (int c : {0, 1, 2, 8, 9, 16, 17, 24, 25, 30, 31}) EXPECT_EQ(MedialIndex(c), 0) << c;
  for (int c : {0, 1, 18, 30, 31}) EXPECT_EQ(FinalIndex(c), 0) << c;
  // Medial 8 (no vowel): initial set 0 and the blank vowel of the medial set.
  ComponentOffsets o = SyllableOffsets(uint16_t(0x8000 | 2 << 10 | 8 << 5 | 5));
  EXPECT_EQ(o.initial, 32u);
  EXPECT_EQ(o.medial, 0x1400u + 2 * 704);
  EXPECT_EQ(o.final, 0x1F00u + 4 * 32);
}

TEST(SetChoice, TableOfVowels) {
  // medial code, initial set without / with final, final set
  const int table[][4] = {{3, 0, 5, 0},  {4, 0, 5, 2},  {5, 0, 5, 0},  {6, 0, 5, 2},  {7, 0, 5, 1},
                          {10, 0, 5, 2}, {11, 0, 5, 1}, {12, 0, 5, 2}, {13, 1, 6, 3}, {14, 3, 7, 0},
                          {15, 3, 7, 2}, {18, 3, 7, 1}, {19, 1, 6, 3}, {20, 2, 6, 3}, {21, 4, 7, 1},
                          {22, 4, 7, 2}, {23, 4, 7, 1}, {26, 2, 6, 3}, {27, 1, 6, 3}, {28, 3, 7, 1},
                          {29, 0, 5, 1}, {2, 0, 0, 0},  {8, 0, 0, 0},  {31, 0, 0, 0}};
  for (const auto& row : table) {
    SCOPED_TRACE(row[0]);
    SetChoice plain = ChooseSets(11, row[0], 1);
    EXPECT_FALSE(plain.has_final);
    EXPECT_EQ(plain.initial_set, row[1]);
    EXPECT_EQ(plain.medial_set, 1);
    SetChoice with = ChooseSets(11, row[0], 9);
    EXPECT_TRUE(with.has_final);
    EXPECT_EQ(with.initial_set, row[2]);
    EXPECT_EQ(with.medial_set, 3);
    EXPECT_EQ(with.final_set, row[3]);
  }
  // ㄱ and ㅋ take the vowel shapes with room for their stroke.
  for (int initial : {2, 17}) {
    EXPECT_EQ(ChooseSets(initial, 3, 1).medial_set, 0);
    EXPECT_EQ(ChooseSets(initial, 3, 2).medial_set, 2);
  }
}

// Every modern syllable's Johab code, as the text core converts it (held
// to the C library's charset there), splits into the components that
// Unicode's syllable arithmetic gives.
TEST(ComponentIndex, AllSyllablesAgreeWithTheConverter) {
  for (uint32_t s = 0; s < 11172; ++s) {
    const uint32_t cp = 0xAC00 + s;
    const std::optional<uint16_t> code = JohabOfUnicode(cp);
    ASSERT_TRUE(code) << cp;
    const uint8_t lead = uint8_t(*code >> 8), trail = uint8_t(*code & 0xFF);
    ASSERT_EQ(ClassifyCode(lead, trail), GlyphKind::Syllable) << cp;
    JohabParts p = SplitJohab(*code);
    int l = int(s / 588), v = int(s / 28 % 21), t = int(s % 28);
    ASSERT_EQ(InitialIndex(p.initial), l + 1) << cp;
    ASSERT_EQ(MedialIndex(p.medial), v + 1) << cp;
    ASSERT_EQ(FinalIndex(p.final), t) << cp;
  }
}

// The converter tells every symbol apart by a character of its own: a
// symbol that is blank, or drawn like another, has a private-use one (no
// character of Unicode's would say which it is).
TEST(SymbolGlyphs, SymbolsBlankOrDrawnAlikeHavePrivateCharacters) {
  const auto is_private = [](int n) { return kSymbolChars[size_t(n)] >= kPrivateSymbols; };
  const std::array<uint8_t, kGlyphBytes> blank{};
  for (int n = 0; n < kSymbolCount; ++n) {
    const uint8_t* g = SymbolGlyph(n);
    if (std::equal(g, g + kGlyphBytes, blank.begin())) {
      EXPECT_TRUE(is_private(n)) << "D4 " << std::hex << 0x80 + n;
    }
    for (int m = 0; m < n; ++m) {
      if (std::equal(g, g + kGlyphBytes, SymbolGlyph(m))) {
        EXPECT_TRUE(is_private(n) && is_private(m)) << "D4 " << std::hex << 0x80 + m << " and D4 " << 0x80 + n;
      }
    }
  }
}

TEST(ClassifyCode, SyllablesSymbolsAndUndefinedCodes) {
  struct Case {
    uint8_t lead, trail;
    GlyphKind kind;
  } cases[] = {
      {0x88, 0x61, GlyphKind::Syllable},  {0xD3, 0xFF, GlyphKind::Syllable},
      {0xD4, 0x80, GlyphKind::Symbol},    {0xD4, 0xB3, GlyphKind::Symbol},
      {0xD4, 0xFF, GlyphKind::Symbol},    {0xD4, 0x7F, GlyphKind::Undefined},
      {0xD4, 0x20, GlyphKind::Undefined}, {0x88, 0x20, GlyphKind::Undefined},
      {0xD5, 0x90, GlyphKind::Undefined}, {0xFF, 0xFF, GlyphKind::Undefined},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyCode(c.lead, c.trail), c.kind) << int(c.lead) << " " << int(c.trail);
}

TEST(GlyphFor, PicksSymbolOrUndefinedPattern) {
  std::vector<uint8_t> font(kHanFontBuffer, 0xFF);
  uint8_t scratch[kGlyphBytes] = {};
  EXPECT_EQ(GlyphFor(font.data(), 0xD4, 0xB3, scratch), SymbolGlyph(0x33));
  const uint8_t* undefined = GlyphFor(font.data(), 0xD4, 0x7F, scratch);
  EXPECT_EQ(undefined, UndefinedGlyph());
  EXPECT_EQ(undefined[0], 0xFF);  // solid top row
  EXPECT_EQ(undefined[1], 0xFF);
  EXPECT_EQ(GlyphFor(font.data(), 0x88, 0x61, scratch), scratch);
  EXPECT_EQ(scratch[5], 0xFF);
}

TEST(SymbolGlyphs, D4B3IsTheSingleVerticalLine) {
  const uint8_t* g = SymbolGlyph(0xB3 - 0x80);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) EXPECT_EQ(Pixel(g, x, y), x == 7) << x << "," << y;
}

// Line glyphs join edge to edge: on each edge exactly the pixels of the arm
// that leaves there are set (single: column/row 7; double: 6 and 9).
TEST(SymbolGlyphs, BoxDrawingLinesMeetTheEdgesAtFixedPositions) {
  struct Box {
    uint8_t code;
    int up, down, left, right;
  } boxes[] = {
      {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0}, {0xB7, 0, 2, 1, 0},
      {0xB8, 0, 1, 2, 0}, {0xB9, 2, 2, 2, 0}, {0xBA, 2, 2, 0, 0}, {0xBB, 0, 2, 2, 0}, {0xBC, 2, 0, 2, 0},
      {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0}, {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1},
      {0xC2, 0, 1, 1, 1}, {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2},
      {0xC7, 2, 2, 0, 1}, {0xC8, 2, 0, 0, 2}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2}, {0xCB, 0, 2, 2, 2},
      {0xCC, 2, 2, 0, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2}, {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1},
      {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1}, {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2},
      {0xD6, 0, 2, 0, 1}, {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
  };
  auto lines = [](int weight) {
    return weight == 0 ? std::set<int>{} : weight == 1 ? std::set<int>{7} : std::set<int>{6, 9};
  };
  for (const Box& b : boxes) {
    SCOPED_TRACE(int(b.code));
    const uint8_t* g = SymbolGlyph(b.code - 0x80);
    std::set<int> top, bottom, left, right;
    for (int k = 0; k < 16; ++k) {
      if (Pixel(g, k, 0)) top.insert(k);
      if (Pixel(g, k, 15)) bottom.insert(k);
      if (Pixel(g, 0, k)) left.insert(k);
      if (Pixel(g, 15, k)) right.insert(k);
    }
    EXPECT_EQ(top, lines(b.up));
    EXPECT_EQ(bottom, lines(b.down));
    EXPECT_EQ(left, lines(b.left));
    EXPECT_EQ(right, lines(b.right));
    // Nothing is drawn away from the lines.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (Pixel(g, x, y)) {
          EXPECT_TRUE(x == 6 || x == 7 || x == 9 || y == 6 || y == 7 || y == 9) << x << "," << y;
        }
  }
}

TEST(SymbolGlyphs, LastTwoAreBlank) {
  for (int n : {126, 127})
    for (size_t k = 0; k < kGlyphBytes; ++k) EXPECT_EQ(SymbolGlyph(n)[k], 0) << n;
}

}  // namespace
}  // namespace vex
