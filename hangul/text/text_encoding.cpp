/*
 * Converts whole texts, line by line, between UTF-8 and Johab. DecodeTextLines picks one encoding
 * from all the lines together, then either takes checked Johab bytes unchanged or runs each line
 * through a TextConverter; EncodeTextLines goes the other way. Both converter directions copy
 * ASCII, map lead byte D4 through kSymbols and leave to iconv what the tables do not cover. They
 * stop at the first character they cannot map and report its column, and the line functions add
 * the line number.
 */
#include "hangul/text/text_encoding.h"

#include <array>
#include <cstdio>

#include "hangul/text/johab.h"

namespace vex {
namespace {

// What the font draws for D4 80 - D4 FF; 0 where the drawing is not unique
// (a blank, or a glyph drawn twice), which then uses U+F700 + the trail.
constexpr std::array<char32_t, 128> kSymbols = {
    0,     U'☺',  U'☻',  U'♥',  U'♦',  U'♣',  U'♠',  U'•',  U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►',  U'◄',  U'↕',  U'‼',  U'¶',  U'§',  U'▬',  U'↨',  U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    U'日', U'月', U'火', U'水', U'木', U'金', U'土', U'年', U'◉', U'⌐', U'¬', U'½', U'¼', U'▁', U'∿', 0,
    U'░',  U'▒',  U'▓',  U'│',  U'┤',  U'╡',  U'╢',  U'╖',  U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└',  U'┴',  U'┬',  U'├',  U'─',  U'┼',  U'╞',  U'╟',  U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨',  U'╤',  U'╥',  U'╙',  U'╘',  U'╒',  U'╓',  U'╫',  U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α',  U'ß',  U'Γ',  U'π',  U'Σ',  U'σ',  U'µ',  U'τ',  U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡',  U'±',  U'≥',  U'≤',  U'⌠',  U'⌡',  U'÷',  U'≈',  U'°', U'∙', U'⏎', U'√', U'ⁿ', U'²', 0,    0};
constexpr char32_t kPrivateSymbols = 0xF700;

// The trail must be 80-FF, or the index leaves the table. Trail 81 gives ☺, while trail 80 has a 0
// entry and gives U+F780.
char32_t SymbolChar(unsigned trail) {
  char32_t c = kSymbols[trail - 0x80];
  return c ? c : kPrivateSymbols + trail;
}

// Inverse of SymbolChar. The private range is accepted for every trail, even one with a drawing of
// its own, so U+F781 and ☺ both give 81. Do not pass 0: it would match the first blank entry.
std::optional<unsigned> SymbolTrail(char32_t c) {
  if (c >= kPrivateSymbols + 0x80 && c <= kPrivateSymbols + 0xFF) return unsigned(c - kPrivateSymbols);
  for (unsigned k = 0; k < kSymbols.size(); ++k)
    if (kSymbols[k] == c) return 0x80 + k;
  return std::nullopt;
}


// Length of the UTF-8 sequence at `at` and its code point; 0 when invalid.
size_t Utf8At(std::string_view s, size_t at, char32_t& c) {
  auto b = static_cast<unsigned char>(s[at]);
  // A continuation byte (80-BF) or F8 and above cannot start a sequence and gets length 0.
  size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  if (len == 0 || at + len > s.size()) return 0;
  c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (size_t n = 1; n < len; ++n) {
    auto t = static_cast<unsigned char>(s[at + n]);
    if ((t & 0xC0) != 0x80) return 0;
    c = (c << 6) | (t & 0x3F);
  }
  // Smallest code point for each length, indexed by length. It rejects overlong forms: C0 80
  // decodes to 0, below the 0x80 that two bytes require. Surrogates and values above 10FFFF fail
  // as well.
  constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kLeast[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return len;
}

// Checks byte ranges only; a pair that passes can still have no character in iconv.
bool JohabPair(unsigned lead, unsigned trail) {
  if (lead >= 0x84 && lead <= 0xD3)
    return (trail >= 0x41 && trail <= 0x7E) || (trail >= 0x81 && trail <= 0xFE);
  // Hangul leads end at D3, since the highest initial is 20 and 0x80 + 20 * 4 + 3 = D3. D4 is
  // therefore free for the font symbols.
  if (lead == 0xD4) return trail >= 0x80;
  if ((lead >= 0xD8 && lead <= 0xDE) || (lead >= 0xE0 && lead <= 0xF9))
    return (trail >= 0x31 && trail <= 0x7E) || (trail >= 0x91 && trail <= 0xFE);
  return false;
}

std::string CodePointWords(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", unsigned(c));
  return buffer;
}

std::string BytesWords(std::string_view bytes) {
  std::string out = "bytes";
  char buffer[8];
  for (char b : bytes) {
    // Without the cast through unsigned char, a negative char would print as FFFFFFxx and overrun
    // the two digits.
    std::snprintf(buffer, sizeof buffer, " %02X", unsigned(static_cast<unsigned char>(b)));
    out += buffer;
  }
  return out;
}

}  // namespace

// Does not validate c. U+F780, for example, becomes EF 9E 80.
void PutUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

TextConverter::TextConverter()
    : to_johab_(iconv_open("JOHAB", "UTF-8")), to_utf8_(iconv_open("UTF-8", "JOHAB")) {}

TextConverter::~TextConverter() {
  if (to_johab_ != iconv_t(-1)) iconv_close(to_johab_);
  if (to_utf8_ != iconv_t(-1)) iconv_close(to_utf8_);
}

// Converts a single character, which is why 16 bytes of output are enough. A converter that failed
// to open, a conversion error or unread input all give nullopt.
std::optional<std::string> TextConverter::Iconv(iconv_t cd, std::string_view in) {
  if (cd == iconv_t(-1)) return std::nullopt;
  std::string copy(in);
  char buffer[16];
  char* in_p = copy.data();
  char* out_p = buffer;
  size_t in_left = copy.size(), out_left = sizeof buffer;
  // The descriptor is shared by successive calls, so this returns it to its initial state in case
  // an earlier call failed midway.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &in_p, &in_left, &out_p, &out_left) == size_t(-1) || in_left != 0) return std::nullopt;
  return std::string(buffer, size_t(out_p - buffer));
}

std::optional<std::string> TextConverter::ToJohab(std::string_view utf8, TextFault& fault) {
  std::string out;
  int column = 0;
  for (size_t at = 0; at < utf8.size();) {
    // Columns count characters from 1, not bytes, so a three-byte syllable advances the column by
    // one.
    ++column;
    char32_t c = 0;
    size_t len = Utf8At(utf8, at, c);
    if (len == 0) {
      fault = {0, column, "invalid UTF-8 " + BytesWords(utf8.substr(at, 1))};
      return std::nullopt;
    }
    std::string_view one = utf8.substr(at, len);
    at += len;
    if (c < 0x80) {
      out += char(c);
      continue;
    }
    uint16_t code = JohabCodeOf(c);
    if (code != 0xFFFF && code != 0) {
      out += char(code >> 8);
      out += char(code & 0xFF);
    } else if (auto trail = SymbolTrail(c)) {
      // The symbol table is tried before iconv, so a character in it takes its D4 code even if
      // iconv knows another: 日 becomes D4 A0.
      out += char(0xD4);
      out += char(*trail);
    } else if (auto johab = Iconv(to_johab_, one); johab && johab->size() == 2) {
      // Only two-byte results are accepted. A single byte would be read back as ASCII and turn
      // into a different character.
      out += *johab;
    } else {
      fault = {0, column, "no Johab form for " + CodePointWords(c)};
      return std::nullopt;
    }
  }
  return out;
}

std::optional<std::string> TextConverter::ToUtf8(std::string_view johab, TextFault& fault) {
  std::string out;
  int column = 0;
  for (size_t at = 0; at < johab.size();) {
    ++column;
    auto lead = static_cast<unsigned char>(johab[at]);
    if (lead < 0x80) {
      out += char(lead);
      ++at;
      continue;
    }
    // A lead at the end of the text gets trail 0, which no range in JohabPair allows, so it ends
    // in the fault below.
    auto trail = at + 1 < johab.size() ? static_cast<unsigned char>(johab[at + 1]) : 0u;
    std::string_view pair = johab.substr(at, 2);
    std::optional<std::string> utf8;
    if (JohabPair(lead, trail)) {
      // D4 must not reach iconv, as its meaning here comes from the font's drawings.
      if (lead == 0xD4) {
        utf8.emplace();
        PutUtf8(*utf8, SymbolChar(trail));
      } else {
        utf8 = Iconv(to_utf8_, pair);
      }
    }
    if (!utf8) {
      fault = {0, column, "not a Johab character: " + BytesWords(pair)};
      return std::nullopt;
    }
    out += *utf8;
    at += 2;
  }
  return out;
}

// Returns the byte offset of the lead of the first bad pair. Pairs are checked by range alone,
// without iconv.
std::optional<size_t> FirstNonJohab(std::string_view text) {
  for (size_t at = 0; at < text.size(); ++at) {
    auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) continue;
    if (at + 1 >= text.size() || !JohabPair(lead, static_cast<unsigned char>(text[at + 1]))) return at;
    // Together with the loop's own step this passes the whole pair; otherwise the trail would be
    // tested as a lead.
    ++at;
  }
  return std::nullopt;
}

bool IsUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    char32_t c;
    size_t len = Utf8At(text, at, c);
    if (len == 0) return false;
    at += len;
  }
  return true;
}

