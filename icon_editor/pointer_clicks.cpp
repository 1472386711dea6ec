// The pointer outside the edit window: a press chooses a colour, a tool,
// the window's place on the sheet or the copy area's tool; and whole icons
// copied from one sheet to another.

#include "hangul/mouse.h"
#include "hangul/text/johab.h"
#include "icon_editor/core/screen_hits.h"
#include "icon_editor/main_loop.h"

namespace vex::icon_editor {
namespace {

constexpr int kLeft = 1, kRight = 2;
constexpr int kCopyAreaTool = 10;  // lays the copy area, key 0

void ClickAt(IconEditor& ed, int x, int y, int button) {
  if (const int colour = ColourBarAt(x, y); colour >= 0) {
    int& chosen = button == kRight ? ed.second_colour : ed.paint_colour;
    if (colour != chosen) ChangeColour(ed, button == kRight, colour - chosen);
    return;
  }
  if (button != kLeft) return;
  if (const int tool = ToolBarAt(x, y); tool > 0) {
    ChooseTool(ed, tool);
  } else if (const int column = WindowColumnForSheetView(x, y); column >= 0) {
    ChangeWindowColumn(ed, column - ed.window_column);
  } else if (InCopyView(x, y)) {
    ChooseTool(ed, kCopyAreaTool);
  }
}

int IconUnderCursor(const IconEditor& ed) {
  return IconUnderCell(ed.window_column, ed.cursor.x, ed.cursor.y);
}

}  // namespace

void PointerClicks(IconEditor& ed) {
  const int buttons = MouseButtons(ed.han), was = ed.pointer_buttons;
  ed.pointer_buttons = buttons;
  // A press of one button alone, as painting takes the left button alone.
  if (was != 0 || (buttons != kLeft && buttons != kRight)) return;
  ClickAt(ed, MouseX(ed.han), MouseY(ed.han), buttons);
}

void CopyIconKey(IconEditor& ed) {
  const int k = IconUnderCursor(ed);
  if (k == 0) return;
  ed.icon_clip = CutIcon(ed.sheet, k);
}

void PasteIconKey(IconEditor& ed) {
  const int k = IconUnderCursor(ed);
  if (!ed.icon_clip) {
    ShowMessage(ed, "복사한 아이콘이 없습니다."_j);
    return;
  }
  if (k == 0 || CutIcon(ed.sheet, k) == *ed.icon_clip) return;
  PutIcon(ed.sheet, k, *ed.icon_clip);
  ed.modified = true;
  RedrawEditWindow(ed);
  DrawSheetView(ed);
}

}  // namespace vex::icon_editor
