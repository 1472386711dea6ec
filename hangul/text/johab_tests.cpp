#include "hangul/text/johab.h"

#include <gtest/gtest.h>

#include <string>

#include "hangul/hex_text.h"

namespace vex {
namespace {

// UTF-8 of one code point of the Basic Multilingual Plane.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out.push_back(char(c));
  } else if (c < 0x800) {
    out.push_back(char(0xC0 | (c >> 6)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else {
    out.push_back(char(0xE0 | (c >> 12)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  }
  return out;
}

TEST(JohabLiteral, KnownSyllables) {
  EXPECT_EQ(Hex("가"_j), "88 61");
  EXPECT_EQ(Hex("한"_j), "D0 65");
  EXPECT_EQ(Hex("글"_j), "8B 69");
  EXPECT_EQ(Hex("쿠"_j), "C6 81");
  EXPECT_EQ(Hex("A한 b"_j), "41 D0 65 20 62");
  EXPECT_EQ(""_j.size(), 0u);
  static_assert("도움말"_j.size() == 6);
}

// The compile-time table and glibc's converter agree on every syllable.
TEST(JohabLiteral, AgreesWithIconvForAllSyllables) {
  int mismatches = 0;
  for (char32_t c = 0xAC00; c <= 0xD7A3; ++c) {
    uint16_t code = johab_detail::JohabOf(c);
    std::string expected{char(code >> 8), char(code & 0xFF)};
    std::string got = Utf8ToJohab(Utf8(c));
    if (got != expected && ++mismatches <= 5)
      ADD_FAILURE() << "U+" << std::hex << uint32_t(c) << ": table " << Hex(expected) << ", iconv " << Hex(got);
    if (JohabToUtf8(expected) != Utf8(c) && ++mismatches <= 5)
      ADD_FAILURE() << "back from " << Hex(expected);
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(JohabLiteral, CompatibilityJamoAgreeWithIconv) {
  for (char32_t c = 0x3131; c <= 0x3163; ++c) {
    uint16_t code = johab_detail::JohabOf(c);
    EXPECT_EQ(Hex(Utf8ToJohab(Utf8(c))), Hex(std::string{char(code >> 8), char(code & 0xFF)}))
        << "U+" << std::hex << uint32_t(c);
  }
}

TEST(JohabRuntime, AsciiStaysAsItIs) {
  // Including the backslash, which the host's Johab table would turn into
  // the won sign: "GAME1\DIR" paths must survive.
  std::string ascii;
  for (int c = 1; c < 0x80; ++c) ascii.push_back(char(c));
  EXPECT_EQ(Utf8ToJohab(ascii), ascii);
  EXPECT_EQ(JohabToUtf8(ascii), ascii);
  EXPECT_EQ(Utf8ToJohab("\\DIR 도움말"), std::string("\\DIR ") + std::string("도움말"_j));
}

TEST(JohabRuntime, RoundTripOfMixedText) {
  const std::string utf8 = "제 1 장: 숲속의 집 (HOME)";
  std::string johab = Utf8ToJohab(utf8);
  EXPECT_EQ(johab, std::string("제 1 장: 숲속의 집 (HOME)"_j));
  EXPECT_EQ(JohabToUtf8(johab), utf8);
}

TEST(JohabRuntime, BadInputBecomesQuestionMarks) {
  struct Case { std::string in; std::string out; bool to_johab; };
  const Case cases[] = {
      {"a\xF0\x9F\x98\x80" "b", "a?b", true},       // no Johab code (emoji)
      {"a\xE0" "b", "a?b", true},                    // broken UTF-8 keeps the next character
      {"\xEA\xB0", "?", true},                       // cut off at the end
      {"x\x88", "x?", false},                         // lead byte without its pair
      {"\x88\x61\xFF\xFF" "z", "가?z", false},        // a pair without a character
  };
  for (const auto& c : cases) {
    std::string got = c.to_johab ? Utf8ToJohab(c.in) : JohabToUtf8(c.in);
    EXPECT_EQ(Hex(got), Hex(c.out)) << Hex(c.in);
  }
}

}  // namespace
}  // namespace vex
