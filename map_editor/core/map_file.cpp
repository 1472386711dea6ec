/*
 * Converts a map between memory and its stored forms: a binary grid with its numbers, position and
 * text lines, fixed-width tile attributes, and two listings that are only written. The start
 * marker is saved as a position while its cell is stored as 0. On loading, DecodeMap and DecodePos
 * read the parts separately and BuildDocument joins them, drops texts outside the grid and puts
 * the marker back. Tile numbers are checked in DecodeMap, text positions only in BuildDocument.
 */
#include "map_editor/core/map_file.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "hangul/text/johab.h"

namespace vex {
namespace {

// Byte offsets of the numbers in NAME.MAP (record n at 2(n - 1)).
constexpr size_t kColumnsAt = 60, kRowsAt = 62, kStartColumnAt = 64, kStartRowAt = 66,
                 kTileSetAt = 68, kMusicAt = 70, kBackgroundAt = 72;

// Low byte first, and only the low 16 bits are kept: -1 is stored as FF FF.
void Put16(std::vector<uint8_t>& b, size_t at, int v) {
  b[at] = uint8_t(v & 0xFF);
  b[at + 1] = uint8_t((v >> 8) & 0xFF);
}
// The cast to int16_t brings the sign back, so FF FF reads as -1 and not 65535.
int Get16(const std::vector<uint8_t>& b, size_t at) {
  return int16_t(uint16_t(b[at] | (b[at + 1] << 8)));
}
// A row takes 72 bytes, 36 columns of 2 bytes: row 2, column 3 lies 72 + 4 = 76 bytes into the
// tiles.
size_t TileOffset(int row, int column) {
  return kMapTileOffset + size_t(72 * (row - 1) + 2 * (column - 1));
}
// A number written as a line item: a leading space when not negative, one
// trailing space.
std::string NumberItem(long v) { return (v < 0 ? "" : " ") + std::to_string(v) + " "; }

std::string Sym(uint8_t second) { return std::string{char(0xD4), char(second)}; }

}  // namespace

std::vector<uint8_t> EncodeMap(const MapDocument& doc) {
  std::vector<uint8_t> b(kMapFileBytes, 0);
  std::string title = doc.title.substr(0, kTitleBytes);
  // The title field has a fixed width; BuildDocument trims the blanks added here.
  title.resize(kTitleBytes, ' ');
  for (size_t k = 0; k < kTitleBytes; ++k) b[k] = uint8_t(title[k]);
  Put16(b, kColumnsAt, kMapColumns);
  Put16(b, kRowsAt, kMapRows);
  Put16(b, kStartColumnAt, doc.start_column);
  Put16(b, kStartRowAt, doc.start_row);
  Put16(b, kTileSetAt, doc.tile_set);
  Put16(b, kMusicAt, doc.music);
  Put16(b, kBackgroundAt, doc.background);
  // The start cell goes out as 0 because its place is already in the two start numbers.
  for (int r = 1; r <= kMapRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c)
      Put16(b, TileOffset(r, c), doc.IsStart(r, c) ? 0 : doc.Tile(r, c));
  return b;
}

// A file shorter than a full map is refused before any offset is read; bytes past the end are
// ignored.
std::optional<MapFileData> DecodeMap(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < kMapFileBytes) return std::nullopt;
  MapFileData m;
  m.title.assign(bytes.begin(), bytes.begin() + kTitleBytes);
  m.start_column = Get16(bytes, kStartColumnAt);
  m.start_row = Get16(bytes, kStartRowAt);
  m.tile_set = Get16(bytes, kTileSetAt);
  m.music = Get16(bytes, kMusicAt);
  m.background = Get16(bytes, kBackgroundAt);
  for (int r = 1; r <= kMapRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c) {
      int t = Get16(bytes, TileOffset(r, c));
      // Numbers outside 0 to 22 become empty cells. StoredTileCounts uses the tiles as indexes
      // without a test and depends on this.
      m.tiles[size_t((r - 1) * kMapColumns + c - 1)] = int16_t(t < 0 || t > kStartTile ? 0 : t);
    }
  return m;
}

TileCounts StoredTileCounts(const MapFileData& map) {
  TileCounts counts{};
  for (int16_t t : map.tiles) ++counts[size_t(t)];
  counts[kStartTile] = 1;
  return counts;
}

// A file shorter than the title field gives the bytes it has, and an empty one an empty title.
// Padding blanks stay in.
std::string MapTitle(const std::vector<uint8_t>& bytes) {
  size_t n = bytes.size() < kTitleBytes ? bytes.size() : kTitleBytes;
  return std::string(bytes.begin(), bytes.begin() + long(n));
}

