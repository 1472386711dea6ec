/*
 * Pins down the stored layout of a map's files by encoding documents built in memory and comparing
 * bytes or lines at fixed places, then decoding and rebuilding to test the way back. Nothing
 * touches the disk: the map and attribute data pass as byte vectors, the position, label and
 * picture data as lists of lines. Korean texts are Johab literals with two bytes to a syllable, so
 * lengths and places are counted in bytes.
 */
#include "map_editor/core/map_file.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "hangul/text/johab.h"

namespace vex {
namespace {

MapDocument NewMap() {
  MapDocument doc;
  doc.Reset();
  return doc;
}

// Low byte first. The cast to int16_t extends the sign, so FF FF reads as -1 and not 65535.
int At16(const std::vector<uint8_t>& b, size_t at) { return int16_t(b[at] | (b[at + 1] << 8)); }

// One two-byte symbol glyph; the symbols expected in these tests share the lead byte D4.
std::string Sym(uint8_t second) { return std::string{char(0xD4), char(second)}; }

TEST(MapFile, NewMapIsThirtyEightHundredBytesOfHeaderAndZeros) {
  auto b = EncodeMap(NewMap());
  ASSERT_EQ(b.size(), 3800u);
  for (size_t k = 0; k < 30; ++k) EXPECT_EQ(b[k], ' ') << k;
  EXPECT_EQ(At16(b, 60), 36);
  EXPECT_EQ(At16(b, 62), 50);
  EXPECT_EQ(At16(b, 64), 1);
  EXPECT_EQ(At16(b, 66), 1);
  EXPECT_EQ(At16(b, 68), 1);
  EXPECT_EQ(At16(b, 70), 0);
  EXPECT_EQ(At16(b, 72), 0);
  // Outside the title and the five nonzero header words at 60-69, a new map is zero to its end, so
  // a stray write into the unused header bytes is caught here.
  for (size_t k = 30; k < 3800; ++k) {
    if (k >= 60 && k <= 69) continue;
    EXPECT_EQ(b[k], 0) << "byte " << k;  // the start cell at 200 too
  }
  EXPECT_TRUE(EncodePos(NewMap()).empty());
}

TEST(MapFile, TitleIsPaddedAndReadBackTrimmed) {
  MapDocument doc = NewMap();
  // Fourteen syllables of two bytes and one letter make 29, one short of the field. The single
  // padding space must survive in the stored title and go only when the document is built.
  doc.title = std::string("가나다라마바사아자차카타파하"_j) + "x";  // 29 bytes
  ASSERT_EQ(doc.title.size(), 29u);
  auto b = EncodeMap(doc);
  EXPECT_EQ(b[28], 'x');
  EXPECT_EQ(b[29], ' ');
  auto stored = DecodeMap(b);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->title.size(), 30u);
  EXPECT_EQ(BuildDocument(*stored, {}, "T").title, doc.title);
  EXPECT_EQ(MapTitle(b), doc.title + " ");
}

// Two-byte records count from 1, so record 33 starts at byte 64 and record 34 at 66. A cell lies
// at 200 + 2 * ((row - 1) * 36 + column - 1): row 50, column 36 gives 200 + 2 * 1799 = 3798, the
// last word of the file.
TEST(MapFile, StartCellIsWrittenAsZeroAndItsPositionInRecords33And34) {
  MapDocument doc = NewMap();
  // Reset leaves the marker on (1, 1). Moving the start takes three steps: clear the old cell, set
  // the two coordinates, put the marker on the new cell.
  doc.SetTile(1, 1, 0);
  doc.start_column = 36;
  doc.start_row = 50;
  doc.SetTile(50, 36, kStartTile);
  doc.SetTile(50, 35, 7);
  doc.SetTile(2, 1, 21);
  doc.tile_set = 3;
  doc.music = 4;
  doc.background = 9;
  auto b = EncodeMap(doc);
  EXPECT_EQ(At16(b, 3798), 0);
  EXPECT_EQ(At16(b, 3796), 7);
  EXPECT_EQ(At16(b, 200 + 72), 21);
  EXPECT_EQ(At16(b, 64), 36);
  EXPECT_EQ(At16(b, 66), 50);

  auto stored = DecodeMap(b);
  ASSERT_TRUE(stored);
  MapDocument back = BuildDocument(*stored, {}, "X");
  EXPECT_EQ(back.Tile(50, 36), kStartTile);
  EXPECT_EQ(back.Tile(50, 35), 7);
  EXPECT_EQ(back.Tile(2, 1), 21);
  EXPECT_EQ(back.Tile(1, 1), 0);
  EXPECT_EQ(back.tile_set, 3);
  EXPECT_EQ(back.music, 4);
  EXPECT_EQ(back.background, 9);
  TileCounts counts = StoredTileCounts(*stored);
  // Of 1800 cells only the 7 and the 21 are not stored as 0, which leaves 1798.
  EXPECT_EQ(counts[0], 1798);  // the start cell counts as empty ...
  EXPECT_EQ(counts[kStartTile], 1);  // ... and the marker once
  EXPECT_EQ(counts[7], 1);
}

TEST(MapFile, ShortMapIsRefusedAndBadTilesReadAsEmpty) {
  EXPECT_FALSE(DecodeMap(std::vector<uint8_t>(3799, 0)));
  EXPECT_FALSE(DecodeMap({}));
  auto b = EncodeMap(NewMap());
  // The tile words are zero in a new map, so setting the low byte alone makes the word 23. Bytes
  // 200, 202 and 204 are columns 1, 2 and 3 of row 1.
  b[200] = 23;                 // above 22
  b[202] = 0xFF, b[203] = 0xFF;  // -1
  b[204] = 22;                 // the marker value itself is a valid number
  b.resize(4000, 0x55);        // a longer file is read as far as the map goes
  auto stored = DecodeMap(b);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Tile(1, 1), 0);
  EXPECT_EQ(stored->Tile(1, 2), 0);
  EXPECT_EQ(stored->Tile(1, 3), 22);
}

