#pragma once
// The map files as bytes and lines: NAME.MAP (1900 two-byte records),
// NAME.POS (cell texts), the exports NAME.INF and NAME.ASC, and a tile
// set's automatic attributes SET.ATT. The converter reads NAME.POS and the
// map title through this header too.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "map_editor/core/map_document.h"

namespace vex {

inline constexpr size_t kMapFileBytes = 3800;
inline constexpr size_t kMapTileOffset = 200;
inline constexpr int kAttributeTiles = 21;
inline constexpr size_t kAttributeBytes = 20;
inline constexpr size_t kAscLines = 61;

using AutoAttributes = std::array<std::string, kAttributeTiles>;  // [k - 1] is tile k

// NAME.MAP. The start cell is written as 0.
std::vector<uint8_t> EncodeMap(const MapDocument& doc);

// What NAME.MAP holds, as stored (not yet checked against the config).
struct MapFileData {
  std::string title;  // 30 bytes as stored, not trimmed
  int start_column = 1, start_row = 1;
  int tile_set = 1;
  int music = 0;
  int background = 0;
  std::array<int16_t, kMapRows * kMapColumns> tiles{};  // row by row; outside 0-22 read as 0
  int Tile(int row, int column) const { return tiles[size_t((row - 1) * kMapColumns + column - 1)]; }
};
// nullopt for a file shorter than 3800 bytes; longer files are read as far
// as the map goes.
std::optional<MapFileData> DecodeMap(const std::vector<uint8_t>& bytes);
// Tile counts after loading: every stored cell counts under its number (the
// start cell, stored as 0, under 0), and the start marker once.
TileCounts StoredTileCounts(const MapFileData& map);
// The first 30 bytes of a map file (shorter files give what they have).
std::string MapTitle(const std::vector<uint8_t>& bytes);

// NAME.POS: for each cell with a text, in row then column order, the line
// " column, row" and the text.
std::vector<std::string> EncodePos(const MapDocument& doc);
struct CellText {
  int column = 0, row = 0;
  std::string text;
};
// Every entry as stored, in file order (a last position line without its
// text gives an empty text).
std::vector<CellText> DecodePos(const std::vector<std::string>& lines);
// The two comma-separated integers of a position line; 0 for a missing or
// non-numeric item.
std::pair<int, int> ParsePosition(std::string_view line);
// One number of a position line, read as strtol reads it with a 64-bit long
// and cut to an int, on every machine.
int PositionNumber(std::string_view s);

// NAME.INF: one line per cell whose text names a script label.
std::vector<std::string> EncodeInf(const MapDocument& doc);
// NAME.ASC: the map as a 61-line picture in the font's symbol glyphs.
std::vector<std::string> EncodeAsc(const MapDocument& doc);
// The two bytes that stand for one cell in NAME.ASC.
std::string AscSymbol(int tile, std::string_view text);

// SET.ATT: 21 records of 20 bytes, padded with spaces.
std::vector<uint8_t> EncodeAttributes(const AutoAttributes& attributes);
// Records 1-21 right-trimmed; missing records are empty.
AutoAttributes DecodeAttributes(const std::vector<uint8_t>& bytes);

// Builds a document from the stored map and texts: out-of-grid texts are
// skipped, the title right-trimmed, tile 22 put on the start cell. A start
// cell outside the grid is moved to (1, 1) so the marker is never lost.
MapDocument BuildDocument(const MapFileData& map, const std::vector<CellText>& texts,
                          std::string_view file_name);

}  // namespace vex
