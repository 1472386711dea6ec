#pragma once
// Johab <-> Unicode, one character at a time: the toolset's one converter,
// with no C library charset behind it (the web's has no Johab). Syllables
// and compatibility jamo by Unicode's arithmetic, the font's own symbols
// D4 80 - D4 FF from their table (kSymbolChars), the KS X 1001 symbols and
// hanja from the table tools/johabgen writes. ASCII is not converted: it
// is the same bytes in both.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vex {

// What the font draws for D4 80 - D4 FF. Where the drawing is no character
// of Unicode's, or not unique (the blanks D4 80, D4 FE and D4 FF, and the
// split triangle D4 AF), U+F700 + the trail, from the private-use area, so
// that every symbol has a character of its own and a text converted to
// UTF-8 and back is the same bytes.
extern const std::array<char32_t, 128> kSymbolChars;
inline constexpr char32_t kPrivateSymbols = 0xF700;

// The character of the pair lead, trail; nullopt when it is none.
std::optional<char32_t> UnicodeOfJohab(unsigned lead, unsigned trail);
// The Johab pair (lead << 8 | trail) of a character past ASCII; nullopt
// when it has none.
std::optional<uint16_t> JohabOfUnicode(char32_t c);

// Johab bytes for a terminal or a JSON string, as the fonts draw them: the
// control bytes as the English font's pictures (tab and line feed kept),
// every pair as its character, and U+FFFD for bytes that are no character,
// so that no input makes the output invalid UTF-8.
std::string JohabToShownUtf8(std::string_view johab);

}  // namespace vex
