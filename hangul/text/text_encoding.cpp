/*
 * Converts text between UTF-8 and Johab one character at a time, and decides which of the two a
 * file's lines are in. Both decoders settle the encoding for the text as a whole, then either keep
 * Johab lines as they are or run each line through the converter. The converter sees one line at a
 * time and reports only a column, so its callers fill in the line number. Encoding runs the other
 * way and puts the byte-order mark back.
 */
#include "hangul/text/text_encoding.h"

#include <cstdint>
#include <cstdio>

#include "hangul/text/encoding_scan.h"
#include "hangul/text/johab_unicode.h"

namespace vex {
namespace {

std::string CodePointWords(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", unsigned(c));
  return buffer;
}

std::string BytesWords(std::string_view bytes) {
  std::string out = "bytes";
  char buffer[8];
  for (char b : bytes) {
    // The cast keeps a high byte from being sign-extended where char is signed: 0x80 must print as
    // 80, not FFFFFF80, which would also overrun the room for three characters.
    std::snprintf(buffer, sizeof buffer, " %02X", unsigned(static_cast<unsigned char>(b)));
    out += buffer;
  }
  return out;
}

}  // namespace

// The code point's size picks one to four bytes, six bits going into each trailing byte. U+D55C
// takes the three-byte branch and gives ED 95 9C.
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

std::optional<std::string> TextConverter::ToJohab(std::string_view utf8, TextFault& fault) {
  std::vector<char> out;
  if (!AppendJohab(utf8, out, fault)) return std::nullopt;
  return std::string(out.begin(), out.end());
}

bool TextConverter::AppendJohab(std::string_view utf8, std::vector<char>& out, TextFault& fault) {
  // Remembers where this call began, so a fault removes only its own bytes and leaves earlier
  // lines in the buffer intact.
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
    at += len;
    if (const std::optional<uint16_t> code = JohabOfUnicode(c)) {
      // Lead byte first, then trail: code 0xD480 is stored as D4 80.
      out.push_back(char(*code >> 8));
      out.push_back(char(*code & 0xFF));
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
    // At the end of the text substr yields a single byte, so a lone lead fails the size test below
    // and is reported by itself.
    const std::string_view pair = johab.substr(at, 2);
    const std::optional<char32_t> c =
        pair.size() == 2 ? UnicodeOfJohab(lead, static_cast<unsigned char>(pair[1])) : std::nullopt;
    if (!c) {
      fault = {0, column, "not a Johab character: " + BytesWords(pair)};
      return std::nullopt;
    }
    PutUtf8(out, *c);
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
    // One invalid line rules out UTF-8 for the whole text, and plain ASCII, valid in both
    // encodings, stays Johab because no line has a multi-byte character.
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
    // The mark is dropped before conversion, so columns on the first line count from the character
    // after it.
    if (n == 0 && out.bom) line.remove_prefix(kUtf8Bom.size());
    TextFault fault;
    auto johab = converter.ToJohab(line, fault);
    if (!johab) {
      fault.line = int(n + 1);
      out.fault = fault;
      // Lines converted before the fault are discarded, so a failed result carries no partial
      // text.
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
  // A non-empty remainder starts with a high byte, so if it is valid UTF-8 it must hold a
  // multi-byte character; this matches the line decoder's test.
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
  // Offsets are kept instead of views because a reallocation of the buffer would leave views
  // dangling.
  std::vector<size_t> ends;
  ends.reserve(raw_lines.size());
  // Johab needs no more room than UTF-8: ASCII stays one byte, and anything else shrinks or keeps
  // its size at two.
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
    // An empty line repeats the previous end. Lines of 1, 0 and 2 Johab bytes give ends 1, 1, 3,
    // and so the views [0,1), [1,1) and [1,3).
    ends.push_back(out.converted.size());
  }
  // Views are taken only now that the buffer has stopped growing.
  out.converted_lines.reserve(ends.size());
  size_t start = 0;
  for (size_t end : ends) {
    out.converted_lines.emplace_back(out.converted.data() + start, end - start);
    start = end;
  }
  // The span points into the vector's heap storage, which moving the result hands over without
  // relocating.
  out.lines = out.converted_lines;
  return out;
}

std::optional<std::vector<std::string>> EncodeTextLines(const std::vector<std::string>& johab_lines,
                                                        TextEncoding encoding, bool bom, TextFault& fault) {
  // Johab lines go back unchanged and unchecked, and the mark flag has no effect here.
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
    // The mark needs a line to sit in, so an empty list becomes one line holding only the mark.
    if (out.empty()) out.emplace_back();
    out.front().insert(0, kUtf8Bom);
  }
  return out;
}

}  // namespace vex
