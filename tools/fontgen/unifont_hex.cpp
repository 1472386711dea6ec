/*
 * Turns the text of a .hex font into a map from code point to bitmap. ReadHexFont hands each line
 * to ParseLine, whose false result drops just that line, so one bad glyph does not stop the load.
 */
#include "tools/fontgen/unifont_hex.h"

#include <fstream>
#include <string>

namespace fontgen {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool ParseLine(const std::string& line, uint32_t& code, HexGlyph& glyph) {
  size_t colon = line.find(':');
  // At most six digits keep the code below 2^24, so the sum in the loop cannot overflow.
  if (colon == std::string::npos || colon == 0 || colon > 6) return false;
  code = 0;
  for (size_t k = 0; k < colon; ++k) {
    int d = HexDigit(line[k]);
    if (d < 0) return false;
    code = code * 16 + uint32_t(d);
  }
  std::string digits = line.substr(colon + 1);
  while (!digits.empty() && (digits.back() == '\r' || digits.back() == ' ')) digits.pop_back();
  if (digits.size() != 32 && digits.size() != 64) return false;
  glyph.width = digits.size() == 32 ? 8 : 16;
  int bytes_per_row = glyph.width / 8;
  for (int row = 0; row < 16; ++row) {
    for (int b = 0; b < bytes_per_row; ++b) {
      size_t at = size_t(row * bytes_per_row + b) * 2;
      int hi = HexDigit(digits[at]), lo = HexDigit(digits[at + 1]);
      if (hi < 0 || lo < 0) return false;
      // Rows are two bytes apart for both widths: row 3 of a narrow glyph lands in rows[6], and
      // rows[7] stays 0.
      glyph.rows[row * 2 + b] = uint8_t(hi * 16 + lo);
    }
  }
  return true;
}

}  // namespace

std::optional<HexFont> ReadHexFont(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  HexFont font;
  std::string line;
  while (std::getline(in, line)) {
    uint32_t code = 0;
    HexGlyph glyph;
    // A repeated code point replaces the earlier glyph.
    if (ParseLine(line, code, glyph) && code <= 0xFFFF) font[code] = glyph;
  }
  return font;
}

}  // namespace fontgen
