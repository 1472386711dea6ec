#pragma once
// The byte scans that decide a text's encoding, each with a portable form
// and SIMD forms chosen at run time (the build targets plain x86-64). The
// public checks in text_encoding.h take the fastest form this machine runs;
// the forms are named here so that tests can hold each one to the portable.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vex {

enum class ScanPath { Portable, Sse2, Avx2 };
bool ScanPathAvailable(ScanPath path);

// Offset of the first byte of 0x80 or more; the size when there is none.
size_t FirstHighByteVia(ScanPath path, std::string_view text);
// As FirstNonJohab.
std::optional<size_t> FirstNonJohabVia(ScanPath path, std::string_view text);
// As IsUtf8.
bool IsUtf8Via(ScanPath path, std::string_view text);

size_t FirstHighByte(std::string_view text);

// May `trail` follow `lead` in a Johab character?
bool JohabPair(unsigned lead, unsigned trail);
// Length of the UTF-8 sequence at `at` and its code point; 0 when invalid
// (overlong, a surrogate, past U+10FFFF or cut short). Inline: the
// converter calls it for every character.
inline size_t Utf8At(std::string_view s, size_t at, char32_t& c) {
  auto b = static_cast<unsigned char>(s[at]);
  size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  if (len == 0 || at + len > s.size()) return 0;
  c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (size_t n = 1; n < len; ++n) {
    auto t = static_cast<unsigned char>(s[at + n]);
    if ((t & 0xC0) != 0x80) return 0;
    c = (c << 6) | (t & 0x3F);
  }
  constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kLeast[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return len;
}

}  // namespace vex
