#pragma once
// Tools that change many cells at once: a marked block, its clipboard,
// filling it and flood filling. Every cell they lay follows the rules of
// laying one tile (counts, the start marker, automatic attributes), except
// that a cell already holding the tile keeps it instead of being cleared.

#include <cstdint>
#include <string>
#include <vector>

#include "map_editor/core/map_document.h"
#include "map_editor/core/map_file.h"

namespace vex {

// A rectangle of map cells, 1-based like the map files.
struct CellRect {
  int row = 1, column = 1;
  int rows = 1, columns = 1;
  int LastRow() const { return row + rows - 1; }
  int LastColumn() const { return column + columns - 1; }
  bool Contains(int r, int c) const { return r >= row && r <= LastRow() && c >= column && c <= LastColumn(); }
};

// The rectangle with two opposite corners at the given cells.
CellRect RectBetween(int row1, int column1, int row2, int column2);

// Tiles (and texts when taken with them) of a copied block, row by row.
struct MapClip {
  int rows = 0, columns = 0;
  bool with_texts = false;
  std::vector<int16_t> tiles;
  std::vector<std::string> texts;         // empty unless with_texts
  int source_row = 1, source_column = 1;  // where it was taken, for warps inside it
  bool Empty() const { return rows == 0 || columns == 0; }
};

struct ToolResult {
  bool refused = false;  // the start marker cannot be laid this way
  int cells_changed = 0;
  int warps_dropped = 0;  // warp texts of a paste whose other end is not in it
  bool start_moved = false;
  int old_start_row = 0, old_start_column = 0;
};

// Lays one tile without the toggle of the Space key: a cell that holds the
// tile keeps it (its automatic attribute is still given). The start cell is
// never laid over; tile 22 moves the start marker to the cell.
ToolResult LayTile(MapDocument& doc, TileCounts& counts, int row, int column, int tile,
                   const AutoAttributes& attributes);

// The start marker is taken as an empty cell: a map has one start.
MapClip CopyBlock(const MapDocument& doc, const CellRect& block, bool with_texts);
// Copies, then leaves tile 0 and an empty text in every cell but the start.
MapClip CutBlock(MapDocument& doc, TileCounts& counts, const CellRect& block, bool with_texts);
// Lays the clip with its top-left at (row, column), cut at the map's edge;
// the start cell is left as it is. With texts, the clip's texts replace
// the cells' (empty ones too) and only an empty one gets the automatic
// attribute; warp pairs wholly inside the clip are moved with it, and a
// warp whose other end is not laid is left out.
ToolResult PasteClip(MapDocument& doc, TileCounts& counts, const MapClip& clip, int row, int column,
                     const AutoAttributes& attributes);
// Refused for the start marker.
ToolResult FillBlock(MapDocument& doc, TileCounts& counts, const CellRect& block, int tile,
                     const AutoAttributes& attributes);
// The cells joined to (row, column) through edges that hold its tile.
// Refused for the start marker and from the start cell.
ToolResult FloodFill(MapDocument& doc, TileCounts& counts, int row, int column, int tile,
                     const AutoAttributes& attributes);

}  // namespace vex
