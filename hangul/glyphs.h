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
int InitialIndex(int initial_code);
int MedialIndex(int medial_code);
int FinalIndex(int final_code);

// The variant sets used for one syllable. Final codes 0 and 1 both mean
// that there is no final consonant.
struct SetChoice {
  bool has_final = false;
  int initial_set = 0;
  int medial_set = 0;
  int final_set = 0;  // only meaningful with a final
};
SetChoice ChooseSets(int initial_code, int medial_code, int final_code);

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
ComponentOffsets SyllableOffsets(uint16_t code);

enum class GlyphKind { Syllable, Symbol, Undefined };
// What a two-byte character (lead byte of 80 hex or more) shows.
GlyphKind ClassifyCode(uint8_t lead, uint8_t trail);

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
