/*
 * Converts sample texts between Johab and UTF-8 and compares the results, first through
 * TextConverter on single strings, then through DecodeTextLines and EncodeTextLines on lists of
 * lines. Plain literals here hold UTF-8 and those with the _j suffix hold Johab, so a test can
 * state both sides of a conversion. Several refusals are also checked by the position and wording
 * left in TextFault.
 */
#include "hangul/text/text_encoding.h"

#include <gtest/gtest.h>

#include "hangul/text/johab.h"

namespace vex {
namespace {

// Every two-byte Johab code the toolset can hold comes back from UTF-8 as
// the same bytes: syllables, jamo, the font's own symbols (blank and
// doubled glyphs included) and KS X 1001 characters outside the symbols.
TEST(TextConverter, EveryKindOfCharacterRoundTrips) {
  TextConverter c;
  std::string johab = std::string("A ") + std::string("한글ㄱㅏ"_j);
  // The counter is an int because a byte could never pass 0xFF and the loop would not end.
  for (int trail = 0x80; trail <= 0xFF; ++trail) johab += std::string{char(0xD4), char(trail)};
  johab += "\xE0\x31";  // a hanja
  TextFault fault;
  auto utf8 = c.ToUtf8(johab, fault);
  ASSERT_TRUE(utf8) << fault.what;
  EXPECT_TRUE(IsUtf8(*utf8));
  EXPECT_TRUE(utf8->starts_with("A 한글ㄱㅏ"));
  auto back = c.ToJohab(*utf8, fault);
  ASSERT_TRUE(back) << fault.what;
  EXPECT_EQ(*back, johab);
}

TEST(TextConverter, RefusalsNameTheColumnAndTheCharacter) {
  TextConverter c;
  TextFault fault;
  EXPECT_FALSE(c.ToJohab("ab😀", fault));
  EXPECT_EQ(fault.column, 3);
  EXPECT_NE(fault.what.find("U+1F600"), std::string::npos);
  // 0xC3 opens a two-byte UTF-8 sequence, but '(' is no continuation byte, so the fault lies at
  // the second character.
  EXPECT_FALSE(c.ToJohab("a\xC3(", fault));
  EXPECT_EQ(fault.column, 2);
  EXPECT_FALSE(c.ToUtf8("x\x80\x41", fault));
  EXPECT_EQ(fault.column, 2);
  EXPECT_NE(fault.what.find("80 41"), std::string::npos);
  EXPECT_FALSE(c.ToUtf8(std::string("x") + std::string("한"_j).substr(0, 1), fault));
}

TEST(DecodeTextLines, ChoosesTheEncoding) {
  struct Case {
    std::vector<std::string> raw;
    TextEncoding encoding;
    bool bom;
    std::vector<std::string> lines;
  };
  const std::string han(std::string("한"_j));
  const Case cases[] = {
      {{"plain", "ascii"}, TextEncoding::Johab, false, {"plain", "ascii"}},
      {{"\xEF\xBB\xBFplain"}, TextEncoding::Utf8, true, {"plain"}},
      {{":시작", "한"}, TextEncoding::Utf8, false, {std::string(":시작"_j), han}},
      {{":" + han, "x"}, TextEncoding::Johab, false, {":" + han, "x"}},
      {{}, TextEncoding::Johab, false, {}},
  };
  for (const Case& k : cases) {
    DecodedLines d = DecodeTextLines(k.raw);
    // The message after << is built only if the assertion fails, so the empty `fault` of a good
    // result is not dereferenced.
    ASSERT_TRUE(d.ok()) << d.fault->what;
    EXPECT_EQ(d.encoding, k.encoding);
    EXPECT_EQ(d.bom, k.bom);
    EXPECT_EQ(d.lines, k.lines);
  }
}

TEST(DecodeTextLines, NeitherEncodingStopsAtTheFirstBadLine) {
  DecodedLines d = DecodeTextLines({"ok", "fine", "bad \x80\x20 here", "\xFF"});
  ASSERT_FALSE(d.ok());
  EXPECT_EQ(d.fault->line, 3);
  EXPECT_EQ(d.fault->column, 5);
  // UTF-8 with a character Johab lacks: refused, never compiled as bytes.
  d = DecodeTextLines({"\xEF\xBB\xBFok", "emoji 😀"});
  ASSERT_FALSE(d.ok());
  EXPECT_EQ(d.fault->line, 2);
  EXPECT_EQ(d.fault->column, 7);
}

TEST(EncodeTextLines, WritesBackWhatWasRead) {
  std::vector<std::string> raw = {"\xEF\xBB\xBF:시작", "말 ☺"};
  DecodedLines d = DecodeTextLines(raw);
  ASSERT_TRUE(d.ok());
  TextFault fault;
  auto back = EncodeTextLines(d.lines, d.encoding, d.bom, fault);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, raw);
  // Decoded lines are Johab already, so writing them as Johab without a mark must return them
  // unchanged.
  EXPECT_EQ(*EncodeTextLines(d.lines, TextEncoding::Johab, false, fault), d.lines);
}

}  // namespace
}  // namespace vex