TEST(MapFile, StartOutsideTheGridIsMovedToTheFirstCell) {
  // The high bytes are already 0, so one byte sets each word. The map stores no 22 for the start
  // cell, so the marker must come from BuildDocument, after the position has been corrected.
  auto b = EncodeMap(NewMap());
  b[64] = 0;   // column 0
  b[66] = 99;  // row 99
  MapDocument doc = BuildDocument(*DecodeMap(b), {}, "X");
  EXPECT_EQ(doc.start_column, 1);
  EXPECT_EQ(doc.start_row, 1);
  EXPECT_EQ(doc.Tile(1, 1), kStartTile);
}

TEST(PosFile, LinesInRowThenColumnOrder) {
  MapDocument doc = NewMap();
  std::string warp = std::string("##워프 "_j) + "3,4";
  ASSERT_EQ(warp.size(), 10u);
  doc.SetText(7, 12, warp);
  doc.SetText(7, 2, "label, with comma");
  doc.SetText(6, 30, "first");
  // The position line puts the column first while SetText takes the row first: SetText(7, 12)
  // gives " 12, 7". The texts were set out of order, so the order here comes from the encoder's
  // walk over the grid.
  std::vector<std::string> expected = {" 30, 6", "first", " 2, 7", "label, with comma", " 12, 7", warp};
  EXPECT_EQ(EncodePos(doc), expected);

  MapDocument back = BuildDocument(*DecodeMap(EncodeMap(doc)), DecodePos(expected), "X");
  EXPECT_EQ(back.Text(7, 12), warp);
  EXPECT_EQ(back.Text(7, 2), "label, with comma");
  EXPECT_EQ(back.Text(6, 30), "first");
}

TEST(PosFile, ReaderSkipsCellsOutsideTheGridAndToleratesOddEndings) {
  // Eleven lines make five pairs and a lone position line, so six entries. DecodePos keeps those
  // outside the grid, and "junk" reads as 0, 0; BuildDocument is the one that drops them.
  std::vector<std::string> lines = {" 0, 5", "zero column", " 37, 1", "too far right",
                                    " 5, 51", "too far down", "junk", "no numbers",
                                    " 36, 50", "kept", " 1, 1"};
  auto entries = DecodePos(lines);
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries.back().text, "");  // a position line without its text
  MapDocument doc = BuildDocument(*DecodeMap(EncodeMap(NewMap())), entries, "X");
  EXPECT_EQ(doc.Text(50, 36), "kept");
  // The entry for (1, 1) has an empty text and so writes no lines back.
  EXPECT_EQ(EncodePos(doc), (std::vector<std::string>{" 36, 50", "kept"}));
}

