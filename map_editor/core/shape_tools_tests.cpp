/*
 * Checks the shape tools on small maps whose tiles are written out as text, so an expected result
 * can be read as a picture. Tests that lay tiles start from a Fixture, change it, run one tool and
 * compare the cells. Where tiles were set up by hand, the running counts are recomputed first and
 * compared with a fresh count afterwards. The line, paste and picture tests work on plain numbers
 * and need no map.
 */
#include "map_editor/core/shape_tools.h"

#include <gtest/gtest.h>

#include <array>

#include "hangul/text/johab.h"

namespace vex {
namespace {

// A fresh map with matching counts and no automatic attributes set by the fixture. After Reset the
// start marker stands at (1,1), which the expected pictures show as 'S'.
struct Fixture {
  MapDocument doc;
  TileCounts counts = NewMapCounts();
  AutoAttributes attributes;
  Fixture() { doc.Reset(); }
  // The tiles of rows 1-rows, columns 1-columns as text, '.' for 0.
  std::vector<std::string> Rows(int rows, int columns) const {
    std::vector<std::string> out;
    for (int r = 1; r <= rows; ++r) {
      std::string line;
      for (int c = 1; c <= columns; ++c) {
        const int t = doc.Tile(r, c);
        // Tile 1 prints as 'a', so tile 5 is 'e' and tile 9 is 'i'.
        line += t == kEmptyTile ? '.' : t == kStartTile ? 'S' : char('a' + t - 1);
      }
      out.push_back(line);
    }
    return out;
  }
};

TEST(ShapeTools, OutlineLaysTheEdgeOnlyAndSparesTheStart) {
  Fixture f;
  f.doc.SetTile(3, 3, 9);  // inside: kept
  // SetTile changes the map alone, so the counts are taken again before the tool starts updating
  // them.
  f.counts = CountTiles(f.doc);
  f.attributes[4] = "##동전"_j;  // tile 5
  // The block is 4 rows by 5 columns: two full rows of 5 and two side cells in each of the 2 rows
  // between make 14 edge cells.
  const ToolResult r = OutlineBlock(f.doc, f.counts, {1, 1, 4, 5}, 5, f.attributes);
  EXPECT_FALSE(r.refused);
  EXPECT_EQ(r.cells_changed, 13);  // 14 edge cells but the start
  EXPECT_EQ(f.Rows(5, 6), (std::vector<std::string>{"Seeee.", "e...e.", "e.i.e.", "eeeee.", "......"}));
  EXPECT_EQ(f.doc.Text(4, 5), std::string("##동전"_j));
  EXPECT_EQ(f.doc.Text(3, 3), "");
  // Counts kept up cell by cell must equal a full recount of the map.
  EXPECT_EQ(f.counts, CountTiles(f.doc));
}

TEST(ShapeTools, OutlineOfOneRowOrOneCellIsTheWholeBlock) {
  // The blocks lie away from the start cell on an empty map, so each covered cell counts as
  // changed: 4, 3 and 1.
  for (CellRect block : {CellRect{5, 2, 1, 4}, CellRect{5, 2, 3, 1}, CellRect{5, 2, 1, 1}}) {
    Fixture f;
    EXPECT_EQ(OutlineBlock(f.doc, f.counts, block, 2, f.attributes).cells_changed, block.rows * block.columns);
  }
}

TEST(ShapeTools, StartMarkerIsRefusedAndNothingChanges) {
  Fixture f;
  const MapDocument before = f.doc;
  EXPECT_TRUE(OutlineBlock(f.doc, f.counts, {2, 2, 3, 3}, kStartTile, f.attributes).refused);
  EXPECT_TRUE(LineOfTiles(f.doc, f.counts, 2, 2, 5, 5, kStartTile, f.attributes).refused);
  // Comparing the encoded maps covers everything the file format stores, not just the tiles near
  // the block.
  EXPECT_EQ(EncodeMap(f.doc), EncodeMap(before));
}

TEST(ShapeTools, LineCellsTable) {
  struct Case {
    std::array<int, 4> ends;  // row1, column1, row2, column2
    std::vector<std::pair<int, int>> cells;
  } cases[] = {
      {{2, 2, 2, 2}, {{2, 2}}},
      {{3, 1, 3, 4}, {{3, 1}, {3, 2}, {3, 3}, {3, 4}}},
      {{4, 2, 1, 2}, {{4, 2}, {3, 2}, {2, 2}, {1, 2}}},
      {{1, 1, 4, 4}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
      {{1, 1, 2, 5}, {{1, 1}, {1, 2}, {2, 3}, {2, 4}, {2, 5}}},
      {{2, 5, 1, 1}, {{2, 5}, {2, 4}, {1, 3}, {1, 2}, {1, 1}}},
      {{5, 1, 1, 3}, {{5, 1}, {4, 2}, {3, 2}, {2, 3}, {1, 3}}},
  };
  // The fifth and sixth cases join the same two ends in opposite directions. Their middle cell
  // sits exactly halfway between rows, so it falls in row 2 one way and row 1 the other.
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> got;
    for (const CellRect& cell : LineCells(c.ends[0], c.ends[1], c.ends[2], c.ends[3]))
      got.push_back({cell.row, cell.column});
    EXPECT_EQ(got, c.cells) << c.ends[0] << "," << c.ends[1] << " -> " << c.ends[2] << "," << c.ends[3];
  }
}

TEST(ShapeTools, LineOfTilesLaysWithoutToggling) {
  Fixture f;
  f.doc.SetTile(2, 3, 3);
  f.counts = CountTiles(f.doc);
  // The line runs through (1,1), (2,2), (2,3), (3,4) and (3,5). PlaceTile would clear (2,3), which
  // already holds tile 3; a line has to leave it as it is.
  const ToolResult r = LineOfTiles(f.doc, f.counts, 1, 1, 3, 5, 3, f.attributes);
  EXPECT_EQ(r.cells_changed, 3);  // the start and the 3 already there are kept
  EXPECT_EQ(f.Rows(3, 5), (std::vector<std::string>{"S....", ".cc..", "...cc"}));
  EXPECT_EQ(f.counts, CountTiles(f.doc));
}

TEST(ShapeTools, PasteAreaIsCutAtTheEdge) {
  MapClip clip;
  clip.rows = 3;
  clip.columns = 4;
  clip.tiles.assign(12, 1);
  struct Case {
    int row, column, rows, columns;
  } cases[] = {{10, 10, 3, 4}, {49, 10, 2, 4}, {10, 35, 3, 2}, {50, 36, 1, 1}};
  // The last case puts the clip on the map's bottom right cell, where only one of its 12 tiles
  // fits.
  for (const Case& c : cases) {
    const CellRect a = PasteArea(clip, c.row, c.column);
    EXPECT_EQ(a.row, c.row);
    EXPECT_EQ(a.column, c.column);
    EXPECT_EQ(a.rows, c.rows);
    EXPECT_EQ(a.columns, c.columns);
  }
  EXPECT_EQ(PasteArea(MapClip{}, 5, 5).rows, 0);
}

TEST(ShapeTools, CellTextIndexListsEveryTextWithItsKind) {
  MapDocument doc;
  doc.Reset();
  // Column 7 is filled before column 3, so the expected order shows that the index follows the map
  // and not the order of the edits.
  doc.SetText(2, 7, std::string("##워프 1,3"_j));
  doc.SetText(2, 3, "boss");
  doc.SetText(40, 1, std::string("##동전"_j));
  const auto index = CellTextIndex(doc);
  ASSERT_EQ(index.size(), 3u);
  EXPECT_EQ(index[0].row, 2);
  EXPECT_EQ(index[0].column, 3);
  EXPECT_EQ(index[0].kind, CellTextKind::kSection);
  EXPECT_EQ(index[1].kind, CellTextKind::kWarp);
  EXPECT_EQ(index[2].kind, CellTextKind::kAttribute);
  EXPECT_EQ(CellTextLine(index[0], 40), std::string("3,2   구역 boss"_j));
  EXPECT_EQ(CellTextLine(index[1], 40), std::string("7,2   워프 ##워프 1,3"_j));
  EXPECT_EQ(CellTextLine(index[2], 40), std::string("1,40  속성 ##동전"_j));
  // Cut at the width without leaving half a character.
  EXPECT_EQ(CellTextLine(index[2], 16), std::string("1,40  속성 ##동"_j));
  // The place takes 6 bytes, the kind word and its blank 5, and "##" 2, which makes 13. The next
  // character ends at 15, so it fits widths 15 and 16 but not 14.
  EXPECT_EQ(CellTextLine(index[2], 15), std::string("1,40  속성 ##동"_j));
  EXPECT_EQ(CellTextLine(index[2], 14), std::string("1,40  속성 ##"_j));
  MapDocument empty;
  empty.Reset();
  EXPECT_TRUE(CellTextIndex(empty).empty());
}

TEST(ShapeTools, ShrinkPictureTakesTheTopLeftPixelOfEachSquare) {
  const std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, 6,  //
                                       7, 8, 9, 10, 11, 12,  //
                                       13, 14, 15, 0, 1, 2,  //
                                       3, 4, 5, 6, 7, 8};
  // Output pixel (1,1), counted from 0, comes from offset 2 * 6 + 2 = 14, which holds 15.
  EXPECT_EQ(ShrinkPicture(pixels, 6, 4, 2), (std::vector<uint8_t>{1, 3, 5, 13, 15, 1}));
  EXPECT_EQ(ShrinkPicture(pixels, 6, 4, 1), pixels);
  EXPECT_TRUE(ShrinkPicture(pixels, 6, 4, 0).empty());
  EXPECT_TRUE(ShrinkPicture(pixels, 6, 5, 2).empty());  // fewer pixels than said
}

}  // namespace
}  // namespace vex