bool HasMultiByte(std::string_view text) {
  for (char b : text)
    if (static_cast<unsigned char>(b) >= 0x80) return true;
  return false;
}

std::string_view EncodingName(TextEncoding e) { return e == TextEncoding::Utf8 ? "UTF-8" : "Johab"; }

// A BOM settles the encoding as UTF-8. Without one, every line must be valid UTF-8 and at least
// one must hold a multi-byte character, so pure ASCII or empty input counts as Johab, where its
// bytes are the same.
DecodedLines DecodeTextLines(const std::vector<std::string>& raw_lines) {
  DecodedLines out;
  out.bom = !raw_lines.empty() && raw_lines.front().starts_with(kUtf8Bom);
  bool utf8 = out.bom;
  if (!utf8) {
    bool all_valid = true, multi = false;
    for (const std::string& line : raw_lines) {
      all_valid = all_valid && IsUtf8(line);
      multi = multi || HasMultiByte(line);
    }
    utf8 = all_valid && multi;
  }
  if (!utf8) {
    for (size_t n = 0; n < raw_lines.size(); ++n) {
      if (auto at = FirstNonJohab(raw_lines[n])) {
        // This column is a byte offset plus one, unlike the character columns ToJohab reports.
        out.fault = TextFault{int(n + 1), int(*at + 1),
                              "neither Johab nor UTF-8: " + BytesWords(raw_lines[n].substr(*at, 2))};
        return out;
      }
    }
    out.lines = raw_lines;
    return out;
  }
  out.encoding = TextEncoding::Utf8;
  TextConverter converter;
  for (size_t n = 0; n < raw_lines.size(); ++n) {
    std::string_view line = raw_lines[n];
    // The BOM is removed before conversion, so it neither reaches the output nor shifts the
    // columns of the first line.
    if (n == 0 && out.bom) line.remove_prefix(kUtf8Bom.size());
    TextFault fault;
    auto johab = converter.ToJohab(line, fault);
    if (!johab) {
      fault.line = int(n + 1);
      out.fault = fault;
      // Drops the lines converted so far, so a fault never comes with partial text.
      out.lines.clear();
      return out;
    }
    out.lines.push_back(std::move(*johab));
  }
  return out;
}

std::optional<std::vector<std::string>> EncodeTextLines(const std::vector<std::string>& johab_lines,
                                                        TextEncoding encoding, bool bom, TextFault& fault) {
  // Johab lines are returned unchecked, and bom has no effect on them.
  if (encoding == TextEncoding::Johab) return johab_lines;
  TextConverter converter;
  std::vector<std::string> out;
  for (size_t n = 0; n < johab_lines.size(); ++n) {
    auto utf8 = converter.ToUtf8(johab_lines[n], fault);
    if (!utf8) {
      fault.line = int(n + 1);
      return std::nullopt;
    }
    out.push_back(std::move(*utf8));
  }
  if (bom) {
    // An empty text still needs a line to carry the BOM, so one is added.
    if (out.empty()) out.emplace_back();
    out.front().insert(0, kUtf8Bom);
  }
  return out;
}

}  // namespace vex
