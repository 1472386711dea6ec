#pragma once
// Keys of the drawing tools (outline, line), the cell text index and the
// picture of the whole map, and the frame that shows where a paste lands.

#include "map_editor/map_editor.h"

namespace vex::map_editor {

void OutlineKey(MapEditor& ed);      // Ctrl+R
void LineKey(MapEditor& ed);         // Ctrl+L
void CellTextListKey(MapEditor& ed);  // Alt+L
void MapPictureView(MapEditor& ed);   // Alt+O

// While a clip is held, a dashed frame over the cells a paste at the cursor
// would cover; the frame drawn before is taken away when it moved. True
// when a frame was drawn or taken away (the cursor's frame is then drawn
// again by the caller).
bool RefreshGhost(MapEditor& ed);

}  // namespace vex::map_editor
