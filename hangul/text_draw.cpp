#include "hangul/text_draw.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "hangul/glyphs.h"
#include "hangul/syllable_rows.h"
#include "hangul/text_draw_planes.h"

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

void Covers(LineBits& line, int c, int width) {
  if (c < line.first) line.first = c;
  if (c + width > line.end) line.end = c + width;
}

// How many runs of kSyllableBlock syllables could start at text[k] and
// still fit on the screen from byte bx.
int RunRoomAt(std::string_view text, size_t k, long long bx) {
  // The first and last lead bytes rule out most mixed text before the full check.
  constexpr size_t kRun = 2 * kSyllableBlock;
  if (bx < 0 || text.size() - k < kRun || static_cast<uint8_t>(text[k]) < 0x80 ||
      static_cast<uint8_t>(text[k + kRun - 2]) < 0x80)
    return 0;
  const long long on_screen = (kBytesPerRow - bx) / kRun;
  const long long in_text = static_cast<long long>((text.size() - k) / kRun);
  return int(on_screen < in_text ? on_screen : in_text);
}

// What one plane does with the glyph bits. Opaque text sets each plane to
// 0, to 1, to the glyph bits or to their inverse, by the bits of the two
// colours; transparent text sets or clears the glyph bits.
enum class PlaneOp { Zero, Ones, Copy, Invert, Set, Clear };

PlaneOp OpFor(bool opaque, int foreground, int background, int plane) {
  bool f = (foreground >> plane) & 1, b = (background >> plane) & 1;
  if (!opaque) return f ? PlaneOp::Set : PlaneOp::Clear;
  if (f == b) return f ? PlaneOp::Ones : PlaneOp::Zero;
  return f ? PlaneOp::Copy : PlaneOp::Invert;
}

void ApplyRun(uint8_t* dst, const uint8_t* g, size_t n, PlaneOp op) {
  switch (op) {
    case PlaneOp::Zero: std::memset(dst, 0x00, n); break;
    case PlaneOp::Ones: std::memset(dst, 0xFF, n); break;
    case PlaneOp::Copy: std::memcpy(dst, g, n); break;
    case PlaneOp::Invert:
      for (size_t k = 0; k < n; ++k) dst[k] = uint8_t(~g[k]);
      break;
    case PlaneOp::Set:
      for (size_t k = 0; k < n; ++k) dst[k] = uint8_t(dst[k] | g[k]);
      break;
    case PlaneOp::Clear:
      for (size_t k = 0; k < n; ++k) dst[k] = uint8_t(dst[k] & ~g[k]);
      break;
  }
}

// How the line's glyph bits reach the planes: opaque text is written to all
// four in one pass, transparent text plane by plane.
struct Inking {
  bool opaque;
  OpaqueMasks masks;
  PlaneOp ops[4];
};

Inking InkingFor(bool opaque, Ink ink) {
  Inking k{opaque, OpaqueMasksFor(ink.foreground, ink.background), {}};
  for (int p = 0; p < 4; ++p) k.ops[p] = OpFor(opaque, ink.foreground, ink.background, p);
  return k;
}

void WriteRun(Screen& screen, size_t at, const uint8_t* g, size_t n, const Inking& k) {
  if (k.opaque) {
    WriteOpaqueRun(screen, at, g, n, k.masks);
    return;
  }
  for (int p = 0; p < 4; ++p) ApplyRun(screen.planes[size_t(p)].data() + at, g, n, k.ops[p]);
}

// Writes the line's glyph rows at pixel row y into all four planes; rows
// outside the screen are dropped.
void WriteLine(Screen& screen, long long y, const LineBits& line, bool tall, const Inking& k) {
  const size_t n = size_t(line.end - line.first);
  if (!tall && n == size_t(kBytesPerRow)) {
    // A full-width line's rows lie back to back in each plane: one run each.
    long long top = y < 0 ? 0 : y, bottom = y + 16 > kScreenHeight ? kScreenHeight : y + 16;
    if (top >= bottom) return;
    WriteRun(screen, size_t(top) * kBytesPerRow, line.rows[top - y], size_t(bottom - top) * kBytesPerRow, k);
    return;
  }
  const int repeat = tall ? 2 : 1;
  for (int r = 0; r < 16; ++r)
    for (int copy = 0; copy < repeat; ++copy) {
      long long yy = y + r * repeat + copy;
      if (yy < 0 || yy >= kScreenHeight) continue;
      WriteRun(screen, size_t(yy) * kBytesPerRow + size_t(line.first), line.rows[r] + line.first, n, k);
    }
}

