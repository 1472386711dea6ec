#pragma once
// How faithfully composed syllables match Unifont's own syllable glyphs.

#include <string>
#include <vector>

#include "tools/fontgen/han_fit.h"

namespace fontgen {

struct Fidelity {
  int syllables = 0;
  long wrong_pixels = 0;
  int exact = 0;
  int within4 = 0;
  int worst = 0;
  double ExactShare() const { return syllables ? double(exact) / syllables : 0; }
  double Within4Share() const { return syllables ? double(within4) / syllables : 0; }
  double Mean() const { return syllables ? double(wrong_pixels) / syllables : 0; }
};

// Differences per syllable (Unicode order).
std::vector<int> SyllableDifferences(const std::vector<uint8_t>& han_font,
                                     const std::vector<Glyph>& targets);
Fidelity Summarise(const std::vector<int>& differences, const std::vector<bool>& include);

// The 2350 syllables of the KS X 1001 repertoire: those with a two-byte
// EUC-KR encoding.
std::vector<bool> KsX1001Syllables();

std::string Describe(const char* title, const Fidelity& f);

}  // namespace fontgen
