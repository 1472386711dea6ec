#pragma once
// The ASCII font and the 128 built-in symbol glyphs: pictures and letters
// taken from Unifont, line and block glyphs drawn here so that they join
// edge to edge (single lines through column 7 / row 7, double lines through
// columns 6 and 9 / rows 6 and 9).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/fontgen/unifont_hex.h"

namespace fontgen {

using Glyph16 = std::array<uint8_t, 32>;

// 128 glyphs of 16 bytes for the byte values 00-7F: the code page 437
// pictures for 00-1F and 7F, ASCII for 20-7E.
std::vector<uint8_t> BuildEngGlyphs(const HexFont& font);

struct Symbol {
  Glyph16 glyph{};
  std::string name;  // what it shows, for the generated table's comments
};
std::vector<Symbol> BuildSymbols(const HexFont& font);

// A box-drawing glyph from the weights (0 none, 1 single, 2 double) of its
// four arms.
Glyph16 BoxGlyph(int up, int down, int left, int right);

}  // namespace fontgen
