/*
 * Works out which cells a shape covers and lays a tile on them through LayTile, which also
 * receives the running tile counts and the automatic attributes. The outline and the line add up
 * the per-cell results into one ToolResult, and both turn the start marker away before any cell is
 * touched. The remaining functions only read: they measure a paste, list the cell texts and shrink
 * a picture. Rows and columns count from 1 throughout, while pixel offsets count from 0.
 */
#include "map_editor/core/shape_tools.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "hangul/text/johab.h"

namespace vex {
namespace {

// Sums the changed cells and keeps start_moved once any cell has set it. The refused flag of a
// single cell is not carried into the total.
void Tally(ToolResult& total, const ToolResult& one) {
  total.cells_changed += one.cells_changed;
  if (one.start_moved) total.start_moved = true;
}

ToolResult Refused() {
  ToolResult result;
  result.refused = true;
  return result;
}

// The _j suffix gives the word in Johab, so it can be compared byte for byte with cell texts held
// in that encoding.
constexpr std::string_view kWarpWord = "##워프"_j;

std::string ColumnRow(int column, int row) { return std::to_string(column) + "," + std::to_string(row); }

// Cut to at most width bytes; a Johab character is two bytes, its first
// with the high bit set.
std::string CutToWidth(const std::string& text, int width) {
  size_t end = 0;
  while (end < text.size()) {
    // A high byte at the very end has no partner and counts as one byte, so the step never runs
    // past the text.
    const size_t step = (uint8_t(text[end]) & 0x80) && end + 1 < text.size() ? 2 : 1;
    if (end + step > size_t(std::max(width, 0))) break;
    end += step;
  }
  return text.substr(0, end);
}

}  // namespace

ToolResult OutlineBlock(MapDocument& doc, TileCounts& counts, const CellRect& block, int tile,
                        const AutoAttributes& attributes) {
  if (tile == kStartTile) return Refused();
  ToolResult result;
  for (int r = block.row; r <= block.LastRow(); ++r)
    for (int c = block.column; c <= block.LastColumn(); ++c) {
      // Each edge cell is met once, corners included. In a block one row high every cell passes
      // the first test, so the whole block is laid.
      const bool edge = r == block.row || r == block.LastRow() || c == block.column || c == block.LastColumn();
      if (edge) Tally(result, LayTile(doc, counts, r, c, tile, attributes));
    }
  return result;
}

std::vector<CellRect> LineCells(int row1, int column1, int row2, int column2) {
  const int dr = row2 - row1, dc = column2 - column1;
  const int steps = std::max(std::abs(dr), std::abs(dc));
  std::vector<CellRect> cells;
  for (int k = 0; k <= steps; ++k) {
    // Rounded to the nearest cell, halves away from the start, in whole
    // numbers so the line is the same on every machine.
    auto along = [&](int from, int d) {
      // With both ends on one cell there are no steps to divide by; the loop still runs once and
      // gives that cell.
      if (steps == 0) return from;
      const int twice = 2 * d * k;
      // Adding half the divisor with the sign of d rounds away from the start. From (1,1) to
      // (2,5), k = 2 gives (4 + 4) / 8 = 1, so column 3 lies in row 2; drawn backwards it gives -1
      // and column 3 lies in row 1.
      const int q = (twice + (twice >= 0 ? steps : -steps)) / (2 * steps);
      return from + q;
    };
    cells.push_back({along(row1, dr), along(column1, dc), 1, 1});
  }
  return cells;
}

ToolResult LineOfTiles(MapDocument& doc, TileCounts& counts, int row1, int column1, int row2, int column2,
                       int tile, const AutoAttributes& attributes) {
  if (tile == kStartTile) return Refused();
  ToolResult result;
  for (const CellRect& cell : LineCells(row1, column1, row2, column2))
    if (MapDocument::InGrid(cell.row, cell.column))
      Tally(result, LayTile(doc, counts, cell.row, cell.column, tile, attributes));
  return result;
}

CellRect PasteArea(const MapClip& clip, int row, int column) {
  if (clip.Empty() || !MapDocument::InGrid(row, column)) return {row, column, 0, 0};
  // The + 1 counts the first row itself: with 50 map rows, a paste at row 49 has room for 50 - 49
  // + 1 = 2 rows.
  return {row, column, std::min(clip.rows, kMapRows - row + 1), std::min(clip.columns, kMapColumns - column + 1)};
}

std::vector<CellTextEntry> CellTextIndex(const MapDocument& doc) {
  std::vector<CellTextEntry> entries;
  for (int r = 1; r <= kMapRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c) {
      const std::string& text = doc.Text(r, c);
      if (text.empty()) continue;
      // The warp word also begins with "##", so it has to be tested before the general attribute
      // case.
      const CellTextKind kind = text.starts_with(kWarpWord) ? CellTextKind::kWarp
                                : text.starts_with("##")     ? CellTextKind::kAttribute
                                                             : CellTextKind::kSection;
      entries.push_back({r, c, kind, text});
    }
  return entries;
}

std::string CellTextLine(const CellTextEntry& entry, int width) {
  std::string place = ColumnRow(entry.column, entry.row);
  // The max keeps a longer place whole, since resize would otherwise cut it.
  place.resize(std::max<size_t>(place.size(), 6), ' ');
  const std::string_view word = entry.kind == CellTextKind::kWarp        ? "워프 "_j
                                : entry.kind == CellTextKind::kAttribute ? "속성 "_j
                                                                          : "구역 "_j;
  return CutToWidth(place + std::string(word) + entry.text, width);
}

std::vector<uint8_t> ShrinkPicture(const std::vector<uint8_t>& pixels, int width, int height, int scale) {
  if (scale < 1 || width < 1 || height < 1 || pixels.size() < size_t(width) * size_t(height)) return {};
  // Whole division drops the pixels at the right and bottom that do not fill a square.
  const int w = width / scale, h = height / scale;
  std::vector<uint8_t> small(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) small[size_t(y) * w + x] = pixels[size_t(y) * scale * width + size_t(x) * scale];
  return small;
}

}  // namespace vex
