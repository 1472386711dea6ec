#include "hangul/text/config_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "hangul/text/johab.h"

namespace vex {
namespace {

TEST(ConfigText, ShiftTable) {
  struct Case { std::string plain, stored; };
  const Case cases[] = {
      {"", ""},
      {"A 1", "D#4"},
      {std::string("\xFE\xFF\x00z", 4), std::string("\x01\x02\x03}", 4)},  // modulo 256
      {std::string("가"_j), "\x8B\x64"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeText(c.plain), c.stored) << c.plain;
    EXPECT_EQ(DecodeText(c.stored), c.plain) << c.plain;
  }
}

TEST(ConfigText, TrimsTrailingBlanks) {
  EXPECT_EQ(DecodeText(""), "");
  EXPECT_EQ(DecodeText("        "), "");
  EXPECT_EQ(DecodeText("DE      "), "AB");  // a padded 8-byte slot
  EXPECT_EQ(DecodeText(" DE"), std::string("\x1D" "AB"));  // leading blanks stay
  EXPECT_EQ(EncodeText("AB   "), "DE");
  EXPECT_EQ(EncodeText("   "), "");
}

TEST(ConfigText, EveryByteRoundTrips) {
  std::string all;
  for (int c = 0; c < 256; ++c) all.push_back(char(c));
  all.push_back('x');  // so no byte that stores as a blank ends the text
  EXPECT_EQ(DecodeText(EncodeText(all)), all);
}

// Straight into a record: the same bytes as the shifted text padded with
// unshifted blanks, cut at the record's width.
TEST(ConfigText, FieldIsTheShiftedTextPadded) {
  struct Case { std::string text; size_t width; std::string record; };
  const Case cases[] = {
      {"AB", 5, "DE   "},
      {"AB   ", 3, "DE "},
      {"ABCDEF", 4, "DEFG"},
      {"AB  CD", 3, "DE#"},  // trimmed before the cut: the blank is text
      {"", 2, "  "},
      {"  ", 2, "  "},
      {std::string("가"_j), 3, "\x8B\x64 "},
  };
  for (const Case& c : cases) {
    std::string record(c.width, '?');
    EncodeTextField(c.text, reinterpret_cast<uint8_t*>(record.data()), c.width);
    EXPECT_EQ(record, c.record) << c.text;
  }
}

// Texts of every length up to past the record, with every byte value and
// blanks inside them, into records of every width the files use: each kept
// byte shifted and the blanks PutField pads with, nothing written past the
// record, and nothing read past the text (it sits in a heap block of its
// exact size, which the sanitizer build watches).
TEST(ConfigText, FieldOfEveryLengthAndWidthIsTheShiftedTextPadded) {
  for (size_t width : {size_t(1), size_t(7), size_t(15), size_t(16), size_t(17), size_t(20), size_t(54)})
    for (size_t n = 0; n <= 60; ++n) {
      std::unique_ptr<char[]> bytes(new char[n]);
      for (size_t i = 0; i < n; ++i) bytes[i] = char(i % 5 == 2 ? ' ' : (i * 37 + n * 11 + width) % 256);
      const std::string_view text(bytes.get(), n);
      std::string expected(text.substr(0, std::min(width, text.find_last_not_of(' ') + 1)));
      for (char& c : expected) c = char(static_cast<unsigned char>(c) + kConfigTextShift);
      expected.resize(width, ' ');
      std::string record(width + 8, '?');
      EncodeTextField(text, reinterpret_cast<uint8_t*>(record.data()), width);
      EXPECT_EQ(record.substr(0, width), expected) << "n=" << n << " width=" << width;
      EXPECT_EQ(record.substr(width), std::string(8, '?')) << "n=" << n << " width=" << width;
    }
}

TEST(ConfigText, IntoABufferWritesWhatEncodeTextReturns) {
  for (const std::string& text : std::vector<std::string>{"", "   ", "AB   ", " A B ", std::string("가 나 "_j), std::string(60, 'x')}) {
    std::string out(text.size() + 1, '?');
    const size_t n = EncodeTextInto(text, reinterpret_cast<uint8_t*>(out.data()));
    EXPECT_EQ(out.substr(0, n), EncodeText(text)) << text;
    EXPECT_EQ(out.substr(n), std::string(text.size() + 1 - n, '?')) << text;  // nothing past the end
  }
}

}  // namespace
}  // namespace vex
