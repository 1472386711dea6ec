#pragma once
// Everything the generator makes from Unifont, in memory, so that a test can
// compare it with the committed files.

#include <string>
#include <vector>

#include "tools/fontgen/fidelity.h"
#include "tools/fontgen/symbol_art.h"
#include "tools/fontgen/unifont_hex.h"
#include "tools/fontgen/variants.h"

namespace fontgen {

struct Generated {
  std::vector<uint8_t> han_font;   // 11520 bytes of glyph data
  std::vector<Variant> variants;   // han1.fnt - han7.fnt
  std::vector<uint8_t> eng_font;   // 2048 bytes
  std::vector<Symbol> symbols;     // 128
  std::vector<Glyph> targets;      // Unifont's syllables
  std::vector<int> differences;    // per syllable, composed vs Unifont
};

Generated Generate(const HexFont& font);

// A font file: the memory-image header (FD, segment 0, offset 0, length)
// then the data.
std::vector<uint8_t> FontFile(const std::vector<uint8_t>& data);

// The C++ source of the constant symbol table.
std::string SymbolsSource(const std::vector<Symbol>& symbols);

}  // namespace fontgen
