#pragma once
// The main loop and the actions of its key table.

#include <string>

#include "icon_editor/icon_editor.h"

namespace vex::icon_editor {

// Runs until the author quits (after the questions and the swap clean-up).
void RunMainLoop(IconEditor& ed);

// One key of the main loop's table; false when the author has quit.
bool HandleMainKey(IconEditor& ed, const std::string& k);
// The pointer part of a poll: paints the cell under the pointer with the
// paint colour when the left button alone is down.
void PointerPaint(IconEditor& ed);
// second: the second colour (marked style 2), else the paint colour (3).
void ChangeColour(IconEditor& ed, bool second, int step);
void ChooseTool(IconEditor& ed, int tool);
void ChangeWindowColumn(IconEditor& ed, int step);
void CoordinateProbe(IconEditor& ed);

// Clicks outside the edit window (pointer_clicks.cpp): the colour bar, the
// tool bar, the sheet view and the copy view.
void PointerClicks(IconEditor& ed);
// Ctrl+C and Ctrl+V: the icon under the cursor, also between sheets.
void CopyIconKey(IconEditor& ed);
void PasteIconKey(IconEditor& ed);
// The quit questions; true when the program is to end.
bool ConfirmLeave(IconEditor& ed);

}  // namespace vex::icon_editor
