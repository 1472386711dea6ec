#pragma once
// Choosing and composing the 16 x 16 glyph of a two-byte Johab character:
// the component indices, the variant sets chosen by the vowel, the OR of the
// component glyphs into one 32-byte buffer, the built-in symbol glyphs and
// the pattern shown for codes without a glyph. Plain code, no screen.

#include <array>
#include <cstddef>
#include <cstdint>

namespace vex {

inline constexpr size_t kGlyphBytes = 32;  // 16 rows of two bytes, MSB leftmost
inline constexpr int kSymbolCount = 128;   // codes D4 80 - D4 FF

// Areas of a Korean font buffer.
inline constexpr size_t kInitialArea = 0x0000;
inline constexpr size_t kMedialArea = 0x1400;
inline constexpr size_t kFinalArea = 0x1F00;
inline constexpr int kInitialSets = 8, kInitialGlyphs = 20;
inline constexpr int kMedialSets = 4, kMedialGlyphs = 22;
inline constexpr int kFinalSets = 4, kFinalGlyphs = 28;

// The three five-bit fields of a Johab code (bit 15 is the two-byte flag).
struct JohabParts {
  int initial = 0, medial = 0, final = 0;
};
constexpr JohabParts SplitJohab(uint16_t code) {
  return {(code >> 10) & 31, (code >> 5) & 31, code & 31};
}

// Ordinal of a component code among the valid codes of its kind; 0 (the
// blank glyph of every set) for codes outside the lists.
constexpr int InitialIndex(int c) { return c >= 2 && c <= 20 ? c - 1 : 0; }
constexpr int MedialIndex(int c) {
  return c >= 3 && c <= 7     ? c - 2
         : c >= 10 && c <= 15 ? c - 4
         : c >= 18 && c <= 23 ? c - 6
         : c >= 26 && c <= 29 ? c - 8
                              : 0;
}
constexpr int FinalIndex(int c) {
  return c >= 2 && c <= 17 ? c - 1 : c >= 19 && c <= 29 ? c - 2 : 0;
}

// The variant sets used for one syllable. Final codes 0 and 1 both mean
// that there is no final consonant.
struct SetChoice {
  bool has_final = false;
  int initial_set = 0;
  int medial_set = 0;
  int final_set = 0;  // only meaningful with a final
};
namespace glyph_detail {
// Per medial code: initial set without a final, initial set with a final,
// final set. Codes that are no vowel (including 2, "none") use sets 0, 0, 0.
struct VowelSets {
  uint8_t initial_plain, initial_with_final, final_set;
};
inline constexpr std::array<VowelSets, 32> kVowelSets = [] {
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
inline constexpr int kInitialG = 2, kInitialK = 17;  // ㄱ and ㅋ leave less room below
}  // namespace glyph_detail

constexpr SetChoice ChooseSets(int initial_code, int medial_code, int final_code) {
  const glyph_detail::VowelSets& v = glyph_detail::kVowelSets[size_t(medial_code & 31)];
  bool narrow = initial_code == glyph_detail::kInitialG || initial_code == glyph_detail::kInitialK;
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

// Byte offsets of the component glyphs in a Korean font buffer.
constexpr size_t InitialOffset(int set, int index) {
  return kInitialArea + size_t(set) * kInitialGlyphs * kGlyphBytes + size_t(index) * kGlyphBytes;
}
constexpr size_t MedialOffset(int set, int index) {
  return kMedialArea + size_t(set) * kMedialGlyphs * kGlyphBytes + size_t(index) * kGlyphBytes;
}
constexpr size_t FinalOffset(int set, int index) {
  return kFinalArea + size_t(set) * kFinalGlyphs * kGlyphBytes + size_t(index) * kGlyphBytes;
}

// Where the components of one syllable are read from; final is meaningful
// only when has_final.
struct ComponentOffsets {
  bool has_final = false;
  size_t initial = 0, medial = 0, final = 0;
};
constexpr ComponentOffsets SyllableOffsets(uint16_t code) {
  JohabParts p = SplitJohab(code);
  SetChoice s = ChooseSets(p.initial, p.medial, p.final);
  ComponentOffsets o;
  o.has_final = s.has_final;
  o.initial = InitialOffset(s.initial_set, InitialIndex(p.initial));
  o.medial = MedialOffset(s.medial_set, MedialIndex(p.medial));
  if (s.has_final) o.final = FinalOffset(s.final_set, FinalIndex(p.final));
  return o;
}

enum class GlyphKind { Syllable, Symbol, Undefined };
// What a two-byte character (lead byte of 80 hex or more) shows.
constexpr GlyphKind ClassifyCode(uint8_t lead, uint8_t trail) {
  if (trail != 0x20 && lead < 0xD4) return GlyphKind::Syllable;
  if (lead == 0xD4 && trail >= 0x80) return GlyphKind::Symbol;
  return GlyphKind::Undefined;
}

// ORs the component glyphs of a syllable into out (32 bytes).
void ComposeSyllable(const uint8_t* han_font, uint16_t code, uint8_t* out);

// The 32 bytes to draw for a two-byte character: composed into scratch for a
// syllable, else a pointer into the constant symbol or undefined pattern.
const uint8_t* GlyphFor(const uint8_t* han_font, uint8_t lead, uint8_t trail, uint8_t* scratch);

// Built-in symbol glyph n (0-127), shown for code D4 (80 + n).
const uint8_t* SymbolGlyph(int n);
// Shown for a two-byte code that is neither a syllable nor a symbol: an
// outlined cell (top row solid) so that the stray code is visible.
const uint8_t* UndefinedGlyph();

// The constant table of symbol glyphs (generated, hangul/symbols.cpp).
extern const std::array<uint8_t, kSymbolCount * kGlyphBytes> kSymbolGlyphs;

}  // namespace vex
