#pragma once
// The stage map being edited: tiles, cell texts, start cell and the few
// numbers stored with them. Plain data with 1-based rows and columns as the
// map files number them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/text.h"

namespace vex {

inline constexpr int kMapRows = 50;
inline constexpr int kMapColumns = 36;
inline constexpr int kEmptyTile = 0;
inline constexpr int kStartTile = 22;    // the hero's start marker
inline constexpr int kTileNumbers = 23;  // 0-22
inline constexpr size_t kTitleBytes = 30;
inline constexpr size_t kCellTextBytes = 20;
inline constexpr std::string_view kNoName = "NONAME";

using TileCounts = std::array<int, kTileNumbers>;

struct MapDocument {
  std::string file_name{kNoName};
  std::string title;
  int start_column = 1, start_row = 1;
  int tile_set = 1;
  int music = 0;
  int background = 0;

  static bool InGrid(int row, int column) {
    return row >= 1 && row <= kMapRows && column >= 1 && column <= kMapColumns;
  }
  int Tile(int row, int column) const { return tiles_[Index(row, column)]; }
  void SetTile(int row, int column, int tile) { tiles_[Index(row, column)] = int16_t(tile); }
  const std::string& Text(int row, int column) const { return texts_[Index(row, column)]; }
  void SetText(int row, int column, std::string text) { texts_[Index(row, column)] = std::move(text); }
  bool IsStart(int row, int column) const { return row == start_row && column == start_column; }

  // All tiles 0 and all texts empty; the other fields are kept.
  void ClearCells();
  // The new-map state: empty grid, start marker on (1, 1), "NONAME", no
  // title, music 0, background 0. The tile set is kept.
  void Reset();

 private:
  static size_t Index(int row, int column) { return size_t((row - 1) * kMapColumns + (column - 1)); }
  std::array<int16_t, kMapRows * kMapColumns> tiles_{};
  std::array<std::string, kMapRows * kMapColumns> texts_{};
};

// How many cells hold each tile number.
TileCounts CountTiles(const MapDocument& doc);
// The counts right after Reset(): 1799 empty cells and the start marker.
TileCounts NewMapCounts();

// Colour of a cell text, by its attribute word (first 6 bytes).
int AttributeColour(std::string_view text);

// The decimal number at the start of a text (after blanks), 0 when none.
double NumericValue(std::string_view text);
// Nearest integer, halves to even (2.5 gives 2, 3.5 gives 4), held to
// +-10^15 (NaN gives the top).
int64_t RoundHalfEven(double value);

}  // namespace vex
