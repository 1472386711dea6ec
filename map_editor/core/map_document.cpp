/*
 * Sets up an empty map, counts its tiles, picks the colour of a cell text and turns typed answers
 * into numbers. Reset and NewMapCounts describe the same state, one as cells and one as totals, so
 * they must change together. A typed number goes through NumericValue first and RoundHalfEven
 * second.
 */
#include "map_editor/core/map_document.h"

#include <cctype>
#include <cmath>

#include "hangul/text/johab.h"

namespace vex {

void MapDocument::ClearCells() {
  tiles_.fill(0);
  for (auto& t : texts_) t.clear();
}

void MapDocument::Reset() {
  ClearCells();
  file_name = std::string(kNoName);
  title.clear();
  start_column = 1;
  start_row = 1;
  music = 0;
  background = 0;
  SetTile(1, 1, kStartTile);
}

TileCounts CountTiles(const MapDocument& doc) {
  TileCounts counts{};
  for (int r = 1; r <= kMapRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c) {
      int t = doc.Tile(r, c);
      // A tile number outside the table is left uncounted rather than used as an index.
      if (t >= 0 && t < kTileNumbers) ++counts[size_t(t)];
    }
  return counts;
}

TileCounts NewMapCounts() {
  TileCounts counts{};
  counts[0] = kMapRows * kMapColumns - 1;
  counts[kStartTile] = 1;
  return counts;
}

int AttributeColour(std::string_view text) {
  struct Word {
    std::string_view word;
    int colour;
  };
  static constexpr Word kWords[] = {
      {"##허상"_j, 1},  {"##통과"_j, 1},  {"##이동"_j, 7}, {"##동전"_j, 11},
      {"##삭제"_j, 12}, {"##워프"_j, 10}, {"##자동"_j, 3},
  };
  if (text.empty()) return 9;
  // Six bytes hold "##" and two Johab syllables, so a warp text with its target behind it still
  // matches its word.
  std::string_view head = text.substr(0, 6);
  for (const auto& w : kWords)
    if (head == w.word) return w.colour;
  return 14;
}

double NumericValue(std::string_view text) {
  size_t k = 0;
  while (k < text.size() && text[k] == ' ') ++k;
  bool negative = false;
  if (k < text.size() && (text[k] == '-' || text[k] == '+')) negative = text[k++] == '-';
  double value = 0;
  bool any = false;
  while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) {
    value = value * 10 + (text[k++] - '0');
    any = true;
  }
  if (k < text.size() && text[k] == '.') {
    double scale = 0.1;
    for (++k; k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])); ++k) {
      value += (text[k] - '0') * scale;
      scale /= 10;
      any = true;
    }
  }
  // A lone sign or point has no digit and gives 0.
  if (!any) return 0;
  return negative ? -value : value;
}

int64_t RoundHalfEven(double value) {
  // Keeps absurd answers (a hundred digits) from overflowing the conversion;
  // the limit needs 50 bits, so the type is fixed at 64 on every machine.
  constexpr int64_t kLimit = 1'000'000'000'000'000;
  // The negated test is also true for NaN, which therefore ends at the upper limit.
  if (!(value < double(kLimit))) return kLimit;
  if (!(value > -double(kLimit))) return -kLimit;
  return int64_t(std::nearbyint(value));
}

}  // namespace vex
