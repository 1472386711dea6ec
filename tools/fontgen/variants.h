#pragma once
// The alternative Korean fonts han1.fnt - han7.fnt: style transforms of
// han.fnt. Each transform is made of pixel shifts and ORs, which commute
// with the OR of composition, so transforming every component glyph gives
// exactly the transformed syllables.

#include <cstdint>
#include <string>
#include <vector>

namespace fontgen {

struct Variant {
  std::string name;  // what it looks like
  std::vector<uint8_t> han_font;
};

// Fonts 1-7 in order: bold, italic, bold italic, shadow, heavy, tall bold,
// italic shadow.
std::vector<Variant> HanVariants(const std::vector<uint8_t>& han_font);

}  // namespace fontgen
