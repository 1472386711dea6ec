/*
 * Turns a two-byte code into 32 bytes to draw, either by OR-ing font components into the caller's
 * buffer or by pointing into a constant table.
 */
#include "hangul/glyphs.h"

namespace vex {
namespace {

// Outline of a cell: top and bottom rows solid, the side columns set.
constexpr std::array<uint8_t, kGlyphBytes> kUndefined = [] {
  std::array<uint8_t, kGlyphBytes> g{};
  for (int row = 0; row < 16; ++row) {
    bool edge = row == 0 || row == 15;
    g[size_t(row) * 2] = edge ? 0xFF : 0x80;
    g[size_t(row) * 2 + 1] = edge ? 0xFF : 0x01;
  }
  return g;
}();

}  // namespace

void ComposeSyllable(const uint8_t* han_font, uint16_t code, uint8_t* out) {
  ComponentOffsets o = SyllableOffsets(code);
  const uint8_t* a = han_font + o.initial;
  const uint8_t* b = han_font + o.medial;
  // Without a final, o.final stays 0, which is the offset of an initial glyph, so it must not be
  // read.
  if (o.has_final) {
    const uint8_t* c = han_font + o.final;
    for (size_t k = 0; k < kGlyphBytes; ++k) out[k] = uint8_t(a[k] | b[k] | c[k]);
  } else {
    for (size_t k = 0; k < kGlyphBytes; ++k) out[k] = uint8_t(a[k] | b[k]);
  }
}

// The result may be scratch itself, so it lasts only until that buffer is reused.
const uint8_t* GlyphFor(const uint8_t* han_font, uint8_t lead, uint8_t trail, uint8_t* scratch) {
  switch (ClassifyCode(lead, trail)) {
    case GlyphKind::Syllable:
      ComposeSyllable(han_font, uint16_t(lead << 8 | trail), scratch);
      return scratch;
    case GlyphKind::Symbol:
      return SymbolGlyph(trail - 0x80);
    case GlyphKind::Undefined:
      break;
  }
  return UndefinedGlyph();
}

// The mask keeps the index inside the table: 128 wraps to glyph 0.
const uint8_t* SymbolGlyph(int n) { return kSymbolGlyphs.data() + size_t(n & 127) * kGlyphBytes; }

const uint8_t* UndefinedGlyph() { return kUndefined.data(); }

}  // namespace vex
