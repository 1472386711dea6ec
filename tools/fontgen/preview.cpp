/*
 * Draws generated glyphs into an RGB canvas in memory and saves each picture as a PNG.
 * WritePreviews runs the picture writers in turn; each works out its canvas size from a cell size
 * and a number per row, paints grey cells or glyphs, and ends with WritePng. Syllables are
 * composed afresh from the fitted component font, so the pictures show what the drawing rules
 * produce, with Unifont's targets beside them where a comparison is wanted. Glyph paints only set
 * pixels, so backgrounds have to be filled first and several glyphs can be layered in one cell.
 */
#include "tools/fontgen/preview.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string_view>

namespace fontgen {

// Clips the rectangle to the canvas, so one that lies partly or wholly outside is cut or draws
// nothing. The colour is 0xRRGGBB.
void Canvas::Fill(int x, int y, int w, int h, uint32_t colour) {
  for (int yy = std::max(0, y); yy < std::min(height, y + h); ++yy)
    for (int xx = std::max(0, x); xx < std::min(width, x + w); ++xx) {
      uint8_t* p = &rgb[(size_t(yy) * size_t(width) + size_t(xx)) * 3];
      p[0] = uint8_t(colour >> 16);
      p[1] = uint8_t(colour >> 8);
      p[2] = uint8_t(colour);
    }
}

// The highest bit of a byte is the leftmost pixel. `rows` must hold 16 * bytes_per_row bytes: 32
// for a syllable or symbol, 16 for an ASCII glyph. Clear bits leave the canvas as it was.
void Canvas::Glyph(int x, int y, const uint8_t* rows, int bytes_per_row, int scale, uint32_t colour) {
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < bytes_per_row * 8; ++col)
      if (rows[row * bytes_per_row + col / 8] & (0x80 >> (col % 8)))
        Fill(x + col * scale, y + row * scale, scale, scale, colour);
}

bool Canvas::WritePng(const std::filesystem::path& path) const {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error in the calls below by jumping back here, where setjmp then returns
  // nonzero. Both the libpng structures and the file are released on that path.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(&rgb[size_t(y) * size_t(width) * 3]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing writes out what is still buffered, so a full disk may only show here.
  return std::fclose(f) == 0;
}

