#include "map_editor/core/block_tools.h"

#include <gtest/gtest.h>

#include "hangul/text/johab.h"

namespace vex {
namespace {

struct Fixture {
  MapDocument doc;
  TileCounts counts = NewMapCounts();
  AutoAttributes attributes;
  Fixture() { doc.Reset(); }
  void Lay(int row, int column, int tile) { LayTile(doc, counts, row, column, tile, attributes); }
  void ExpectCountsMatch() const { EXPECT_EQ(counts, CountTiles(doc)); }
};

TEST(BlockTools, RectBetweenTakesAnyTwoCorners) {
  for (auto [r1, c1, r2, c2] : {std::array{3, 4, 5, 9}, {5, 9, 3, 4}, {5, 4, 3, 9}, {3, 9, 5, 4}}) {
    CellRect r = RectBetween(r1, c1, r2, c2);
    EXPECT_EQ(r.row, 3);
    EXPECT_EQ(r.column, 4);
    EXPECT_EQ(r.rows, 3);
    EXPECT_EQ(r.columns, 6);
  }
}

TEST(BlockTools, LayingKeepsATileThatIsThereAndSparesTheStart) {
  Fixture f;
  f.Lay(2, 2, 5);
  f.Lay(2, 2, 5);  // no toggle, unlike Space
  EXPECT_EQ(f.doc.Tile(2, 2), 5);
  f.Lay(1, 1, 5);  // the start cell
  EXPECT_EQ(f.doc.Tile(1, 1), kStartTile);
  f.Lay(4, 4, kStartTile);
  EXPECT_TRUE(f.doc.IsStart(4, 4));
  EXPECT_EQ(f.doc.Tile(1, 1), kEmptyTile);
  f.ExpectCountsMatch();
}

TEST(BlockTools, CopyAndPasteWithAndWithoutTexts) {
  for (bool texts : {false, true}) {
    Fixture f;
    f.Lay(2, 2, 3);
    f.Lay(2, 3, 4);
    f.Lay(3, 2, 5);
    f.doc.SetText(2, 3, "boss");
    f.doc.SetText(10, 11, "old");
    MapClip clip = CopyBlock(f.doc, RectBetween(2, 2, 3, 3), texts);
    PasteClip(f.doc, f.counts, clip, 10, 10, f.attributes);
    EXPECT_EQ(f.doc.Tile(10, 10), 3);
    EXPECT_EQ(f.doc.Tile(10, 11), 4);
    EXPECT_EQ(f.doc.Tile(11, 10), 5);
    EXPECT_EQ(f.doc.Tile(11, 11), 0);
    EXPECT_EQ(f.doc.Text(10, 11), texts ? "boss" : "old") << texts;
    EXPECT_EQ(f.doc.Text(2, 3), "boss");  // the source is untouched
    f.ExpectCountsMatch();
  }
}

TEST(BlockTools, PasteIsCutAtTheMapsEdgeAndCanBeRepeated) {
  Fixture f;
  for (int r = 1; r <= 3; ++r)
    for (int c = 2; c <= 5; ++c) f.Lay(r, c, 7);
  MapClip clip = CopyBlock(f.doc, RectBetween(1, 2, 3, 5), false);
  PasteClip(f.doc, f.counts, clip, 49, 35, f.attributes);
  PasteClip(f.doc, f.counts, clip, 20, 20, f.attributes);
  for (int r = 49; r <= 50; ++r)
    for (int c = 35; c <= 36; ++c) EXPECT_EQ(f.doc.Tile(r, c), 7) << r << "," << c;
  EXPECT_EQ(f.doc.Tile(48, 36), 0);
  EXPECT_EQ(f.counts[7], 12 + 4 + 12);
  f.ExpectCountsMatch();
}

TEST(BlockTools, CutLeavesEmptyCellsButTheStart) {
  Fixture f;
  f.Lay(1, 2, 6);
  f.doc.SetText(1, 2, "name");
  f.doc.SetText(1, 1, "start text");
  MapClip clip = CutBlock(f.doc, f.counts, RectBetween(1, 1, 2, 2), true);
  EXPECT_EQ(f.doc.Tile(1, 2), 0);
  EXPECT_EQ(f.doc.Text(1, 2), "");
  EXPECT_TRUE(f.doc.IsStart(1, 1));
  EXPECT_EQ(f.doc.Tile(1, 1), kStartTile);
  // The start is never carried along: it comes out as an empty cell.
  EXPECT_EQ(clip.tiles, (std::vector<int16_t>{0, 6, 0, 0}));
  EXPECT_EQ(clip.texts[1], "name");
  f.ExpectCountsMatch();
}

TEST(BlockTools, PasteOverTheStartCellLeavesIt) {
  Fixture f;
  f.Lay(5, 5, 2);
  f.Lay(5, 6, 2);
  MapClip clip = CopyBlock(f.doc, RectBetween(5, 5, 5, 6), false);
  PasteClip(f.doc, f.counts, clip, 1, 1, f.attributes);
  EXPECT_TRUE(f.doc.IsStart(1, 1));
  EXPECT_EQ(f.doc.Tile(1, 2), 2);
  f.ExpectCountsMatch();
}

TEST(BlockTools, WarpPairsInsideTheBlockMoveWithIt) {
  const std::string warp("##워프"_j);
  struct Case {
    int row, column;            // where the pair's block is pasted
    std::string first, second;  // texts of the two pasted ends
    int dropped;
  } cases[] = {
      {20, 10, warp + " 12,20", warp + " 10,20", 0},
      {20, 35, "", "", 1},  // the second end is cut off at the edge, so the first goes too
  };
  for (const Case& c : cases) {
    Fixture f;
    f.doc.SetText(2, 3, warp + " 5,2");
    f.doc.SetText(2, 5, warp + " 3,2");
    f.doc.SetText(2, 4, warp + " 30,40");  // its other end is outside the block
    MapClip clip = CopyBlock(f.doc, RectBetween(2, 3, 2, 5), true);
    ToolResult r = PasteClip(f.doc, f.counts, clip, c.row, c.column, f.attributes);
    EXPECT_EQ(f.doc.Text(c.row, c.column), c.first) << c.column;
    if (c.column + 2 <= kMapColumns) {
      EXPECT_EQ(f.doc.Text(c.row, c.column + 2), c.second);
    }
    EXPECT_EQ(f.doc.Text(c.row, c.column + 1), "");
    EXPECT_EQ(r.warps_dropped, 1 + c.dropped);
  }
}

TEST(BlockTools, TextsCarriedAlongKeepTheirsAgainstTheAutomaticAttribute) {
  Fixture f;
  f.Lay(2, 2, 4);
  f.Lay(2, 3, 4);
  f.doc.SetText(2, 2, std::string("##워프 3,2"_j));
  f.doc.SetText(2, 3, std::string("##워프 2,2"_j));
  f.Lay(2, 4, 4);                             // no text
  f.attributes[3] = std::string("##동전"_j);  // tile 4, given only from now on
  MapClip clip = CopyBlock(f.doc, RectBetween(2, 2, 2, 4), true);
  PasteClip(f.doc, f.counts, clip, 30, 1, f.attributes);
  EXPECT_EQ(f.doc.Text(30, 1), std::string("##워프 2,30"_j));
  EXPECT_EQ(f.doc.Text(30, 2), std::string("##워프 1,30"_j));
  EXPECT_EQ(f.doc.Text(30, 3), std::string("##동전"_j));
  // Without texts every cell is laid as Space lays it.
  PasteClip(f.doc, f.counts, CopyBlock(f.doc, RectBetween(2, 2, 2, 4), false), 40, 1, f.attributes);
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(f.doc.Text(40, c), std::string("##동전"_j));
}

TEST(BlockTools, FillGivesEveryCellTheAutomaticAttribute) {
  Fixture f;
  f.attributes[3] = std::string("##동전"_j);  // tile 4
  f.doc.SetText(3, 3, "label");
  f.doc.SetText(3, 4, std::string("##허상"_j));
  f.Lay(2, 2, 4);  // already holds the tile: stays, not cleared
  ToolResult r = FillBlock(f.doc, f.counts, RectBetween(1, 1, 3, 4), 4, f.attributes);
  EXPECT_FALSE(r.refused);
  EXPECT_TRUE(f.doc.IsStart(1, 1));
  for (int row = 1; row <= 3; ++row)
    for (int column = 1; column <= 4; ++column) {
      if (row == 1 && column == 1) continue;
      EXPECT_EQ(f.doc.Tile(row, column), 4);
      EXPECT_EQ(f.doc.Text(row, column), row == 3 && column == 3 ? "label" : std::string("##동전"_j));
    }
  EXPECT_EQ(f.counts[4], 11);
  f.ExpectCountsMatch();
  EXPECT_TRUE(FillBlock(f.doc, f.counts, RectBetween(5, 5, 6, 6), kStartTile, f.attributes).refused);
}

TEST(BlockTools, FloodFillStaysInsideTheWallsOfAMaze) {
  // A maze of tile 9 walls: '#' walls, '.' open, 'o' open but walled off;
  // the fill starts at the top left open cell.
  const char* maze[] = {
      "#########", "#..#....#", "#.##.##.#", "#....#..#", "######.##", "#o#.....#", "#########",
  };
  Fixture f;
  f.Lay(20, 20, kStartTile);  // keeps the start out of the way
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 9; ++c)
      if (maze[r][c] == '#') f.Lay(r + 2, c + 2, 9);
  ToolResult r = FloodFill(f.doc, f.counts, 3, 3, 5, f.attributes);
  EXPECT_FALSE(r.refused);
  // Every open cell joined to the start is reached (one passage leads to
  // the lower corridor); walls, the pocket and the cells outside stay.
  for (int row = 0; row < 7; ++row)
    for (int c = 0; c < 9; ++c) {
      const int expected = maze[row][c] == '#' ? 9 : maze[row][c] == 'o' ? 0 : 5;
      EXPECT_EQ(f.doc.Tile(row + 2, c + 2), expected) << row << c;
    }
  EXPECT_EQ(f.doc.Tile(1, 1), 0);
  EXPECT_EQ(f.doc.Tile(5, 12), 0);
  EXPECT_EQ(r.cells_changed, 21);  // 22 open cells, one walled off
  f.ExpectCountsMatch();
}

TEST(BlockTools, FloodFillOfTheWholeMapAndItsRefusals) {
  Fixture f;
  f.Lay(10, 10, kStartTile);
  ToolResult r = FloodFill(f.doc, f.counts, 50, 36, 3, f.attributes);
  EXPECT_EQ(r.cells_changed, kMapRows * kMapColumns - 1);
  EXPECT_EQ(f.counts[3], kMapRows * kMapColumns - 1);
  f.ExpectCountsMatch();
  EXPECT_TRUE(FloodFill(f.doc, f.counts, 10, 10, 4, f.attributes).refused);  // from the start
  EXPECT_TRUE(FloodFill(f.doc, f.counts, 1, 1, kStartTile, f.attributes).refused);
}

}  // namespace
}  // namespace vex
