#pragma once
// Drawing tools over the marked block (its outline, a line across it), the
// cells a paste would cover, the index of every cell text, and the small
// picture of the whole map. The tools lay tiles as block_tools.h does:
// the start cell is spared and every laid cell gets its automatic attribute.

#include <cstdint>
#include <string>
#include <vector>

#include "map_editor/core/block_tools.h"
#include "map_editor/core/map_document.h"
#include "map_editor/core/map_file.h"

namespace vex {

// The tile on the edge cells of the block; its inside is left alone.
// Refused for the start marker.
ToolResult OutlineBlock(MapDocument& doc, TileCounts& counts, const CellRect& block, int tile,
                        const AutoAttributes& attributes);

// The cells of the straight line from (row1, column1) to (row2, column2),
// both ends included, one cell per step along the longer side (so a line
// along a row or a column is that row or column).
std::vector<CellRect> LineCells(int row1, int column1, int row2, int column2);
// The tile on those cells. Refused for the start marker.
ToolResult LineOfTiles(MapDocument& doc, TileCounts& counts, int row1, int column1, int row2, int column2,
                       int tile, const AutoAttributes& attributes);

// The cells a paste of the clip with its top-left at (row, column) covers,
// cut at the map's edge; nullopt-like (rows 0) for an empty clip.
CellRect PasteArea(const MapClip& clip, int row, int column);

// A cell with a text, as the cell text index lists it.
enum class CellTextKind { kWarp, kAttribute, kSection };
struct CellTextEntry {
  int row = 1, column = 1;
  CellTextKind kind = CellTextKind::kSection;
  std::string text;
};
// Every cell with a text, row by row (warps, other attributes, and the
// names of script sections).
std::vector<CellTextEntry> CellTextIndex(const MapDocument& doc);
// One line of the index: "C,R  " and the text, with a word for its kind
// (Johab), cut to width bytes without splitting a two-byte character.
std::string CellTextLine(const CellTextEntry& entry, int width);

// The whole map's picture (colour indexes, row by row, width x height)
// made smaller: each scale x scale square of pixels becomes its top-left
// pixel.
std::vector<uint8_t> ShrinkPicture(const std::vector<uint8_t>& pixels, int width, int height, int scale);

}  // namespace vex