namespace {

constexpr uint32_t kInk = 0x000000, kMissing = 0xE02020, kExtra = 0x2060F0, kGrid = 0xD8D8D8;

// Unifont's glyph, ours, and the difference (red: pixels we lack, blue:
// pixels we add), for the 50 syllables that differ most.
bool WriteWorst(const Generated& g, const std::filesystem::path& path, int kShown, int kPerRow,
                int kScale) {
  std::vector<int> order(g.differences.size());
  std::iota(order.begin(), order.end(), 0);
  // The stable sort keeps syllables with equal differences in Unicode order, so the same font
  // gives the same picture.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return g.differences[size_t(a)] > g.differences[size_t(b)]; });
  const int kCell = 16 * kScale + 8;
  // Each entry is three cells wide plus a gap of 16. For 50 syllables, 5 per row at scale 4, a
  // cell is 72 pixels and the canvas 1160 x 720.
  Canvas c(kPerRow * 3 * kCell + kPerRow * 16, (kShown + kPerRow - 1) / kPerRow * kCell);
  // `order` is read for every n below kShown, so kShown may not exceed the number of syllables.
  for (int n = 0; n < kShown; ++n) {
    int s = order[size_t(n)];
    int x = (n % kPerRow) * (3 * kCell + 16), y = (n / kPerRow) * kCell;
    Glyph ours = ComposeFrom(g.han_font, s);
    const Glyph& theirs = g.targets[size_t(s)];
    for (int k = 0; k < 3; ++k) c.Fill(x + k * kCell, y, 16 * kScale, 16 * kScale, kGrid);
    c.Glyph(x, y, theirs.data(), 2, kScale, kInk);
    c.Glyph(x + kCell, y, ours.data(), 2, kScale, kInk);
    // Splits the pixels into three sets that never overlap, so their drawing order does not
    // matter. For a byte F0 in Unifont and 3C in ours, same is 30, lack is C0 and extra is 0C.
    Glyph same{}, lack{}, extra{};
    for (size_t k = 0; k < 32; ++k) {
      same[k] = ours[k] & theirs[k];
      lack[k] = uint8_t(theirs[k] & ~ours[k]);
      extra[k] = uint8_t(ours[k] & ~theirs[k]);
    }
    c.Glyph(x + 2 * kCell, y, same.data(), 2, kScale, 0x909090);
    c.Glyph(x + 2 * kCell, y, lack.data(), 2, kScale, kMissing);
    c.Glyph(x + 2 * kCell, y, extra.data(), 2, kScale, kExtra);
  }
  return c.WritePng(path);
}

// Syllables with a compound vowel and a final, where the fit is weakest,
// enlarged: Unifont's above, ours below.
bool WriteNamed(const Generated& g, const std::filesystem::path& path) {
  const std::string_view names =
      "원월뭘꿩쉰왕괜궤뒤웬뭐권훨왼읜괴횐흰륄쥘뒨뛴퓐";
  constexpr int kScale = 5, kCell = 16 * kScale + 5, kPerRow = 12;
  constexpr int kLength = 3;  // UTF-8 bytes of a syllable
  const int count = int(names.size()) / kLength;
  Canvas c(kPerRow * kCell, (count + kPerRow - 1) / kPerRow * (2 * kCell + 10));
  for (int n = 0; n < count; ++n) {
    const auto* u = reinterpret_cast<const unsigned char*>(names.data() + n * kLength);
    // Joins the payload bits of a three-byte UTF-8 sequence and turns the code point into a
    // syllable index. The first name is EC 9B 90, which gives U+C6D0 and index 6864. Every name
    // must be a Hangul syllable, since a shorter character would shift all that follow.
    int s = (((u[0] & 0x0F) << 12) | ((u[1] & 0x3F) << 6) | (u[2] & 0x3F)) - 0xAC00;
    Glyph ours = ComposeFrom(g.han_font, s);
    int x = (n % kPerRow) * kCell, y = (n / kPerRow) * (2 * kCell + 10);
    c.Fill(x, y, 16 * kScale, 16 * kScale, kGrid);
    c.Fill(x, y + kCell, 16 * kScale, 16 * kScale, kGrid);
    c.Glyph(x, y, g.targets[size_t(s)].data(), 2, kScale, kInk);
    c.Glyph(x, y + kCell, ours.data(), 2, kScale, kInk);
  }
  return c.WritePng(path);
}

bool WriteSyllables(const Generated& g, const std::filesystem::path& path) {
  std::vector<bool> ks = KsX1001Syllables();
  constexpr int kScale = 2, kPerRow = 50, kCell = 16 * kScale + 2;
  // The canvas size is fixed when it is made, so the syllables are counted before any is drawn.
  int count = int(std::count(ks.begin(), ks.end(), true));
  Canvas c(kPerRow * kCell, (count + kPerRow - 1) / kPerRow * kCell);
  int n = 0;
  for (int s = 0; s < kSyllables; ++s) {
    if (!ks[size_t(s)]) continue;
    Glyph ours = ComposeFrom(g.han_font, s);
    // A single differing pixel is enough to colour the whole syllable.
    c.Glyph((n % kPerRow) * kCell, (n / kPerRow) * kCell, ours.data(), 2, kScale,
            g.differences[size_t(s)] ? 0x802000 : kInk);
    // n counts only drawn syllables, which keeps the grid free of gaps while s runs over all
    // 11172.
    ++n;
  }
  return c.WritePng(path);
}

bool WriteSymbols(const Generated& g, const std::filesystem::path& path) {
  constexpr int kScale = 3, kCell = 16 * kScale + 4;
  // The upper eight rows of cells hold the symbols, the lower eight the ASCII glyphs, 16 to a row.
  Canvas c(16 * kCell, 8 * kCell + 8 * kCell);
  for (int n = 0; n < 128; ++n) {
    int x = (n % 16) * kCell, y = (n / 16) * kCell;
    c.Fill(x, y, 16 * kScale, 16 * kScale, kGrid);
    c.Glyph(x, y, g.symbols[size_t(n)].glyph.data(), 2, kScale, kInk);
  }
  for (int b = 0; b < 128; ++b) {
    int x = (b % 16) * kCell, y = 8 * kCell + (b / 16) * kCell;
    c.Fill(x, y, 8 * kScale, 16 * kScale, kGrid);
    c.Glyph(x, y, &g.eng_font[size_t(b) * 16], 1, kScale, kInk);
  }
  return c.WritePng(path);
}

}  // namespace

// Stops at the first picture that fails; those already written stay in place. The directory must
// exist, as nothing here creates it.
bool WritePreviews(const Generated& g, const std::filesystem::path& dir) {
  return WriteWorst(g, dir / "worst.png", 50, 5, 4) && WriteWorst(g, dir / "worst-large.png", 12, 3, 8) &&
         WriteNamed(g, dir / "named.png") && WriteSyllables(g, dir / "syllables.png") &&
         WriteSymbols(g, dir / "symbols.png");
}

}  // namespace fontgen