TEST(PosFile, PositionParsing) {
  struct Case {
    std::string line;
    // Each item falls back to 0 by itself: " 9" keeps its column although the row is missing.
    int column, row;
  } cases[] = {{" 5, 3", 5, 3}, {"12,7", 12, 7}, {" -1, 2", -1, 2}, {"x, y", 0, 0}, {" 9", 9, 0}};
  for (const auto& c : cases) {
    auto [column, row] = ParsePosition(c.line);
    EXPECT_EQ(column, c.column) << c.line;
    EXPECT_EQ(row, c.row) << c.line;
  }
}

// The numbers are read as strtol reads them where long has 64 bits (strtoll
// everywhere), and cut to an int as a cast cuts such a long, whatever the
// text and the machine: files from other editors are read alike.
TEST(PosFile, PositionNumbersReadAsStrtolReadsThem) {
  // The last two literals are split so that the digit after the escape is not taken into it. The
  // explicit length 3 keeps the zero byte inside the string, where reading must stop and give 4.
  const std::string cases[] = {"", " ", "+", "-", "7", "\t\n\v\f\r 3", "+8", "-0", "--1", "+-1", "5x", "x5",
                               " 12 ", "0009", "4294967301", "-4294967301", "2147483648", "-2147483649",
                               "9223372036854775807", "9223372036854775808", "-9223372036854775808",
                               "-9223372036854775809", "99999999999999999999999", "-99999999999999999999999",
                               std::string("4\0" "5", 3), "\x80" "1"};
  for (const std::string& c : cases)
    EXPECT_EQ(PositionNumber(c), int(std::strtoll(c.c_str(), nullptr, 10))) << testing::PrintToString(c);
  // 4294967301 is 2^32 + 5, so its low 32 bits are 5. The next value is held at 2^63 - 1, whose
  // low 32 bits are all ones, which is -1 as an int.
  EXPECT_EQ(PositionNumber("4294967301"), 5);  // past 32 bits, cut
  EXPECT_EQ(PositionNumber("9223372036854775808"), -1);  // held at 2^63 - 1, cut
}

TEST(InfFile, OnlyLabelNamesWithNumberItems) {
  MapDocument doc = NewMap();
  doc.SetText(3, 5, "boss");
  doc.SetText(2, 1, std::string("##동전"_j));
  doc.SetText(10, 36, std::string("보물"_j));
  // Each number is written with a space on both sides, which puts two spaces between column and
  // row. The text starting with ## is left out.
  EXPECT_EQ(EncodeInf(doc), (std::vector<std::string>{" 5  3 boss", " 36  10 " + std::string("보물"_j)}));
}

TEST(AscFile, RowOfEmptyPlainAndWarpCells) {
  MapDocument doc = NewMap();
  doc.SetTile(4, 2, 4);
  doc.SetTile(4, 3, 4);
  doc.SetText(4, 3, std::string("##워프 1,1"_j));
  auto lines = EncodeAsc(doc);
  ASSERT_EQ(lines.size(), 61u);
  // Eight lines stand above the grid, so row r is at index 8 + r - 1. A row is a two-byte number,
  // a two-byte border, 36 cells of two bytes and a border, 78 bytes in all.
  const std::string& row4 = lines[8 + 3];
  EXPECT_EQ(row4.substr(0, 10), " 4" + Sym(0xBA) + "  " + Sym(0xB0) + "[]");
  EXPECT_EQ(row4.size(), 2u + 2 + 72 + 2);
  EXPECT_EQ(lines[8].substr(0, 4), " 1" + Sym(0xBA));
  EXPECT_EQ(lines[8].substr(4, 2), Sym(0x82));  // the start marker
  EXPECT_EQ(lines[57].substr(0, 4), "50" + Sym(0xBA));
}

