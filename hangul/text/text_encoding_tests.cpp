#include "hangul/text/text_encoding.h"

#include <gtest/gtest.h>

#include "hangul/text/johab.h"
#include "platform/base/files.h"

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

// The checks step over ASCII eight bytes at a time: a bad byte must be found
// at every offset of a run, whether the run is at the start, the end or
// around a Korean character.
TEST(EncodingChecks, FindTheBadByteAtEveryOffset) {
  const std::string han(std::string("한"_j));
  for (size_t at = 0; at < 20; ++at) {
    for (const std::string& before : {std::string(), han}) {
      std::string text = before + std::string(24, 'a');
      const size_t bad = before.size() + at;
      text[bad] = '\x80';  // a lone trail: neither Johab nor UTF-8
      EXPECT_EQ(FirstNonJohab(text), bad) << at;
      EXPECT_FALSE(IsUtf8(text)) << at;
      EXPECT_TRUE(HasMultiByte(text.substr(before.size()))) << at;
      text[bad] = 'a';
      EXPECT_EQ(FirstNonJohab(text), std::nullopt) << at;
      EXPECT_FALSE(HasMultiByte(text.substr(before.size()))) << at;
    }
  }
  // A lead as the last byte, and a lead before a byte no trail may be.
  EXPECT_EQ(FirstNonJohab(std::string(9, 'x') + "\x88"), 9u);
  EXPECT_EQ(FirstNonJohab("\x88\x41\xD4\x7F"), 2u);
  EXPECT_EQ(FirstNonJohab("\xE0\x31\xE0\x30"), 2u);
  EXPECT_TRUE(IsUtf8(std::string(11, 'x') + "한글"));
  EXPECT_FALSE(IsUtf8(std::string(11, 'x') + "\xED\xA0\x80"));  // a surrogate
}

// The view decoder over a whole file must give what the line decoder gives
// for the same file's lines: encoding, mark, lines and the fault's place.
TEST(DecodeTextViews, AgreesWithTheLineDecoder) {
  const std::string han(std::string("한글"_j));
  const std::string cases[] = {
      "",
      "plain\r\nascii\r\n",
      "\xEF\xBB\xBF",
      "\xEF\xBB\xBF\x1a",
      "\xEF\xBB\xBFplain\r\n",
      ":시작\r\n한\r\n말 ☺",
      ":" + han + "\r\nx\r\n" + han,
      "ok\r\nfine\r\nbad \x80\x20 here\r\n\xFF",
      "\xEF\xBB\xBFok\r\nemoji 😀\r\n",
      "half " + han.substr(0, 1) + "\r\nnext",
      "한\r\n" + han,  // UTF-8 then Johab: not UTF-8, and no Johab
  };
  for (const std::string& text : cases) {
    const std::vector<std::string_view> views = SplitLineFile(text);
    const DecodedLines by_lines = DecodeTextLines(std::vector<std::string>(views.begin(), views.end()));
    const DecodedViews by_views = DecodeTextViews(WithoutEofMark(text), views);
    const std::string shown = testing::PrintToString(text);
    ASSERT_EQ(by_views.ok(), by_lines.ok()) << shown;
    if (!by_lines.ok()) {
      EXPECT_EQ(by_views.fault->line, by_lines.fault->line) << shown;
      EXPECT_EQ(by_views.fault->column, by_lines.fault->column) << shown;
      EXPECT_EQ(by_views.fault->what, by_lines.fault->what) << shown;
      continue;
    }
    EXPECT_EQ(by_views.encoding, by_lines.encoding) << shown;
    EXPECT_EQ(by_views.bom, by_lines.bom) << shown;
    EXPECT_EQ(std::vector<std::string>(by_views.lines.begin(), by_views.lines.end()), by_lines.lines) << shown;
  }
}

TEST(DecodeTextViews, JohabLinesStayInTheFileAndMovesKeepTheirViews) {
  const std::string text = std::string(":시작\r\n말"_j);
  const std::vector<std::string_view> views = SplitLineFile(text);
  DecodedViews johab = DecodeTextViews(text, views);
  ASSERT_TRUE(johab.ok());
  EXPECT_EQ(johab.lines[0].data(), text.data());
  EXPECT_TRUE(johab.converted.empty());
  const std::string utf8 = "a\r\n말";
  DecodedViews converted = DecodeTextViews(utf8, SplitLineFile(utf8));
  DecodedViews moved = std::move(converted);
  ASSERT_EQ(moved.lines.size(), 2u);
  EXPECT_EQ(moved.lines[1], std::string("말"_j));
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
