#include "hangul/text/johab.h"

#include <gtest/gtest.h>

#include <string>

#include "hangul/hex_text.h"

namespace vex {
namespace {

TEST(JohabLiteral, KnownSyllables) {
  EXPECT_EQ(Hex("가"_j), "88 61");
  EXPECT_EQ(Hex("한"_j), "D0 65");
  EXPECT_EQ(Hex("글"_j), "8B 69");
  EXPECT_EQ(Hex("쿠"_j), "C6 81");
  EXPECT_EQ(Hex("A한 b"_j), "41 D0 65 20 62");
  EXPECT_EQ(""_j.size(), 0u);
  static_assert("도움말"_j.size() == 6);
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
