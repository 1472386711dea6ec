#include "hangul/text/text_encoding.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "hangul/text/encoding_scan.h"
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

char32_t SymbolChar(unsigned trail) {
  char32_t c = kSymbols[trail - 0x80];
  return c ? c : kPrivateSymbols + trail;
}

std::optional<unsigned> SymbolTrail(char32_t c) {
  if (c >= kPrivateSymbols + 0x80 && c <= kPrivateSymbols + 0xFF) return unsigned(c - kPrivateSymbols);
  for (unsigned k = 0; k < kSymbols.size(); ++k)
    if (kSymbols[k] == c) return 0x80 + k;
  return std::nullopt;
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
    std::snprintf(buffer, sizeof buffer, " %02X", unsigned(static_cast<unsigned char>(b)));
    out += buffer;
  }
  return out;
}

}  // namespace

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

std::optional<std::string> TextConverter::Iconv(iconv_t cd, std::string_view in) {
  if (cd == iconv_t(-1)) return std::nullopt;
  std::string copy(in);
  char buffer[16];
  char* in_p = copy.data();
  char* out_p = buffer;
  size_t in_left = copy.size(), out_left = sizeof buffer;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &in_p, &in_left, &out_p, &out_left) == size_t(-1) || in_left != 0) return std::nullopt;
  return std::string(buffer, size_t(out_p - buffer));
}

std::optional<std::string> TextConverter::ToJohab(std::string_view utf8, TextFault& fault) {
  std::vector<char> out;
  if (!AppendJohab(utf8, out, fault)) return std::nullopt;
  return std::string(out.begin(), out.end());
}

bool TextConverter::AppendJohab(std::string_view utf8, std::vector<char>& out, TextFault& fault) {
  const size_t start = out.size();
  int column = 0;
  for (size_t at = 0; at < utf8.size();) {
    ++column;
    if (static_cast<unsigned char>(utf8[at]) < 0x80) {
      out.push_back(utf8[at++]);
      continue;
    }
    char32_t c = 0;
    size_t len = Utf8At(utf8, at, c);
    if (len == 0) {
      fault = {0, column, "invalid UTF-8 " + BytesWords(utf8.substr(at, 1))};
      out.resize(start);
      return false;
    }
    std::string_view one = utf8.substr(at, len);
    at += len;
    if (c < 0x80) {
      out.push_back(char(c));
      continue;
    }
    uint16_t code = JohabCodeOf(c);
    if (code != 0xFFFF && code != 0) {
      out.push_back(char(code >> 8));
      out.push_back(char(code & 0xFF));
    } else if (auto trail = SymbolTrail(c)) {
      out.push_back(char(0xD4));
      out.push_back(char(*trail));
    } else if (auto johab = Iconv(to_johab_, one); johab && johab->size() == 2) {
      out.insert(out.end(), johab->begin(), johab->end());
    } else {
      fault = {0, column, "no Johab form for " + CodePointWords(c)};
      out.resize(start);
      return false;
    }
  }
  return true;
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
    auto trail = at + 1 < johab.size() ? static_cast<unsigned char>(johab[at + 1]) : 0u;
    std::string_view pair = johab.substr(at, 2);
    std::optional<std::string> utf8;
    if (JohabPair(lead, trail)) {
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

std::string_view EncodingName(TextEncoding e) { return e == TextEncoding::Utf8 ? "UTF-8" : "Johab"; }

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
    if (n == 0 && out.bom) line.remove_prefix(kUtf8Bom.size());
    TextFault fault;
    auto johab = converter.ToJohab(line, fault);
    if (!johab) {
      fault.line = int(n + 1);
      out.fault = fault;
      out.lines.clear();
      return out;
    }
    out.lines.push_back(std::move(*johab));
  }
  return out;
}

namespace {

// The fault of the first line that is not Johab: the lines are searched
// again only once the whole text is known to hold one.
TextFault JohabFault(std::span<const std::string_view> lines) {
  for (size_t n = 0; n < lines.size(); ++n)
    if (auto at = FirstNonJohab(lines[n]))
      return {int(n + 1), int(*at + 1), "neither Johab nor UTF-8: " + BytesWords(lines[n].substr(*at, 2))};
  return {};
}

}  // namespace

// Line breaks are ASCII and no UTF-8 sequence or Johab pair holds one, so
// the whole text answers what every line would answer. The ASCII before the
// first high byte is passed once: it is valid in both encodings, and a text
// with no high byte is Johab.
DecodedViews DecodeTextViews(std::string_view text, std::span<const std::string_view> raw_lines) {
  DecodedViews out;
  out.bom = !raw_lines.empty() && raw_lines.front().starts_with(kUtf8Bom);
  const std::string_view from_high = text.substr(FirstHighByte(text));
  const bool utf8 = out.bom || (!from_high.empty() && IsUtf8(from_high));
  if (!utf8) {
    if (FirstNonJohab(from_high)) {
      out.fault = JohabFault(raw_lines);
      return out;
    }
    out.lines = raw_lines;
    return out;
  }
  out.encoding = TextEncoding::Utf8;
  TextConverter converter;
  std::vector<size_t> ends;
  ends.reserve(raw_lines.size());
  out.converted.reserve(text.size());
  for (size_t n = 0; n < raw_lines.size(); ++n) {
    std::string_view line = raw_lines[n];
    if (n == 0 && out.bom) line.remove_prefix(kUtf8Bom.size());
    TextFault fault;
    if (!converter.AppendJohab(line, out.converted, fault)) {
      fault.line = int(n + 1);
      out.fault = fault;
      out.converted.clear();
      return out;
    }
    ends.push_back(out.converted.size());
  }
  // Views are taken only now that the buffer has stopped growing.
  out.converted_lines.reserve(ends.size());
  size_t start = 0;
  for (size_t end : ends) {
    out.converted_lines.emplace_back(out.converted.data() + start, end - start);
    start = end;
  }
  out.lines = out.converted_lines;
  return out;
}

std::optional<std::vector<std::string>> EncodeTextLines(const std::vector<std::string>& johab_lines,
                                                        TextEncoding encoding, bool bom, TextFault& fault) {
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
    if (out.empty()) out.emplace_back();
    out.front().insert(0, kUtf8Bom);
  }
  return out;
}

}  // namespace vex
