#include "interop/map_png.h"

#include <gtest/gtest.h>

#include "hangul/text/johab.h"
#include "interop/png_codec.h"

namespace vex {
namespace {

int At(const std::vector<uint8_t>& pixels, int x, int y) { return pixels[size_t(y * kMapPngWidth + x)]; }

// Cells as the editor draws them: a tile's own pixels, the background for
// an empty cell, the marker put through its mask, and the marks' frames.
TEST(MapPng, CellsAreDrawnAsTheEditorDrawsThem) {
  IconSheet tiles, hero;
  for (int k = 1; k <= kIconCount; ++k)
    for (int v = 0; v < 16; ++v)
      for (int u = 0; u < 16; ++u) tiles.Set(IconLeft(k) + u, IconTop(k) + v, (k + u) % 16);
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u) {
      bool inside = u >= 4 && u < 12;
      hero.Set(1 + u, 1 + v, inside ? 14 : 0);   // marker
      hero.Set(1 + u, 17 + v, inside ? 0 : 15);  // mask: keep what is under, outside
    }
  MapDocument doc;
  doc.background = 6;
  doc.SetTile(2, 3, 5);
  doc.start_column = 4;
  doc.start_row = 1;
  doc.SetTile(1, 4, kStartTile);
  doc.SetText(2, 3, std::string("##동전"_j));
  doc.SetText(1, 1, "label");

  std::vector<uint8_t> plain = MapPixels(doc, tiles, hero, false);
  ASSERT_EQ(plain.size(), size_t(576 * 800));
  EXPECT_EQ(At(plain, 32 + 7, 16 + 9), (5 + 7) % 16);  // tile 5 at (row 2, column 3)
  EXPECT_EQ(At(plain, 0, 0), 6);                       // empty: the background
  EXPECT_EQ(At(plain, 575, 799), 6);
  EXPECT_EQ(At(plain, 48 + 1, 3), 6);   // start cell, outside the marker
  EXPECT_EQ(At(plain, 48 + 5, 3), 14);  // inside it

  std::vector<uint8_t> marked = MapPixels(doc, tiles, hero, true);
  EXPECT_EQ(At(marked, 32, 16 + 5), 11);       // coin's colour on the left edge
  EXPECT_EQ(At(marked, 32 + 15, 16 + 5), 0);   // dark on the right
  EXPECT_EQ(At(marked, 32 + 14, 16 + 5), 11);  // and light one pixel in
  EXPECT_EQ(At(marked, 32 + 7, 16 + 9), (5 + 7) % 16);
  EXPECT_EQ(At(marked, 5, 0), 14);      // a label name's colour
  EXPECT_EQ(At(marked, 16 + 5, 0), 6);  // a cell without text has no frame

  std::string error;
  auto png = DecodePng(MapPng(doc, tiles, hero, true, StandardPalette()), error);
  ASSERT_TRUE(png) << error;
  EXPECT_EQ(png->width, 576);
  EXPECT_EQ(png->height, 800);
  EXPECT_EQ(png->indexes, marked);
}

}  // namespace
}  // namespace vex