// Writes two lines for each cell with a text, position first: column 3, row 4 gives " 3, 4" and
// then the text. DecodePos relies on this pairing.
std::vector<std::string> EncodePos(const MapDocument& doc) {
  std::vector<std::string> lines;
  for (int r = 1; r <= kMapRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c) {
      const std::string& text = doc.Text(r, c);
      if (text.empty()) continue;
      lines.push_back(" " + std::to_string(c) + ", " + std::to_string(r));
      lines.push_back(text);
    }
  return lines;
}

namespace {

bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

// A decimal number read as strtol reads it with a 64-bit long (blanks, a
// sign, digits; a value past 64 bits held at its end) and cut to an int as
// the cast of such a long cuts it, on every machine (where long has 32 bits
// strtol would hold 4294967301 at 2^31 - 1 instead of giving 5); without
// strtol's copy into a string, as the data compiler reads one of these for
// every cell.
int PositionNumber(std::string_view s) {
  size_t at = 0;
  while (at < s.size() && IsCSpace(s[at])) ++at;
  bool negative = false;
  if (at < s.size() && (s[at] == '+' || s[at] == '-')) negative = s[at++] == '-';
  constexpr uint64_t kMax = uint64_t(std::numeric_limits<int64_t>::max());
  // The negative side reaches one further, to 2^63.
  const uint64_t limit = negative ? kMax + 1 : kMax;
  // value * 10 + digit passes the limit exactly when value passes limit / 10
  // or equals it with a digit past limit % 10: both constants, where a test
  // of (limit - digit) / 10 divided on every digit.
  const uint64_t tenth = negative ? (kMax + 1) / 10 : kMax / 10;
  const unsigned last = negative ? unsigned((kMax + 1) % 10) : unsigned(kMax % 10);
  uint64_t value = 0;
  for (; at < s.size() && s[at] >= '0' && s[at] <= '9'; ++at) {
    const unsigned digit = unsigned(s[at] - '0');
    // Once held at the limit, the value stays there, as the limit is above a tenth of itself.
    value = value > tenth || (value == tenth && digit > last) ? limit : value * 10 + digit;
  }
  // 2^63 does not fit in int64_t, so the lowest value is given directly instead of by negating.
  const int64_t held =
      negative ? (value == kMax + 1 ? std::numeric_limits<int64_t>::min() : -int64_t(value)) : int64_t(value);
  // Keeps the low 32 bits: twenty nines are held at 2^63 - 1 and come out as -1, which no grid
  // position has.
  return int(held);
}

std::pair<int, int> ParsePosition(std::string_view line) {
  auto item = [](std::string_view s) { return PositionNumber(s); };
  size_t comma = line.find(',');
  // Without a comma the row is 0, which lies outside the grid, so BuildDocument drops the text.
  if (comma == std::string_view::npos) return {item(line), 0};
  return {item(line.substr(0, comma)), item(line.substr(comma + 1))};
}

// Lines are taken in twos. A position without a following line gets an empty text.
std::vector<CellText> DecodePos(const std::vector<std::string>& lines) {
  std::vector<CellText> out;
  for (size_t k = 0; k < lines.size(); k += 2) {
    auto [column, row] = ParsePosition(lines[k]);
    out.push_back({column, row, k + 1 < lines.size() ? lines[k + 1] : std::string()});
  }
  return out;
}

std::vector<std::string> EncodeInf(const MapDocument& doc) {
  std::vector<std::string> lines;
  for (int r = 1; r <= kMapRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c) {
      const std::string& text = doc.Text(r, c);
      // Attribute words are left out, so only named cells are listed: "boss" at column 3, row 4
      // gives " 3  4 boss".
      if (text.empty() || text.starts_with("##")) continue;
      lines.push_back(NumberItem(c) + NumberItem(r) + text);
    }
  return lines;
}

// Every result is two bytes wide, which keeps the columns of the listing aligned. The tile is
// tested before the text, so an empty cell prints as blanks even when it has a text.
std::string AscSymbol(int tile, std::string_view text) {
  if (tile == kStartTile) return Sym(0x82);
  if (tile == kEmptyTile) return "  ";
  std::string_view head = text.substr(0, 6);
  if (text.empty()) return Sym(0xB0);
  if (head == "##허상"_j || head == "##통과"_j) return Sym(0xB2);
  if (head == "##이동"_j) return "##";
  if (head == "##동전"_j) return Sym(0x84);
  if (head == "##삭제"_j) return Sym(0xB1);
  if (head == "##워프"_j) return "[]";
  return Sym(0xDB);
}

std::vector<std::string> EncodeAsc(const MapDocument& doc) {
  // Column c starts at offset 4 + 2(c - 1), after a two-character row number and the two-byte
  // border. Column 10 is thus at 22, under the "1" here.
  std::string tens = std::string(22, ' ') + "1" + std::string(19, ' ') + "2" +
                     std::string(19, ' ') + "3";
  std::string units = "    ";
  for (int k = 0; k < 3; ++k) units += "1 2 3 4 5 6 7 8 9 0 ";
  units += "1 2 3 4 5 6";
  std::string rule;
  for (int k = 0; k < kMapColumns; ++k) rule += Sym(0xCD);

  std::vector<std::string> lines;
  lines.push_back(std::string("파일명: "_j) + doc.file_name + ".MAP");
  lines.push_back(std::string("맵이름: "_j) + doc.title);
  lines.push_back(Sym(0x82) + std::string(" : 시작 위치      "_j) + Sym(0xB0) +
                  std::string(" : 일반 타일      "_j) + Sym(0xDB) +
                  std::string(" : 타일명이 있는 타일"_j));
  lines.push_back(std::string("## : ##이동 타일    "_j) + Sym(0x84) +
                  std::string(" : ##동전 타일    [] : ##워프 타일 "_j));
  lines.push_back(Sym(0xB1) + std::string(" : ##삭제 타일    "_j) + Sym(0xB2) +
                  std::string(" : ##허상, ##통과 타일"_j));
  lines.push_back(tens);
  lines.push_back(units);
  lines.push_back("  " + Sym(0xC9) + rule + Sym(0xBB));
  for (int r = 1; r <= kMapRows; ++r) {
    std::string line = (r < 10 ? " " : "") + std::to_string(r) + Sym(0xBA);
    for (int c = 1; c <= kMapColumns; ++c) line += AscSymbol(doc.Tile(r, c), doc.Text(r, c));
    lines.push_back(line + Sym(0xBA));
  }
  lines.push_back("  " + Sym(0xC8) + rule + Sym(0xBC));
  lines.push_back(units);
  lines.push_back(tens);
  return lines;
}

// Each tile has a field of kAttributeBytes, filled with blanks; longer texts are cut so they
// cannot run into the next field.
std::vector<uint8_t> EncodeAttributes(const AutoAttributes& attributes) {
  std::vector<uint8_t> b(kAttributeTiles * kAttributeBytes, ' ');
  for (size_t k = 0; k < attributes.size(); ++k) {
    std::string_view text = std::string_view(attributes[k]).substr(0, kAttributeBytes);
    for (size_t j = 0; j < text.size(); ++j) b[k * kAttributeBytes + j] = uint8_t(text[j]);
  }
  return b;
}

AutoAttributes DecodeAttributes(const std::vector<uint8_t>& bytes) {
  AutoAttributes out;
  for (size_t k = 0; k < out.size(); ++k) {
    size_t at = k * kAttributeBytes;
    if (at >= bytes.size()) break;
    // A file that ends inside a field gives the part that is there, and the tiles after it keep
    // empty attributes.
    size_t n = std::min(kAttributeBytes, bytes.size() - at);
    out[k] = RightTrim(std::string_view(reinterpret_cast<const char*>(bytes.data()) + at, n));
  }
  return out;
}

MapDocument BuildDocument(const MapFileData& map, const std::vector<CellText>& texts,
                          std::string_view file_name) {
  MapDocument doc;
  doc.file_name = std::string(file_name);
  doc.title = RightTrim(map.title);
  doc.tile_set = map.tile_set;
  doc.music = map.music;
  doc.background = map.background;
  for (int r = 1; r <= kMapRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c) doc.SetTile(r, c, map.Tile(r, c));
  // When two texts name the same cell, the later one wins.
  for (const auto& t : texts)
    if (MapDocument::InGrid(t.row, t.column)) doc.SetText(t.row, t.column, t.text);
  doc.start_column = map.start_column;
  doc.start_row = map.start_row;
  // A start outside the grid is moved to (1, 1) before it is used as an index.
  if (!MapDocument::InGrid(doc.start_row, doc.start_column)) {
    doc.start_column = 1;
    doc.start_row = 1;
  }
  // Must follow the tile loop, which would otherwise overwrite the marker with the stored 0.
  doc.SetTile(doc.start_row, doc.start_column, kStartTile);
  return doc;
}

}  // namespace vex
