/*
 * Places a tile on one cell and keeps the counts in step with the grid. The old tile is read
 * first, because it decides whether the call is refused, clears the cell or replaces its tile.
 * Counts and start position change before the cell is written, and the attribute text comes last.
 */
#include "map_editor/core/tile_placing.h"

namespace vex {

Placement PlaceTile(MapDocument& doc, TileCounts& counts, int row, int column, int tile,
                    const AutoAttributes& attributes) {
  Placement result;
  const int old = doc.Tile(row, column);
  if (old == kStartTile) {
    result.refused = true;
    return result;
  }
  if (tile == kEmptyTile) {
    doc.SetText(row, column, "");
    if (old == kEmptyTile) return result;
    ++counts[0];
    --counts[size_t(old)];
  } else if (tile < kStartTile) {
    // Placing 5 on a 5 clears it: counts[0] gains one, counts[5] loses one.
    ++counts[size_t(old == tile ? kEmptyTile : tile)];
    --counts[size_t(old)];
  } else {
    result.start_moved = true;
    result.old_start_row = doc.start_row;
    result.old_start_column = doc.start_column;
    // The old start cell must be cleared before start_row and start_column are overwritten, since
    // they say where it is.
    doc.SetTile(doc.start_row, doc.start_column, kEmptyTile);
    doc.start_row = row;
    doc.start_column = column;
  }
  doc.SetTile(row, column, old == tile ? kEmptyTile : tile);
  if (tile >= 1 && tile <= kAttributeTiles) {
    const std::string& attribute = attributes[size_t(tile - 1)];
    const std::string& text = doc.Text(row, column);
    if (!attribute.empty() && (text.empty() || text.starts_with("##"))) doc.SetText(row, column, attribute);
  }
  result.modified = true;
  return result;
}

}  // namespace vex
