#include "hangul/text/johab_unicode.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <set>
#include <string>

#include "hangul/text/johab.h"
#include "hangul/text/text_encoding.h"

namespace vex {
namespace {

std::optional<char32_t> Decode(uint16_t code) { return UnicodeOfJohab(code >> 8, code & 0xFF); }

// Every syllable both ways: its code holds its three components in Johab's
// numbering (initial 2-20, the vowels' codes, final 1 for none), and comes
// back as the same syllable.
TEST(JohabUnicode, EverySyllableBothWays) {
  constexpr int kMedialCodes[21] = {3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15,
                                    18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
  for (char32_t c = 0xAC00; c <= 0xD7A3; ++c) {
    const int s = int(c - 0xAC00), l = s / 588, v = s / 28 % 21, t = s % 28;
    const int final_code = t == 0 ? 1 : t <= 16 ? t + 1 : t + 2;
    const uint16_t expected = uint16_t(0x8000 | (l + 2) << 10 | kMedialCodes[v] << 5 | final_code);
    ASSERT_EQ(JohabOfUnicode(c), expected) << "U+" << std::hex << uint32_t(c);
    ASSERT_EQ(Decode(expected), c) << std::hex << expected;
  }
}

// The compatibility jamo both ways, and a jamo alone is the only kind of
// incomplete code that is a character: a consonant that can begin a
// syllable goes to its initial form, and its final-only form reads as the
// same jamo; fill alone, or an initial and a final without a vowel, is none.
TEST(JohabUnicode, JamoBothWaysAndOnlyTheirCodes) {
  for (char32_t c = 0x3131; c <= 0x3163; ++c) {
    const std::optional<uint16_t> code = JohabOfUnicode(c);
    ASSERT_TRUE(code) << "U+" << std::hex << uint32_t(c);
    EXPECT_EQ(Decode(*code), c) << "U+" << std::hex << uint32_t(c);
  }
  EXPECT_EQ(JohabOfUnicode(U'ㄱ'), 0x8841);
  EXPECT_EQ(JohabOfUnicode(U'ㅏ'), 0x8461);
  EXPECT_EQ(JohabOfUnicode(U'ㄳ'), 0x8444);
  EXPECT_EQ(Decode(0x8442), U'ㄱ');  // the final-only form
  EXPECT_EQ(Decode(0x845D), U'ㅎ');
  // Fill alone; an initial and a final without a vowel; a vowel and a
  // final without an initial; initial code 0; final code 18; medial 31.
  for (uint16_t none : {0x8441, 0x8842, 0x8462, 0x8061, 0x8452, 0xD3FF})
    EXPECT_FALSE(Decode(none)) << std::hex << none;
}

// Every symbol both ways: 128 distinct characters, none of them ASCII, the
// private-use ones exactly where the font draws a blank (D4 80, D4 FE,
// D4 FF, alike) or a shape Unicode has no character for (D4 AF, not ▼).
TEST(JohabUnicode, EverySymbolBothWays) {
  std::set<char32_t> seen;
  for (unsigned trail = 0x80; trail <= 0xFF; ++trail) {
    const std::optional<char32_t> c = UnicodeOfJohab(0xD4, trail);
    ASSERT_TRUE(c) << std::hex << trail;
    EXPECT_GE(*c, 0x80u) << std::hex << trail;
    EXPECT_TRUE(seen.insert(*c).second) << std::hex << trail << " drawn twice";
    EXPECT_EQ(JohabOfUnicode(*c), 0xD400 | trail) << std::hex << trail;
    const bool private_use = *c >= kPrivateSymbols && *c < kPrivateSymbols + 0x100;
    EXPECT_EQ(private_use, trail == 0x80 || trail == 0xAF || trail == 0xFE || trail == 0xFF)
        << std::hex << trail;
    if (private_use) {
      EXPECT_EQ(*c, kPrivateSymbols + trail);
    }
  }
  EXPECT_EQ(UnicodeOfJohab(0xD4, 0x81), U'☺');
  EXPECT_EQ(UnicodeOfJohab(0xD4, 0x9F), U'▼');
  EXPECT_EQ(UnicodeOfJohab(0xD4, 0xC9), U'╔');
  EXPECT_EQ(UnicodeOfJohab(0xD4, 0xFA), U'⏎');
  EXPECT_FALSE(UnicodeOfJohab(0xD4, 0x7F));
  EXPECT_FALSE(UnicodeOfJohab(0xD4, 0x41));
}

// A consonant's final-only form (ㄱ ㄲ ㄴ ㄷ ㄹ ㅁ ㅂ ㅅ ㅆ ㅇ ㅈ ㅊ ㅋ ㅌ ㅍ ㅎ),
// where the same jamo has an initial form.
bool FinalOnlyConsonant(unsigned lead, unsigned trail) {
  const unsigned code = lead << 8 | trail;
  return (code & 0xFFE0) == 0x8440 && Decode(uint16_t(code)) &&
         JohabOfUnicode(*Decode(uint16_t(code))) != code;
}

// Every pair with a character converts back to itself, but for the KS X
// 1001 codes of characters the font draws as its own symbols (those come
// back as the font's code, which the screen can show) and the final-only
// forms of consonants (they come back as the initial form).
TEST(JohabUnicode, EveryPairComesBack) {
  int characters = 0, final_only = 0;
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead)
    for (unsigned trail = 0; trail <= 0xFF; ++trail) {
      const std::optional<char32_t> c = UnicodeOfJohab(lead, trail);
      if (!c) continue;
      ++characters;
      ASSERT_GE(*c, 0x80u);
      const std::optional<uint16_t> back = JohabOfUnicode(*c);
      ASSERT_TRUE(back) << std::hex << lead << " " << trail;
      if (*back >> 8 == 0xD4 && lead != 0xD4) continue;
      if (FinalOnlyConsonant(lead, trail)) {
        ++final_only;
        continue;
      }
      ASSERT_EQ(*back, lead << 8 | trail) << std::hex << lead << " " << trail;
    }
  EXPECT_EQ(final_only, 16);
  EXPECT_EQ(characters, 11223 + 16 + 128 + 5826);  // syllables and jamo, symbols, KS X 1001
}

// Where the C library has a Johab charset (glibc's; the web's has none),
// every pair and every character outside the font's symbols convert as it
// converts them (it reads no final-only consonant): this holds the
// generated KS X 1001 table to its source.
TEST(JohabUnicode, AsTheCLibraryWhereItHasJohab) {
  iconv_t decode = iconv_open("UTF-32LE", "JOHAB"), encode = iconv_open("JOHAB", "UTF-32LE");
  if (decode == iconv_t(-1) || encode == iconv_t(-1)) GTEST_SKIP() << "no JOHAB charset in this C library";
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead)
    for (unsigned trail = 0; trail <= 0xFF; ++trail) {
      if (lead == 0xD4 || FinalOnlyConsonant(lead, trail)) continue;  // the font's own codes
      char in[2] = {char(lead), char(trail)};
      uint32_t out[2];
      char* ip = in;
      char* op = reinterpret_cast<char*>(out);
      size_t il = 2, ol = sizeof out;
      iconv(decode, nullptr, nullptr, nullptr, nullptr);
      const bool ok = iconv(decode, &ip, &il, &op, &ol) != size_t(-1) && il == 0 && ol == 4;
      const std::optional<char32_t> mine = UnicodeOfJohab(lead, trail);
      ASSERT_EQ(mine.has_value(), ok) << std::hex << lead << " " << trail;
      if (ok) {
        ASSERT_EQ(*mine, out[0]) << std::hex << lead << " " << trail;
      }
    }
  std::set<char32_t> symbols(kSymbolChars.begin(), kSymbolChars.end());
  for (char32_t c = 0x80; c < 0x30000; ++c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || symbols.count(c) ||
        (c >= kPrivateSymbols && c < kPrivateSymbols + 0x100))
      continue;
    uint32_t in = c;
    unsigned char out[8];
    char* ip = reinterpret_cast<char*>(&in);
    char* op = reinterpret_cast<char*>(out);
    size_t il = 4, ol = sizeof out;
    iconv(encode, nullptr, nullptr, nullptr, nullptr);
    const bool ok = iconv(encode, &ip, &il, &op, &ol) != size_t(-1) && il == 0 && ol == sizeof out - 2;
    const std::optional<uint16_t> mine = JohabOfUnicode(c);
    ASSERT_EQ(mine.has_value(), ok) << "U+" << std::hex << uint32_t(c);
    if (ok) {
      ASSERT_EQ(*mine, out[0] << 8 | out[1]) << "U+" << std::hex << uint32_t(c);
    }
  }
  iconv_close(decode);
  iconv_close(encode);
}

