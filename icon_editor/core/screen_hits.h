#pragma once
// What lies under a pointer position on the main screen, apart from the
// edit window (cursor_block.h maps that): the colour bar, the tool bar, the
// sheet view and the copy view. And the icon under the cursor, for copying
// whole icons between sheets.

#include <optional>

#include "icon_editor/core/icon_file.h"

namespace vex {

// Colour 0-15 of the colour bar box holding the pixel, or -1.
int ColourBarAt(int x, int y);
// Tool 1-10 of the tool bar, or 0.
int ToolBarAt(int x, int y);
// The window column (0-3) that shows the sheet view's pixel nearest the
// middle of the window, or -1 when the pixel is not on the sheet view.
int WindowColumnForSheetView(int x, int y);
bool InCopyView(int x, int y);

// The icon (1-21) holding window cell (X, Y) of window column `column`, or
// 0 on the sheet's spare last column and row.
int IconUnderCell(int column, int X, int Y);
void PutIcon(IconSheet& sheet, int k, const Icon& icon);

}  // namespace vex