TEST(AscFile, HeaderLegendAndRulers) {
  MapDocument doc = NewMap();
  doc.file_name = "ABC";
  doc.title = "Cave";
  auto lines = EncodeAsc(doc);
  EXPECT_EQ(lines[0], std::string("파일명: "_j) + "ABC.MAP");
  EXPECT_EQ(lines[1], std::string("맵이름: "_j) + "Cave");
  EXPECT_EQ(lines[2].substr(0, 2), Sym(0x82));
  EXPECT_EQ(lines[3], std::string("## : ##이동 타일    "_j) + Sym(0x84) +
                          std::string(" : ##동전 타일    [] : ##워프 타일 "_j));
  // Rulers: the digit over a column stands where that column's symbol starts.
  const std::string& tens = lines[5];
  // The rulers below the grid mirror those above it: units lie next to the frame and tens outside.
  // Column c starts at byte 4 + 2 * (c - 1), so the 1 of column 10 is at 22 and the 3 of column 30
  // at 62.
  const std::string& units = lines[6];
  EXPECT_EQ(tens, lines[60]);
  EXPECT_EQ(units, lines[59]);
  EXPECT_EQ(tens.find('1'), 4u + 2 * 9);
  EXPECT_EQ(tens.find('3'), 4u + 2 * 29);
  EXPECT_EQ(units.substr(4, 2), "1 ");
  // Nothing follows the digit of column 36: the units line ends without a padding space.
  EXPECT_EQ(units.substr(4 + 2 * 35), "6");
  std::string rule;
  for (int k = 0; k < 36; ++k) rule += Sym(0xCD);
  EXPECT_EQ(lines[7], "  " + Sym(0xC9) + rule + Sym(0xBB));
  EXPECT_EQ(lines[58], "  " + Sym(0xC8) + rule + Sym(0xBC));
}

// The tile is looked at before the text: an empty cell stays blank even with a coin text, and the
// start marker wins over a label. For other tiles the start of the text decides, so "##통과 x" still
// matches, and a text without a symbol of its own gives the DB glyph.
TEST(AscFile, CellSymbols) {
  struct Case {
    int tile;
    std::string_view text;
    std::string symbol;
  } cases[] = {
      {3, "##허상"_j, Sym(0xB2)},      {3, "##통과 x"_j, Sym(0xB2)}, {3, "##이동"_j, "##"},
      {3, "##동전"_j, Sym(0x84)},      {3, "##삭제"_j, Sym(0xB1)},   {3, "##워프 1,2"_j, "[]"},
      {3, "", Sym(0xB0)},              {3, "boss", Sym(0xDB)},      {3, "##자동"_j, Sym(0xDB)},
      {0, "##동전"_j, "  "},           {22, "boss", Sym(0x82)},
  };
  for (const auto& c : cases) EXPECT_EQ(AscSymbol(c.tile, c.text), c.symbol) << c.tile << c.text;
}

// Record k starts at byte 20 * (k - 1), so tile 21 fills 400-419. The 6-byte text of tile 1 gets
// 14 spaces; the 26 letters are cut to 20 and stay cut when read back.
TEST(AttributeFile, TwentyOneRecordsOfTwentyBytes) {
  AutoAttributes a;
  a[0] = "##동전"_j;
  a[20] = "abcdefghijklmnopqrstuvwxyz";  // cut to 20 in the file
  auto b = EncodeAttributes(a);
  ASSERT_EQ(b.size(), 420u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 20), std::string("##동전"_j) + std::string(14, ' '));
  EXPECT_EQ(std::string(b.begin() + 20, b.begin() + 40), std::string(20, ' '));
  EXPECT_EQ(std::string(b.begin() + 400, b.end()), "abcdefghijklmnopqrst");
  AutoAttributes back = DecodeAttributes(b);
  EXPECT_EQ(back[0], a[0]);
  EXPECT_EQ(back[1], "");
  EXPECT_EQ(back[20], "abcdefghijklmnopqrst");
}

// Thirty bytes hold one whole record and half of the second. The half is kept as a 10-byte text
// and not dropped.
TEST(AttributeFile, ShortFileLeavesTheRestEmpty) {
  std::vector<uint8_t> b(30, 'x');
  AutoAttributes a = DecodeAttributes(b);
  EXPECT_EQ(a[0], std::string(20, 'x'));
  EXPECT_EQ(a[1], std::string(10, 'x'));
  EXPECT_EQ(a[2], "");
}

}  // namespace
}  // namespace vex