void PrintLine(Screen& screen, const HanFonts& fonts, SyllableCache* cache, TextPos at, PrintMode mode, Ink ink,
               std::string_view text, Doubling doubling) {
  if (text.empty()) return;
  const int column = at.column, row = at.row;
  const bool opaque = mode == PrintMode::Opaque || mode == PrintMode::OpaqueAtPixelRow;
  const bool wide = doubling == Doubling::Wide || doubling == Doubling::Both;
  const bool tall = doubling == Doubling::Tall || doubling == Doubling::Both;
  const bool pixel_row = mode == PrintMode::OpaqueAtPixelRow || mode == PrintMode::TransparentAtPixelRow;
  const long long y = pixel_row ? row : static_cast<long long>(row) * 16;
  const int height = tall ? 32 : 16;
  if (y >= kScreenHeight || y + height <= 0 || column >= kBytesPerRow) return;

  LineBits line;
  uint8_t composed[kGlyphBytes];
  long long bx = column;  // screen byte column of the next character
  const int ascii_bytes = wide ? 2 : 1;
  for (size_t k = 0; k < text.size() && bx < kBytesPerRow;) {
    // Runs of plain syllables at normal width, the bulk of Korean text, are
    // composed several at a time.
    if (const int room = wide ? 0 : RunRoomAt(text, k, bx)) {
      if (const int runs = PutSyllableRuns(line.rows, int(bx), text.data() + k, room, fonts.han.data(), cache)) {
        const int bytes = 2 * kSyllableBlock * runs;
        Covers(line, int(bx), bytes);
        bx += bytes;
        k += size_t(bytes);
        continue;
      }
    }
    auto b = static_cast<uint8_t>(text[k]);
    if (b < 0x80 || k + 1 == text.size()) {
      // A lead byte with nothing after it shows as a space.
      uint8_t glyph = b < 0x80 ? b : kSpace;
      PlaceGlyph(line, bx, fonts.eng.data() + size_t(glyph) * 16, 1, wide);
      bx += ascii_bytes;
      ++k;
    } else {
      auto trail = static_cast<uint8_t>(text[k + 1]);
      if (!wide && bx >= 0 && bx + 2 <= kBytesPerRow && ClassifyCode(b, trail) == GlyphKind::Syllable) {
        PutSyllableRows(line.rows, int(bx), fonts.han.data(), uint16_t(b << 8 | trail));
        Covers(line, int(bx), 2);
      } else {
        PlaceGlyph(line, bx, GlyphFor(fonts.han.data(), b, trail, composed), 2, wide);
      }
      bx += 2 * ascii_bytes;
      k += 2;
    }
  }
  if (line.first >= line.end) return;
  WriteLine(screen, y, line, tall, InkingFor(opaque, ink));
}

}  // namespace

void HanPrintTo(Screen& screen, const HanFonts& fonts, TextPos at, PrintMode mode, Ink ink,
                std::string_view text, Doubling doubling) {
  PrintLine(screen, fonts, nullptr, at, mode, ink, text, doubling);
}

void HanPrintTo(Screen& screen, const HanFonts& fonts, SyllableCache& cache, TextPos at, PrintMode mode,
                Ink ink, std::string_view text, Doubling doubling) {
  UseFonts(cache, fonts);
  PrintLine(screen, fonts, &cache, at, mode, ink, text, doubling);
}

void HanPrint(HanLib& han, TextPos at, PrintMode mode, Ink ink, std::string_view text, Doubling doubling) {
  HanPrintTo(han.p.screen, han.fonts, han.syllables, at, mode, ink, text, doubling);
}

void ConsolePrint(HanLib& han, TextPos at, int colour, std::string_view text) {
  HanPrint(han, at, PrintMode::Opaque, {colour, 0}, text);
}

}  // namespace vex
