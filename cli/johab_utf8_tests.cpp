/*
 * Compares the converter's output with known strings, then sweeps the pairs with a lead byte from
 * 80 to FF and asks only for non-empty, well-formed UTF-8. IsUtf8 decodes the bytes by itself, so
 * its verdict does not rest on the converter's code.
 */
#include "cli/johab_utf8.h"

#include <gtest/gtest.h>

#include "hangul/johab.h"

namespace vex::cli {
namespace {

// Is the text well-formed UTF-8 (no overlong forms, no surrogates)?
bool IsUtf8(std::string_view s) {
  for (size_t k = 0; k < s.size();) {
    auto b = static_cast<unsigned char>(s[k]);
    // The high bits of the first byte give the length. 0 marks a byte that cannot start a
    // character, such as a stray continuation byte 80 to BF.
    size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || k + len > s.size()) return false;
    char32_t c = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
    for (size_t n = 1; n < len; ++n) {
      auto t = static_cast<unsigned char>(s[k + n]);
      if ((t & 0xC0) != 0x80) return false;
      c = (c << 6) | (t & 0x3F);
    }
    // C1 81, for example, decodes to 41 hex, which fits in one byte, so the two-byte form is
    // refused.
    if ((len == 2 && c < 0x80) || (len == 3 && c < 0x800) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
      return false;
    k += len;
  }
  return true;
}

struct Case {
  std::string johab;
  std::string utf8;
};

TEST(JohabUtf8, ConvertsTextSymbolsAndFallsBackReadably) {
  const Case cases[] = {
      {"##warp 3,4", "##warp 3,4"},
      {std::string("명령어 아니네요."_j), "명령어 아니네요."},
      {std::string(":문서끝"_j) + "!", ":문서끝!"},
      {"\xD4\x81\xD4\xC9\xD4\xCD\xD4\xBB", "☺╔═╗"},   // the font's own symbols
      {"\xD4\xB0\xD4\xDB", "░█"},
      {"\x01\x7F", "☺⌂"},                            // control bytes drawn as pictures
      {"a\xFF\xFF" "b", "a\uFFFD" "b"},              // no such code
      {"x\xB0", "x\uFFFD"},                           // a lead byte that the text cuts off
  };
  JohabUtf8 utf8;
  for (const Case& c : cases) EXPECT_EQ(utf8(c.johab), c.utf8) << c.utf8;
}

TEST(JohabUtf8, EveryTwoByteCodeGivesValidUtf8) {
  // One converter takes all 32768 pairs, so valid pairs also follow refused ones on the same
  // handle.
  JohabUtf8 utf8;
  for (int lead = 0x80; lead <= 0xFF; ++lead)
    for (int trail = 0; trail <= 0xFF; ++trail) {
      std::string in = {char(lead), char(trail)};
      std::string out = utf8(in);
      ASSERT_FALSE(out.empty()) << lead << " " << trail;
      ASSERT_TRUE(IsUtf8(out)) << lead << " " << trail;
    }
}

}  // namespace
}  // namespace vex::cli
