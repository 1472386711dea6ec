#pragma once
// Placing the current tile on a cell: the rules for the counts, the start
// marker and the automatic attribute, apart from any drawing.

#include "map_editor/core/map_document.h"
#include "map_editor/core/map_file.h"

namespace vex {

struct Placement {
  bool refused = false;   // the cell holds the start marker
  bool modified = false;  // false also for tile 0 on an empty cell
  bool start_moved = false;
  int old_start_row = 0, old_start_column = 0;  // the cell that lost the marker
};

// Places `tile` (0-22) on (row, column). Placing the tile a cell already
// holds clears it; tile 22 moves the start marker (the counts stay); tile 0
// also removes the cell's text; tiles 1-21 give their automatic attribute
// to a cell whose text is empty or an attribute.
Placement PlaceTile(MapDocument& doc, TileCounts& counts, int row, int column, int tile,
                    const AutoAttributes& attributes);

}  // namespace vex
