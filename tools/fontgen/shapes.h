#pragma once
// Component shapes fixed before the fit, for legibility.

#include <vector>

#include "tools/fontgen/han_fit.h"

namespace fontgen {

// Unicode vowel ordinals.
inline constexpr int kVowelWa = 9, kVowelWae = 10, kVowelOe = 11, kVowelWo = 14, kVowelWe = 15,
                     kVowelWi = 16, kVowelUi = 19;
// Unicode initial ordinals.
inline constexpr int kLeadMieum = 6, kLeadIeung = 11, kLeadHieuh = 18;

// Each initial consonant of set 7 (before a compound vowel and a final) as
// it stands over the given vowels: the pixels common to those syllables,
// without the strokes common to every initial there (the vowel's). Only the
// initials listed in `leads` (Unicode ordinals) are taken.
Locks InitialsOver(const std::vector<Glyph>& targets, const std::vector<int>& vowels,
                   const std::vector<int>& leads);

// The vowels' own strokes in the medial sets used with a final (2 and 3):
// the pixels common to all their syllables with a final.
Locks PureVowels(const std::vector<Glyph>& targets, const std::vector<int>& vowels);

}  // namespace fontgen
