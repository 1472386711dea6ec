#include "hangul/text_draw.h"

#include <array>
#include <cstdint>

#include "hangul/glyphs.h"

namespace vex {
namespace {

// Each bit of a byte doubled: the row of a double-width glyph.
constexpr std::array<uint16_t, 256> kDoubled = [] {
  std::array<uint16_t, 256> t{};
  for (unsigned b = 0; b < 256; ++b) {
    unsigned w = 0;
    for (int bit = 0; bit < 8; ++bit)
      if (b & (1u << bit)) w |= 3u << (2 * bit);
    t[b] = uint16_t(w);
  }
  return t;
}();

constexpr uint8_t kSpace = 0x20;

// What is the same for every character of one call.
struct Pen {
  Screen& screen;
  bool opaque, wide, tall;
  std::array<uint8_t, 4> fg{}, bg{};  // per plane: FF when the colour has that bit
};

// Writes `count` screen bytes of one pixel row at byte column bx, all four
// planes; bytes off the screen are dropped, never wrapped.
void PutRowBytes(const Pen& pen, long long y, long long bx, const uint8_t* bits, int count) {
  if (y < 0 || y >= kScreenHeight) return;
  size_t row = size_t(y) * kBytesPerRow;
  for (int k = 0; k < count; ++k) {
    long long col = bx + k;
    if (col < 0 || col >= kBytesPerRow) continue;
    size_t at = row + size_t(col);
    uint8_t g = bits[k];
    for (int p = 0; p < 4; ++p) {
      uint8_t& dst = pen.screen.planes[size_t(p)][at];
      if (pen.opaque)
        dst = uint8_t((pen.fg[size_t(p)] & g) | (pen.bg[size_t(p)] & ~g));
      else
        dst = uint8_t((dst & ~g) | (pen.fg[size_t(p)] & g));
    }
  }
}

// Draws a glyph of 16 rows, each `width_bytes` (1 or 2) bytes, at (x, y);
// x is a multiple of 8 (columns are whole screen bytes).
void DrawGlyph(const Pen& pen, long long x, long long y, const uint8_t* rows, int width_bytes) {
  long long bx = x / 8;
  if (bx >= kBytesPerRow || y >= kScreenHeight) return;
  uint8_t out[4];
  for (int r = 0; r < 16; ++r) {
    const uint8_t* src = rows + r * width_bytes;
    int count = 0;
    for (int k = 0; k < width_bytes; ++k) {
      if (pen.wide) {
        uint16_t d = kDoubled[src[k]];
        out[count++] = uint8_t(d >> 8);
        out[count++] = uint8_t(d);
      } else {
        out[count++] = src[k];
      }
    }
    if (pen.tall) {
      PutRowBytes(pen, y + 2 * r, bx, out, count);
      PutRowBytes(pen, y + 2 * r + 1, bx, out, count);
    } else {
      PutRowBytes(pen, y + r, bx, out, count);
    }
  }
}

}  // namespace

void HanPrintTo(Screen& screen, const HanFonts& fonts, int double_width, int double_height,
                int column, int row, int mode, int foreground, int background,
                std::string_view text) {
  if (text.empty()) return;
  Pen pen{screen, mode == 0 || mode == 2, double_width == 1, double_height == 1, {}, {}};
  for (int p = 0; p < 4; ++p) {
    pen.fg[size_t(p)] = (foreground >> p) & 1 ? 0xFF : 0x00;
    pen.bg[size_t(p)] = (background >> p) & 1 ? 0xFF : 0x00;
  }
  long long x = static_cast<long long>(column) * 8;
  long long y = mode == 2 || mode == 3 ? row : static_cast<long long>(row) * 16;
  const long long ascii_advance = pen.wide ? 16 : 8;
  uint8_t composed[kGlyphBytes];
  for (size_t k = 0; k < text.size() && x < kScreenWidth;) {
    auto b = static_cast<uint8_t>(text[k]);
    if (b < 0x80 || k + 1 == text.size()) {
      // A lead byte with nothing after it shows as a space.
      uint8_t glyph = b < 0x80 ? b : kSpace;
      DrawGlyph(pen, x, y, fonts.eng.data() + size_t(glyph) * 16, 1);
      x += ascii_advance;
      ++k;
    } else {
      auto trail = static_cast<uint8_t>(text[k + 1]);
      DrawGlyph(pen, x, y, GlyphFor(fonts.han.data(), b, trail, composed), 2);
      x += 2 * ascii_advance;
      k += 2;
    }
  }
}

void HanPrint(HanLib& han, int double_width, int double_height, int column, int row, int mode,
              int foreground, int background, std::string_view text) {
  HanPrintTo(han.p.screen, han.fonts, double_width, double_height, column, row, mode, foreground,
             background, text);
}

}  // namespace vex
