#include "hangul/glyphs.h"

namespace vex {
namespace {

// Per medial code: initial set without a final, initial set with a final,
// final set. Codes that are no vowel (including 2, "none") use sets 0, 0, 0.
struct VowelSets {
  uint8_t initial_plain, initial_with_final, final_set;
};
constexpr std::array<VowelSets, 32> kVowelSets = [] {
  std::array<VowelSets, 32> t{};
  auto set = [&t](int code, int a, int b, int c) {
    t[size_t(code)] = {uint8_t(a), uint8_t(b), uint8_t(c)};
  };
  set(3, 0, 5, 0);   // ㅏ
  set(4, 0, 5, 2);   // ㅐ
  set(5, 0, 5, 0);   // ㅑ
  set(6, 0, 5, 2);   // ㅒ
  set(7, 0, 5, 1);   // ㅓ
  set(10, 0, 5, 2);  // ㅔ
  set(11, 0, 5, 1);  // ㅕ
  set(12, 0, 5, 2);  // ㅖ
  set(13, 1, 6, 3);  // ㅗ
  set(14, 3, 7, 0);  // ㅘ
  set(15, 3, 7, 2);  // ㅙ
  set(18, 3, 7, 1);  // ㅚ
  set(19, 1, 6, 3);  // ㅛ
  set(20, 2, 6, 3);  // ㅜ
  set(21, 4, 7, 1);  // ㅝ
  set(22, 4, 7, 2);  // ㅞ
  set(23, 4, 7, 1);  // ㅟ
  set(26, 2, 6, 3);  // ㅠ
  set(27, 1, 6, 3);  // ㅡ
  set(28, 3, 7, 1);  // ㅢ
  set(29, 0, 5, 1);  // ㅣ
  return t;
}();

constexpr int kInitialG = 2, kInitialK = 17;  // ㄱ and ㅋ leave less room below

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

int InitialIndex(int c) { return c >= 2 && c <= 20 ? c - 1 : 0; }

int MedialIndex(int c) {
  if (c >= 3 && c <= 7) return c - 2;
  if (c >= 10 && c <= 15) return c - 4;
  if (c >= 18 && c <= 23) return c - 6;
  if (c >= 26 && c <= 29) return c - 8;
  return 0;
}

int FinalIndex(int c) {
  if (c >= 2 && c <= 17) return c - 1;
  if (c >= 19 && c <= 29) return c - 2;
  return 0;
}

SetChoice ChooseSets(int initial_code, int medial_code, int final_code) {
  const VowelSets& v = kVowelSets[size_t(medial_code & 31)];
  bool narrow = initial_code == kInitialG || initial_code == kInitialK;
  SetChoice s;
  s.has_final = final_code >= 2;
  if (s.has_final) {
    s.initial_set = v.initial_with_final;
    s.medial_set = narrow ? 2 : 3;
    s.final_set = v.final_set;
  } else {
    s.initial_set = v.initial_plain;
    s.medial_set = narrow ? 0 : 1;
  }
  return s;
}

ComponentOffsets SyllableOffsets(uint16_t code) {
  JohabParts p = SplitJohab(code);
  SetChoice s = ChooseSets(p.initial, p.medial, p.final);
  ComponentOffsets o;
  o.has_final = s.has_final;
  o.initial = InitialOffset(s.initial_set, InitialIndex(p.initial));
  o.medial = MedialOffset(s.medial_set, MedialIndex(p.medial));
  if (s.has_final) o.final = FinalOffset(s.final_set, FinalIndex(p.final));
  return o;
}

GlyphKind ClassifyCode(uint8_t lead, uint8_t trail) {
  if (trail != 0x20 && lead < 0xD4) return GlyphKind::Syllable;
  if (lead == 0xD4 && trail >= 0x80) return GlyphKind::Symbol;
  return GlyphKind::Undefined;
}

void ComposeSyllable(const uint8_t* han_font, uint16_t code, uint8_t* out) {
  ComponentOffsets o = SyllableOffsets(code);
  const uint8_t* a = han_font + o.initial;
  const uint8_t* b = han_font + o.medial;
  if (o.has_final) {
    const uint8_t* c = han_font + o.final;
    for (size_t k = 0; k < kGlyphBytes; ++k) out[k] = uint8_t(a[k] | b[k] | c[k]);
  } else {
    for (size_t k = 0; k < kGlyphBytes; ++k) out[k] = uint8_t(a[k] | b[k]);
  }
}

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

const uint8_t* SymbolGlyph(int n) { return kSymbolGlyphs.data() + size_t(n & 127) * kGlyphBytes; }

const uint8_t* UndefinedGlyph() { return kUndefined.data(); }

}  // namespace vex
