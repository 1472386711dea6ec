/*
 * Checks the placing rules on fresh maps. A fixture holds the document, the counts and the
 * attributes together, and its Place passes all three to PlaceTile. The tests then compare the
 * cell, its text, the counts or the returned placement, in several cases against NewMapCounts to
 * show that the counts are back where they began.
 */
#include "map_editor/core/tile_placing.h"

#include <gtest/gtest.h>

#include "hangul/text/johab.h"

namespace vex {
namespace {

struct Fixture {
  MapDocument doc;
  TileCounts counts = NewMapCounts();
  AutoAttributes attributes;
  // The counts start as those of a new map, so the document has to be reset to one as well.
  Fixture() { doc.Reset(); }
  Placement Place(int row, int column, int tile) { return PlaceTile(doc, counts, row, column, tile, attributes); }
};

TEST(TilePlacing, SameTileTwiceClearsTheCellAndRestoresTheCounts) {
  Fixture f;
  f.Place(1, 2, 5);
  EXPECT_EQ(f.doc.Tile(1, 2), 5);
  EXPECT_EQ(f.counts[5], 1);
  // A new map counts 1799 empty cells; one placed tile leaves 1798.
  EXPECT_EQ(f.counts[0], 1798);
  f.Place(1, 2, 5);
  EXPECT_EQ(f.doc.Tile(1, 2), 0);
  EXPECT_EQ(f.counts, NewMapCounts());
}

TEST(TilePlacing, AnotherTileReplacesTheOldOne) {
  Fixture f;
  f.Place(3, 3, 4);
  f.Place(3, 3, 9);
  EXPECT_EQ(f.doc.Tile(3, 3), 9);
  EXPECT_EQ(f.counts[4], 0);
  EXPECT_EQ(f.counts[9], 1);
  EXPECT_EQ(f.counts[0], 1798);
  f.Place(3, 3, 0);
  EXPECT_EQ(f.counts, NewMapCounts());
}

TEST(TilePlacing, StartMarkerIsNeverPaintedOver) {
  Fixture f;
  // An empty tile, an ordinary one and the marker itself are all refused on the start cell.
  for (int tile : {0, 5, 22}) {
    Placement p = f.Place(1, 1, tile);
    EXPECT_TRUE(p.refused) << tile;
    EXPECT_FALSE(p.modified) << tile;
    EXPECT_EQ(f.doc.Tile(1, 1), kStartTile);
  }
  EXPECT_EQ(f.counts, NewMapCounts());
}

TEST(TilePlacing, Tile22MovesTheStartAndLeavesTheCounts) {
  Fixture f;
  // The target holds a tile first, to show that counts[7] stays 1 even after the marker replaces
  // it.
  f.Place(3, 10, 7);
  TileCounts before = f.counts;
  Placement p = f.Place(3, 10, kStartTile);
  EXPECT_TRUE(p.start_moved);
  EXPECT_EQ(p.old_start_row, 1);
  EXPECT_EQ(p.old_start_column, 1);
  EXPECT_EQ(f.doc.Tile(1, 1), 0);
  EXPECT_EQ(f.doc.Tile(3, 10), kStartTile);
  EXPECT_EQ(f.doc.start_row, 3);
  EXPECT_EQ(f.doc.start_column, 10);
  EXPECT_EQ(f.counts, before);
}

TEST(TilePlacing, EmptyTileOnAnEmptyCellOnlyRemovesTheText) {
  Fixture f;
  f.doc.SetText(2, 2, "boss");
  Placement p = f.Place(2, 2, 0);
  EXPECT_FALSE(p.modified);
  EXPECT_EQ(f.doc.Text(2, 2), "");
  EXPECT_EQ(f.counts, NewMapCounts());
  // Here the cell holds a tile, so tile 0 changes the map as well as the text.
  f.Place(2, 3, 6);
  f.doc.SetText(2, 3, "x");
  EXPECT_TRUE(f.Place(2, 3, 0).modified);
  EXPECT_EQ(f.doc.Text(2, 3), "");
}

TEST(TilePlacing, AutomaticAttributeReplacesOnlyEmptyTextsAndAttributes) {
  struct Case {
    std::string_view before, after;
  } cases[] = {
      {"", "##동전"_j},
      {"boss", "boss"},
      {"##허상"_j, "##동전"_j},
  };
  for (const auto& c : cases) {
    Fixture f;
    // Index 2 belongs to tile 3, since attributes are looked up by tile - 1.
    f.attributes[2] = "##동전"_j;
    f.doc.SetText(5, 5, std::string(c.before));
    f.Place(5, 5, 3);
    EXPECT_EQ(f.doc.Text(5, 5), c.after) << c.before;
    // Placing the same tile again clears the cell but gives the attribute still.
    f.Place(5, 5, 3);
    EXPECT_EQ(f.doc.Tile(5, 5), 0);
    EXPECT_EQ(f.doc.Text(5, 5), c.after) << c.before;
  }
  Fixture f;
  f.doc.SetText(6, 6, std::string("##허상"_j));
  f.Place(6, 6, 4);  // no attribute for tile 4: the text stays
  EXPECT_EQ(f.doc.Text(6, 6), "##허상"_j);
}

}  // namespace
}  // namespace vex
