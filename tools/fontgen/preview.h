#pragma once
// Pictures of the generated glyphs for looking at them: the worst composed
// syllables beside Unifont's, every KS X 1001 syllable, the symbols and the
// ASCII font.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/fontgen/generate.h"

namespace fontgen {

struct Canvas {
  Canvas(int w, int h) : width(w), height(h), rgb(size_t(w) * size_t(h) * 3, 255) {}
  int width, height;
  std::vector<uint8_t> rgb;
  void Fill(int x, int y, int w, int h, uint32_t colour);
  // A glyph of `bytes_per_row` x 8 pixels and 16 rows, each pixel a
  // scale x scale square.
  void Glyph(int x, int y, const uint8_t* rows, int bytes_per_row, int scale, uint32_t colour);
  bool WritePng(const std::filesystem::path& path) const;
};

// Writes worst.png, worst-large.png, named.png, syllables.png and
// symbols.png into dir.
bool WritePreviews(const Generated& g, const std::filesystem::path& dir);

}  // namespace fontgen
