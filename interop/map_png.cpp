/*
 * Paints a map into a buffer of one palette index per pixel and packs that buffer into an indexed
 * PNG. PutCell covers the whole cell first; the frame goes on afterwards, since it would otherwise
 * be painted over. The palette matters only when encoding, so MapPixels works without one.
 */
#include "interop/map_png.h"

#include "interop/colour_scale.h"

namespace vex {
namespace {

struct Canvas {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(size_t(kMapPngWidth * kMapPngHeight));
  uint8_t& At(int x, int y) { return pixels[size_t(y * kMapPngWidth + x)]; }
};

// The marker and its mask lie one pixel in from the hero sheet's corner,
// one under the other, as the editor captures them.
void PutMarker(Canvas& c, int x, int y, const IconSheet& hero) {
  for (int v = 0; v < kIconSize; ++v)
    for (int u = 0; u < kIconSize; ++u) {
      // The mask keeps or clears what is already there, so the background must be painted first.
      // On background 6, mask 15 with image 0 gives 6, and mask 0 with image 14 gives 14.
      int mask = hero.At(1 + u, 17 + v), image = hero.At(1 + u, 1 + v);
      c.At(x + u, y + v) = uint8_t((c.At(x + u, y + v) & mask) | image);
    }
}

// Light on the top and left, dark on the bottom and right, one pixel in
// the other way round, as the editor's marks.
void PutFrame(Canvas& c, int x, int y, int colour) {
  // Order decides the corners: at k = 15 the light edges overwrite the top right and bottom left
  // corners that k = 0 made dark. Only the bottom right one ends dark.
  for (int k = 0; k < kIconSize; ++k) {
    c.At(x, y + k) = uint8_t(colour);
    c.At(x + k, y) = uint8_t(colour);
    c.At(x + 15, y + k) = 0;
    c.At(x + k, y + 15) = 0;
  }
  for (int k = 1; k < 15; ++k) {
    c.At(x + 1, y + k) = 0;
    c.At(x + k, y + 1) = 0;
  }
  for (int k = 1; k < 15; ++k) {
    c.At(x + 14, y + k) = uint8_t(colour);
    c.At(x + k, y + 14) = uint8_t(colour);
  }
}

void PutCell(Canvas& c, const MapDocument& doc, int row, int column, const IconSheet& tiles,
             const IconSheet& hero) {
  // Rows and columns count from 1: row 2, column 3 starts at x = 32, y = 16.
  int x = (column - 1) * kIconSize, y = (row - 1) * kIconSize;
  int tile = doc.Tile(row, column);
  if (tile >= 1 && tile <= kIconCount) {
    for (int v = 0; v < kIconSize; ++v)
      for (int u = 0; u < kIconSize; ++u)
        c.At(x + u, y + v) = uint8_t(tiles.At(IconLeft(tile) + u, IconTop(tile) + v));
    // A cell with a tile ends here, so the start marker is not drawn over a tile.
    return;
  }
  for (int v = 0; v < kIconSize; ++v)
    for (int u = 0; u < kIconSize; ++u) c.At(x + u, y + v) = uint8_t(doc.background & 15);
  if (tile == kStartTile || doc.IsStart(row, column)) PutMarker(c, x, y, hero);
}

}  // namespace

std::vector<uint8_t> MapPixels(const MapDocument& doc, const IconSheet& tiles, const IconSheet& hero,
                               bool marks) {
  Canvas c;
  for (int row = 1; row <= kMapRows; ++row)
    for (int column = 1; column <= kMapColumns; ++column) {
      PutCell(c, doc, row, column, tiles, hero);
      const std::string& text = doc.Text(row, column);
      if (marks && !text.empty())
        PutFrame(c, (column - 1) * kIconSize, (row - 1) * kIconSize, AttributeColour(text));
    }
  // The move is needed: a member of a local is not moved on return by itself, and the whole buffer
  // would be copied.
  return std::move(c.pixels);
}

std::vector<uint8_t> MapPng(const MapDocument& doc, const IconSheet& tiles, const IconSheet& hero, bool marks,
                            const Palette16& palette) {
  return EncodeIndexedPng(kMapPngWidth, kMapPngHeight, MapPixels(doc, tiles, hero, marks),
                          PngPalette(palette));
}

}  // namespace vex
