/*
 * Copies, cuts, pastes and fills cells of a map document without drawing anything. Each tile
 * change goes through LayTile, which keeps the tile counts, the single start cell and the
 * automatic attributes in step with the grid. CopyBlock notes where a block came from, and
 * PasteClip uses that origin to shift warp targets by the same distance as the cells. Paste and
 * the fills add up what LayTile reports into one ToolResult for the caller, while CutBlock returns
 * the clip instead. Rows and columns count from 1.
 */
#include "map_editor/core/block_tools.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "hangul/text/johab.h"

namespace vex {
namespace {

constexpr std::string_view kWarpWord = "##워프"_j;

// Row first, while a warp text has the column first; WarpTarget and WarpText swap the two.
struct Cell {
  int row = 0, column = 0;
};

// A half pair without a target matches too. WarpTarget relies on this test, because it cuts the
// word off by length.
bool IsWarpText(std::string_view text) { return text.starts_with(kWarpWord); }

// The whole text must be the number: "5" passes, but "5 ", " 5", an empty text and a value too
// large for int give nullopt.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// "##워프 C,R" as the warp keys write it; nullopt for a half pair.
std::optional<Cell> WarpTarget(std::string_view text) {
  std::string_view rest = text.substr(kWarpWord.size());
  if (!rest.starts_with(' ')) return std::nullopt;
  rest.remove_prefix(1);
  const size_t comma = rest.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto column = WholeNumber(rest.substr(0, comma));
  auto row = WholeNumber(rest.substr(comma + 1));
  if (!column || !row) return std::nullopt;
  return Cell{*row, *column};
}

std::string WarpText(Cell target) {
  return std::string(kWarpWord) + " " + std::to_string(target.column) + "," + std::to_string(target.row);
}

// Replaces an empty text or one starting with ##, so words typed by hand stay. A warp text also
// starts with ##, which is why PasteClip holds the attributes back for copied texts.
void GiveAutomaticAttribute(MapDocument& doc, int row, int column, int tile,
                            const AutoAttributes& attributes) {
  if (tile < 1 || tile > kAttributeTiles) return;
  const std::string& attribute = attributes[size_t(tile - 1)];
  const std::string& text = doc.Text(row, column);
  if (!attribute.empty() && (text.empty() || text.starts_with("##"))) doc.SetText(row, column, attribute);
}

// Leaves out refused and warps_dropped, which LayTile does not set.
void Tally(ToolResult& total, const ToolResult& one) {
  total.cells_changed += one.cells_changed;
  if (one.start_moved) {
    total.start_moved = true;
    total.old_start_row = one.old_start_row;
    total.old_start_column = one.old_start_column;
  }
}

// row and column must be on the map, which leaves at least one cell. On 36 x 50 cells, a 5 x 5
// clip laid at row 34, column 48 is cut to 36 - 34 + 1 = 3 rows and 50 - 48 + 1 = 3 columns.
CellRect ClipOnMap(const MapClip& clip, int row, int column) {
  CellRect r{row, column, clip.rows, clip.columns};
  r.rows = std::min(r.rows, kMapRows - row + 1);
  r.columns = std::min(r.columns, kMapColumns - column + 1);
  return r;
}

// A warp text of the clip moved by the paste offset, or "" when its other
// end is not among the cells laid.
std::string MovedWarp(const std::string& text, const MapClip& clip, const CellRect& laid,
                      const MapDocument& doc, Cell offset) {
  auto target = WarpTarget(text);
  if (!target) return "";
  CellRect source{clip.source_row, clip.source_column, clip.rows, clip.columns};
  if (!source.Contains(target->row, target->column)) return "";
  // A block copied from row 2, column 3 and pasted at row 10, column 5 has the offset 8, 2, so a
  // target at row 2, column 4 becomes row 10, column 6.
  Cell moved{target->row + offset.row, target->column + offset.column};
  // The other end can be cut off at the map's edge, or fall on the start cell, which PasteClip
  // skips.
  if (!laid.Contains(moved.row, moved.column) || doc.IsStart(moved.row, moved.column)) return "";
  return WarpText(moved);
}

}  // namespace

// The corners may come in any order and both belong to the block: rows 5 and 2 give row 2 with 4
// rows.
CellRect RectBetween(int row1, int column1, int row2, int column2) {
  return {std::min(row1, row2), std::min(column1, column2), std::abs(row1 - row2) + 1,
          std::abs(column1 - column2) + 1};
}

ToolResult LayTile(MapDocument& doc, TileCounts& counts, int row, int column, int tile,
                   const AutoAttributes& attributes) {
  ToolResult result;
  const int old = doc.Tile(row, column);
  // The start cell cannot be overwritten; it moves only when the start tile is laid somewhere
  // else.
  if (old == kStartTile) return result;
  if (tile == kEmptyTile && !doc.Text(row, column).empty()) {
    doc.SetText(row, column, "");
    result.cells_changed = 1;
  }
  // The old start cell turns empty and this cell loses its old tile, so those two counts change
  // while the start's own count stays. The old place is reported for the caller, and the start
  // tile itself is set further down.
  if (tile == kStartTile) {
    result.start_moved = true;
    result.old_start_row = doc.start_row;
    result.old_start_column = doc.start_column;
    doc.SetTile(doc.start_row, doc.start_column, kEmptyTile);
    ++counts[size_t(kEmptyTile)];
    --counts[size_t(old)];
    doc.start_row = row;
    doc.start_column = column;
  } else if (old != tile) {
    ++counts[size_t(tile)];
    --counts[size_t(old)];
  }
  if (old != tile) {
    doc.SetTile(row, column, tile);
    result.cells_changed = 1;
  }
  // A copy, because the call below may change the text it is compared with.
  const std::string before = doc.Text(row, column);
  GiveAutomaticAttribute(doc, row, column, tile, attributes);
  if (doc.Text(row, column) != before) result.cells_changed = 1;
  return result;
}

MapClip CopyBlock(const MapDocument& doc, const CellRect& block, bool with_texts) {
  MapClip clip;
  clip.rows = block.rows;
  clip.columns = block.columns;
  clip.with_texts = with_texts;
  clip.source_row = block.row;
  clip.source_column = block.column;
  for (int r = block.row; r <= block.LastRow(); ++r)
    for (int c = block.column; c <= block.LastColumn(); ++c) {
      const int tile = doc.Tile(r, c);
      // The start is copied as an empty cell, so pasting a block cannot move it.
      clip.tiles.push_back(int16_t(tile == kStartTile ? kEmptyTile : tile));
      if (with_texts) clip.texts.push_back(doc.Text(r, c));
    }
  return clip;
}

// The copy must come first, since laying the empty tile wipes the cells. It clears their texts as
// well, whatever with_texts says; the start cell is left alone.
MapClip CutBlock(MapDocument& doc, TileCounts& counts, const CellRect& block, bool with_texts) {
  MapClip clip = CopyBlock(doc, block, with_texts);
  const AutoAttributes none;
  for (int r = block.row; r <= block.LastRow(); ++r)
    for (int c = block.column; c <= block.LastColumn(); ++c) LayTile(doc, counts, r, c, kEmptyTile, none);
  return clip;
}

ToolResult PasteClip(MapDocument& doc, TileCounts& counts, const MapClip& clip, int row, int column,
                     const AutoAttributes& attributes) {
  ToolResult result;
  if (clip.Empty() || !MapDocument::InGrid(row, column)) return result;
  const CellRect laid = ClipOnMap(clip, row, column);
  const Cell offset{row - clip.source_row, column - clip.source_column};
  for (int r = 0; r < laid.rows; ++r)
    for (int c = 0; c < laid.columns; ++c) {
      const int map_row = row + r, map_column = column + c;
      // LayTile guards only the tile of the start cell, so the skip must come before SetText
      // below.
      if (doc.IsStart(map_row, map_column)) continue;
      // Steps by the clip's full width, not the width laid: in a clip 5 wide cut to 3, the second
      // row still begins at index 5.
      const size_t k = size_t(r * clip.columns + c);
      const int tile = clip.tiles[k];
      if (!clip.with_texts) {
        Tally(result, LayTile(doc, counts, map_row, map_column, tile, attributes));
        continue;
      }
      std::string text = clip.texts[k];
      if (IsWarpText(text)) {
        text = MovedWarp(text, clip, laid, doc, offset);
        if (text.empty()) ++result.warps_dropped;
      }
      // Taken before SetText, because LayTile sees only the text already replaced and would miss
      // that change.
      const std::string before = doc.Text(map_row, map_column);
      // A text carried along stays as it was copied (it already had its
      // automatic attribute, and a warp must not lose its target); an empty
      // one gets the attribute as laying the tile gives it.
      doc.SetText(map_row, map_column, text);
      static const AutoAttributes kNone;
      ToolResult one = LayTile(doc, counts, map_row, map_column, tile, text.empty() ? attributes : kNone);
      // Laying the empty tile clears the cell's text, so the copied one is put back.
      if (tile == kEmptyTile) doc.SetText(map_row, map_column, text);
      if (doc.Text(map_row, map_column) != before) one.cells_changed = 1;
      Tally(result, one);
    }
  return result;
}

ToolResult FillBlock(MapDocument& doc, TileCounts& counts, const CellRect& block, int tile,
                     const AutoAttributes& attributes) {
  ToolResult result;
  // Refused before any cell changes, as the map has one start. A start inside the block is no
  // obstacle: LayTile passes over it.
  if (tile == kStartTile) {
    result.refused = true;
    return result;
  }
  for (int r = block.row; r <= block.LastRow(); ++r)
    for (int c = block.column; c <= block.LastColumn(); ++c)
      Tally(result, LayTile(doc, counts, r, c, tile, attributes));
  return result;
}

// Fills the cells joined to this one by their sides that hold the same tile. An explicit list
// takes the place of recursion, so a region as large as the map does not deepen the call stack.
ToolResult FloodFill(MapDocument& doc, TileCounts& counts, int row, int column, int tile,
                     const AutoAttributes& attributes) {
  ToolResult result;
  const int from = doc.Tile(row, column);
  if (tile == kStartTile || from == kStartTile) {
    result.refused = true;
    return result;
  }
  std::vector<bool> seen(size_t(kMapRows * kMapColumns), false);
  // Counts from 0: row 1, column 1 is 0, and row 2, column 1 is 50.
  auto index = [](int r, int c) { return size_t((r - 1) * kMapColumns + (c - 1)); };
  std::vector<Cell> pending{{row, column}};
  // Cells are marked when put on the list, so none is laid twice. This also ends the search when
  // the new tile equals the old one.
  seen[index(row, column)] = true;
  while (!pending.empty()) {
    const Cell cell = pending.back();
    pending.pop_back();
    Tally(result, LayTile(doc, counts, cell.row, cell.column, tile, attributes));
    for (Cell next : {Cell{cell.row - 1, cell.column}, Cell{cell.row + 1, cell.column},
                      Cell{cell.row, cell.column - 1}, Cell{cell.row, cell.column + 1}}) {
      // The grid test must come first, since index() of a cell outside would fall outside seen or
      // on another cell.
      if (!MapDocument::InGrid(next.row, next.column) || seen[index(next.row, next.column)]) continue;
      // Tested against the tile the region started with: cells laid already
      // are marked seen, so laying never widens the region.
      if (doc.Tile(next.row, next.column) != from) continue;
      seen[index(next.row, next.column)] = true;
      pending.push_back(next);
    }
  }
  return result;
}

}  // namespace vex
