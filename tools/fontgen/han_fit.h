#pragma once
// Deriving the Korean font's component glyphs from whole syllable glyphs.
//
// A composed syllable is the OR of its components, so every one of the 256
// pixel positions is a separate 0/1 problem: choose each component's bit so
// that as few syllables as possible differ from their target glyph there.
// Syllables with and without a final consonant use disjoint sets, so the two
// groups are fitted apart.

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "tools/fontgen/unifont_hex.h"

namespace fontgen {

inline constexpr int kSyllables = 11172;  // U+AC00 - U+D7A3

struct Syllable {
  int lead = 0, vowel = 0, tail = 0;  // Unicode ordinals: 0-18, 0-20, 0-27
  uint16_t johab = 0;
};
Syllable SyllableAt(int index);  // index 0 = U+AC00

using Glyph = std::array<uint8_t, 32>;

// Target glyphs of the 11172 syllables, in Unicode order.
std::vector<Glyph> SyllableTargets(const HexFont& font);

// Component glyphs chosen beforehand, by component number (byte offset in
// the font / 32); the fit keeps them and fits the others around them.
using Locks = std::map<int, Glyph>;

// The 11520-byte Korean font that composes the targets most faithfully
// around the locked components.
std::vector<uint8_t> FitHanFont(const std::vector<Glyph>& targets, const Locks& locks);

// Composes syllable `index` from a Korean font by the drawing rules.
Glyph ComposeFrom(const std::vector<uint8_t>& han_font, int index);

int PixelDifference(const Glyph& a, const Glyph& b);

}  // namespace fontgen