TEST(JohabUnicode, ShownTextsAreTheCharactersDrawn) {
  struct Case {
    std::string johab, utf8;
  } cases[] = {
      {"##warp 3,4\t\n", "##warp 3,4\t\n"},
      {std::string("명령어 아니네요."_j), "명령어 아니네요."},
      {std::string(":문서끝"_j) + "!", ":문서끝!"},
      {"\xD4\x81\xD4\xC9\xD4\xCD\xD4\xBB", "☺╔═╗"},  // the font's own symbols
      {"\xD4\xB0\xD4\xDB", "░█"},
      {"\xD9\x31", "\u3000"},                        // KS X 1001
      {std::string("\x01\x0D\x7F\x00", 4), "☺♪⌂ "},  // control bytes drawn as pictures
      {"a\xFF\xFF"
       "b",
       "a\uFFFD"
       "b"},                 // no such code
      {"x\xB0", "x\uFFFD"},  // a lead byte that the text cuts off
  };
  for (const Case& c : cases) EXPECT_EQ(JohabToShownUtf8(c.johab), c.utf8) << c.utf8;
}

TEST(JohabUnicode, EveryTwoByteCodeShowsAsValidUtf8) {
  for (int lead = 0x80; lead <= 0xFF; ++lead)
    for (int trail = 0; trail <= 0xFF; ++trail) {
      const std::string out = JohabToShownUtf8(std::string{char(lead), char(trail)});
      ASSERT_FALSE(out.empty()) << lead << " " << trail;
      ASSERT_TRUE(IsUtf8(out)) << lead << " " << trail;
    }
}

}  // namespace
}  // namespace vex
