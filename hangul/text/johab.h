#pragma once
// Korean texts are written in the source as UTF-8 and turned into Johab at
// compile time:  constexpr std::string_view kHelp = "도움말"_j;
// Hangul syllables and compatibility jamo are converted; ASCII stays as is.
// Any other character is a compile error.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vex {
namespace johab_detail {

// Johab medial codes for the 21 vowels in Unicode order (ㅏ ... ㅣ).
inline constexpr uint8_t kMedial[21] = {3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15,
                                        18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
// Johab initial codes for the 19 initials in Unicode order (ㄱ ... ㅎ): 2-20.
// Johab final codes for the 28 finals in Unicode order (none, ㄱ ... ㅎ).
constexpr uint8_t FinalCode(int t) { return t == 0 ? 1 : (t <= 16 ? t + 1 : t + 2); }

// Compatibility jamo U+3131-U+3163 as Johab (initial, medial, final) codes.
// Consonants that can begin a syllable are written as initials; the compound
// finals (ㄳ ㄵ ...) exist only as finals.
struct Jamo { uint8_t i, m, f; };
inline constexpr Jamo kCompat[51] = {
    {2, 2, 1},  {3, 2, 1},  {1, 2, 4},  {4, 2, 1},  {1, 2, 6},  {1, 2, 7},  {5, 2, 1},
    {6, 2, 1},  {7, 2, 1},  {1, 2, 10}, {1, 2, 11}, {1, 2, 12}, {1, 2, 13}, {1, 2, 14},
    {1, 2, 15}, {1, 2, 16}, {8, 2, 1},  {9, 2, 1},  {10, 2, 1}, {1, 2, 20}, {11, 2, 1},
    {12, 2, 1}, {13, 2, 1}, {14, 2, 1}, {15, 2, 1}, {16, 2, 1}, {17, 2, 1}, {18, 2, 1},
    {19, 2, 1}, {20, 2, 1},
    // vowels ㅏ-ㅣ
    {1, 3, 1},  {1, 4, 1},  {1, 5, 1},  {1, 6, 1},  {1, 7, 1},  {1, 10, 1}, {1, 11, 1},
    {1, 12, 1}, {1, 13, 1}, {1, 14, 1}, {1, 15, 1}, {1, 18, 1}, {1, 19, 1}, {1, 20, 1},
    {1, 21, 1}, {1, 22, 1}, {1, 23, 1}, {1, 26, 1}, {1, 27, 1}, {1, 28, 1}, {1, 29, 1}};

constexpr uint16_t CodeOf(int i, int m, int f) { return uint16_t(0x8000 | (i << 10) | (m << 5) | f); }

// Returns the Johab code of one code point, 0 for ASCII, 0xFFFF when unknown.
constexpr uint16_t JohabOf(char32_t c) {
  if (c < 0x80) return 0;
  if (c >= 0xAC00 && c <= 0xD7A3) {
    int s = int(c - 0xAC00);
    int l = s / (21 * 28), v = (s / 28) % 21, t = s % 28;
    return CodeOf(l + 2, kMedial[v], FinalCode(t));
  }
  if (c >= 0x3131 && c <= 0x3163) {
    Jamo j = kCompat[c - 0x3131];
    return CodeOf(j.i, j.m, j.f);
  }
  return 0xFFFF;
}

template <size_t N>
struct Utf8Literal {
  char bytes[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (size_t k = 0; k < N; ++k) bytes[k] = s[k];
  }
};

template <size_t N>
struct JohabText {
  char bytes[N]{};
  size_t length = 0;
  constexpr std::string_view view() const { return {bytes, length}; }
};

template <size_t N>
consteval JohabText<N> Convert(const Utf8Literal<N>& in) {
  JohabText<N> out{};
  size_t k = 0;
  while (k + 1 < N) {  // the last byte is the terminating zero
    auto b = static_cast<unsigned char>(in.bytes[k]);
    char32_t c;
    size_t len;
    if (b < 0x80) { c = b; len = 1; }
    else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; len = 2; }
    else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; len = 3; }
    else { c = b & 0x07; len = 4; }
    for (size_t n = 1; n < len; ++n) c = (c << 6) | (static_cast<unsigned char>(in.bytes[k + n]) & 0x3F);
    k += len;
    uint16_t code = JohabOf(c);
    if (code == 0xFFFF) throw "character without a Johab code";  // compile error in consteval
    if (code == 0) {
      out.bytes[out.length++] = char(c);
    } else {
      out.bytes[out.length++] = char(code >> 8);
      out.bytes[out.length++] = char(code & 0xFF);
    }
  }
  return out;
}

template <Utf8Literal S>
struct Holder {
  static constexpr JohabText<sizeof(S.bytes)> value = Convert(S);
};

}  // namespace johab_detail

// The Johab code of a Hangul syllable or compatibility jamo; 0 for ASCII,
// 0xFFFF for a character without one.
constexpr uint16_t JohabCodeOf(char32_t c) { return johab_detail::JohabOf(c); }

// "한글"_j: the Johab bytes of a UTF-8 literal, as a constant string_view.
template <johab_detail::Utf8Literal S>
constexpr std::string_view operator""_j() {
  return johab_detail::Holder<S>::value.view();
}

// Runtime conversion (hangul/text/johab_unicode.h) for texts that come from
// outside, such as UTF-8 sources of the demo game. Characters without a code,
// and bytes that are none, are replaced by '?'.
std::string Utf8ToJohab(std::string_view utf8);
std::string JohabToUtf8(std::string_view johab);

}  // namespace vex
