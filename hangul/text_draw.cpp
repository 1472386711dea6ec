#include "hangul/text_draw.h"

#include <array>
#include <cstdint>
#include <cstring>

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

// The glyph rows of one call's text as they fall on the screen bytes of one
// text line: 16 glyph rows of the 80 screen bytes. Every character starts
// on a whole screen byte (x = column x 8), so glyph bytes never need
// shifting, and the rows are then written plane by plane in long runs.
struct LineBits {
  uint8_t rows[16][kBytesPerRow];
  int first = kBytesPerRow, end = 0;  // screen bytes covered: [first, end)
};

// Puts one glyph (16 rows of `width` bytes) at screen byte column bx;
// bytes left or right of the screen are dropped, never wrapped.
void PlaceGlyph(LineBits& line, long long bx, const uint8_t* glyph, int width, bool wide) {
  int out_width = wide ? width * 2 : width;
  for (int k = 0; k < out_width; ++k) {
    long long col = bx + k;
    if (col < 0 || col >= kBytesPerRow) continue;
    int c = int(col);
    if (wide) {
      int src = k / 2;
      bool high = k % 2 == 0;
      for (int r = 0; r < 16; ++r) {
        uint16_t d = kDoubled[glyph[r * width + src]];
        line.rows[r][c] = uint8_t(high ? d >> 8 : d);
      }
    } else {
      for (int r = 0; r < 16; ++r) line.rows[r][c] = glyph[r * width + k];
    }
    if (c < line.first) line.first = c;
    if (c + 1 > line.end) line.end = c + 1;
  }
}

// The common case, a syllable at normal width wholly on the screen: its
// components are OR-ed straight into the line.
void PlaceSyllable(LineBits& line, int c, const uint8_t* han_font, uint16_t code) {
  static constexpr uint8_t kNoFinal[kGlyphBytes] = {};
  ComponentOffsets o = SyllableOffsets(code);
  const uint8_t* a = han_font + o.initial;
  const uint8_t* b = han_font + o.medial;
  const uint8_t* f = o.has_final ? han_font + o.final : kNoFinal;
  for (int r = 0; r < 16; ++r) {  // a glyph row is two bytes: OR them as one word
    uint16_t wa, wb, wf;
    std::memcpy(&wa, a + 2 * r, 2);
    std::memcpy(&wb, b + 2 * r, 2);
    std::memcpy(&wf, f + 2 * r, 2);
    uint16_t w = uint16_t(wa | wb | wf);
    std::memcpy(&line.rows[r][c], &w, 2);
  }
  if (c < line.first) line.first = c;
  if (c + 2 > line.end) line.end = c + 2;
}

// Writes one pixel row of the line into all four planes, eight screen bytes
// at a time where it can.
void WriteRow(Screen& screen, long long y, const LineBits& line, const uint8_t* bits, bool opaque,
              const uint64_t fg[4], const uint64_t bg[4]) {
  if (y < 0 || y >= kScreenHeight) return;
  size_t at = size_t(y) * kBytesPerRow + size_t(line.first);
  int n = line.end - line.first;
  const uint8_t* g = bits + line.first;
  uint8_t* dst[4];
  for (int p = 0; p < 4; ++p) dst[p] = screen.planes[size_t(p)].data() + at;
  int k = 0;
  for (; k + 8 <= n; k += 8) {
    uint64_t glyph;
    std::memcpy(&glyph, g + k, 8);
    for (int p = 0; p < 4; ++p) {
      uint64_t v;
      if (opaque) {
        v = (fg[p] & glyph) | (bg[p] & ~glyph);
      } else {
        std::memcpy(&v, dst[p] + k, 8);
        v = (v & ~glyph) | (fg[p] & glyph);
      }
      std::memcpy(dst[p] + k, &v, 8);
    }
  }
  for (; k < n; ++k) {
    uint8_t glyph = g[k];
    for (int p = 0; p < 4; ++p) {
      uint8_t f = uint8_t(fg[p]), b = uint8_t(bg[p]);
      dst[p][k] = opaque ? uint8_t((f & glyph) | (b & ~glyph)) : uint8_t((dst[p][k] & ~glyph) | (f & glyph));
    }
  }
}

}  // namespace

void HanPrintTo(Screen& screen, const HanFonts& fonts, int double_width, int double_height,
                int column, int row, int mode, int foreground, int background,
                std::string_view text) {
  if (text.empty()) return;
  const bool opaque = mode == 0 || mode == 2, wide = double_width == 1, tall = double_height == 1;
  const long long y = mode == 2 || mode == 3 ? row : static_cast<long long>(row) * 16;
  const int height = tall ? 32 : 16;
  if (y >= kScreenHeight || y + height <= 0 || column >= kBytesPerRow) return;

  LineBits line;
  uint8_t composed[kGlyphBytes];
  long long bx = column;  // screen byte column of the next character
  const int ascii_bytes = wide ? 2 : 1;
  for (size_t k = 0; k < text.size() && bx < kBytesPerRow;) {
    auto b = static_cast<uint8_t>(text[k]);
    if (b < 0x80 || k + 1 == text.size()) {
      // A lead byte with nothing after it shows as a space.
      uint8_t glyph = b < 0x80 ? b : kSpace;
      PlaceGlyph(line, bx, fonts.eng.data() + size_t(glyph) * 16, 1, wide);
      bx += ascii_bytes;
      ++k;
    } else {
      auto trail = static_cast<uint8_t>(text[k + 1]);
      if (!wide && bx >= 0 && bx + 2 <= kBytesPerRow && ClassifyCode(b, trail) == GlyphKind::Syllable)
        PlaceSyllable(line, int(bx), fonts.han.data(), uint16_t(b << 8 | trail));
      else
        PlaceGlyph(line, bx, GlyphFor(fonts.han.data(), b, trail, composed), 2, wide);
      bx += 2 * ascii_bytes;
      k += 2;
    }
  }
  if (line.first >= line.end) return;
  uint64_t fg[4], bg[4];
  for (int p = 0; p < 4; ++p) {
    fg[p] = (foreground >> p) & 1 ? ~uint64_t{0} : 0;
    bg[p] = (background >> p) & 1 ? ~uint64_t{0} : 0;
  }
  for (int r = 0; r < 16; ++r) {
    if (tall) {
      WriteRow(screen, y + 2 * r, line, line.rows[r], opaque, fg, bg);
      WriteRow(screen, y + 2 * r + 1, line, line.rows[r], opaque, fg, bg);
    } else {
      WriteRow(screen, y + r, line, line.rows[r], opaque, fg, bg);
    }
  }
}

void HanPrint(HanLib& han, int double_width, int double_height, int column, int row, int mode,
              int foreground, int background, std::string_view text) {
  HanPrintTo(han.p.screen, han.fonts, double_width, double_height, column, row, mode, foreground,
             background, text);
}

}  // namespace vex
