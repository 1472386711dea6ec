/*
 * Checks the state after a reset, the colours of cell texts, the base names of typed file names
 * and the reading and rounding of typed numbers. Apart from the reset, the cases stand in tables
 * that are run in a loop. A failing table case prints its input text.
 */
#include "map_editor/core/map_document.h"

#include <gtest/gtest.h>

#include <cmath>

#include "hangul/text/johab.h"

namespace vex {
namespace {

TEST(MapDocument, ResetKeepsTheTileSetAndPlacesTheMarker) {
  MapDocument doc;
  doc.tile_set = 3;
  doc.SetTile(5, 5, 9);
  doc.SetText(5, 5, "x");
  doc.title = "t";
  doc.file_name = "OLD";
  doc.Reset();
  EXPECT_EQ(doc.tile_set, 3);
  EXPECT_EQ(doc.file_name, "NONAME");
  EXPECT_EQ(doc.title, "");
  EXPECT_EQ(doc.Tile(5, 5), 0);
  EXPECT_EQ(doc.Text(5, 5), "");
  EXPECT_EQ(doc.Tile(1, 1), kStartTile);
  EXPECT_EQ(CountTiles(doc), NewMapCounts());
  // 50 rows of 36 columns are 1800 cells, less the one with the marker.
  EXPECT_EQ(NewMapCounts()[0], 1799);
}

// An unknown word after "##", or "##" alone, takes the same colour as a plain name.
TEST(MapDocument, AttributeColours) {
  struct Case {
    std::string_view text;
    int colour;
  } cases[] = {{"##허상"_j, 1},  {"##통과"_j, 1},   {"##이동"_j, 7},      {"##동전"_j, 11},
               {"##삭제"_j, 12}, {"##워프 3,4"_j, 10}, {"##자동"_j, 3},   {"", 9},
               {"boss", 14},     {"##기타"_j, 14},  {"##"_j, 14}};
  for (const auto& c : cases) EXPECT_EQ(AttributeColour(c.text), c.colour) << c.text;
}

// The base name ends at the first point and holds at most eight characters.
TEST(MapDocument, TypedNames) {
  struct Case {
    std::string typed, base;
  } cases[] = {{"abc.map", "abc"}, {"mygame.cfg", "mygame"}, {"abcdefghijklm", "abcdefgh"},
               {"a.b.c", "a"},     {".map", ""},             {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(TypedBaseName(c.typed), c.base) << c.typed;
  EXPECT_EQ(UpperAscii("abc1z"), "ABC1Z");
}

TEST(MapDocument, NumericAnswers) {
  struct Case {
    std::string text;
    double value;
    int64_t rounded;
  } cases[] = {{"3", 3, 3},       {" 12abc", 12, 12}, {"", 0, 0},     {"x5", 0, 0},
               {"-2", -2, -2},    {"2.5", 2.5, 2},    {"3.5", 3.5, 4}, {"0.6", 0.6, 1},
               {"16", 16, 16}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << c.text;
    EXPECT_EQ(RoundHalfEven(NumericValue(c.text)), c.rounded) << c.text;
  }
  // 400 nines exceed the range of a double and become infinity, which must still be held at the
  // limit.
  EXPECT_EQ(RoundHalfEven(NumericValue(std::string(400, '9'))), 1'000'000'000'000'000);
  EXPECT_EQ(RoundHalfEven(-NumericValue(std::string(400, '9'))), -1'000'000'000'000'000);
  EXPECT_EQ(RoundHalfEven(4'000'000'000.5), 4'000'000'000);  // past 32 bits
  EXPECT_EQ(RoundHalfEven(std::nan("")), 1'000'000'000'000'000);
}

}  // namespace
}  // namespace vex
