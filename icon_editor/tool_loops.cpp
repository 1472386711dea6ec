// Space in the main loop: paint one cell, run a tool at once, or hand the
// keyboard to the key loop of the move, flip and rotate tools.

#include <vector>

#include "hangul/dialogs.h"
#include "icon_editor/icon_editor.h"
#include "icon_editor/undo.h"

namespace vex::icon_editor {

namespace {

constexpr int kMoveTool = 6, kFlipTool = 7, kRotateTool = 8;

// One arrow key of a tool's loop; false when the tool ignores the key.
using ToolStep = bool (*)(SheetCells& cells, const CellBlock& b, uint8_t scan,
                          std::vector<uint8_t>& scratch);

bool MoveStep(SheetCells& cells, const CellBlock& b, uint8_t scan, std::vector<uint8_t>&) {
  switch (scan) {
    case key::kUp: MoveBlock(cells, b, Shift::kUp); return true;
    case key::kDown: MoveBlock(cells, b, Shift::kDown); return true;
    case key::kLeft: MoveBlock(cells, b, Shift::kLeft); return true;
    case key::kRight: MoveBlock(cells, b, Shift::kRight); return true;
    default: return false;
  }
}

bool FlipStep(SheetCells& cells, const CellBlock& b, uint8_t scan, std::vector<uint8_t>&) {
  if (scan == key::kUp || scan == key::kDown) FlipBlock(cells, b, true);
  else if (scan == key::kLeft || scan == key::kRight) FlipBlock(cells, b, false);
  else return false;
  return true;
}

bool RotateStep(SheetCells& cells, const CellBlock& b, uint8_t scan, std::vector<uint8_t>& scratch) {
  if (scan == key::kLeft) return RotateBlock(cells, b, true, scratch);
  if (scan == key::kRight) return RotateBlock(cells, b, false, scratch);
  return false;
}

void ToolKeyLoop(IconEditor& ed, int cursor_colour, int key_bar, ToolStep step) {
  DrawCursor(ed, cursor_colour);
  KeyBar(ed.han, key_bar);
  SheetCells cells = ed.Cells();
  std::vector<uint8_t> scratch;  // the rotate tool's copy of the block
  for (;;) {
    for (int i = 0; i < 5; ++i) ed.p.InKey();  // drop type-ahead
    const std::string k = ed.p.WaitKey();
    if (k == key::Byte(key::kEsc) || k == key::Byte(key::kSpace)) break;
    // The run is one undo step when it ends, but each change is in the
    // recovery copy at once: a crash inside a long run loses none of it.
    // A copy that cannot be written now is written again at the next move
    // and at the step that ends the run.
    if (key::IsExt(k) && step(cells, ed.cursor, key::ScanOf(k), scratch))
      (void)ed.recovery.WriteNow(IconDocumentBytes(ed));
  }
  DrawCursor(ed, 15);
  KeyBar(ed.han, 1);
}

double Random(IconEditor& ed) { return ed.p.Rnd(); }

}  // namespace

void ApplyAtCursor(IconEditor& ed) {
  const CellBlock& b = ed.cursor;
  SheetCells cells = ed.Cells();
  if (b.w == 0 && b.h == 0) {
    cells.Paint(b.x, b.y, ed.paint_colour);
    return;
  }
  switch (ed.tool) {
    case kMoveTool: ToolKeyLoop(ed, 10, 3, MoveStep); return;
    case kFlipTool: ToolKeyLoop(ed, 11, 4, FlipStep); return;
    case kRotateTool:
      if (b.w == b.h) ToolKeyLoop(ed, 12, 5, RotateStep);
      return;
    default:
      ApplyTool(cells, b, ed.tool, ed.paint_colour, ed.second_colour, [&] { return Random(ed); }, ed.copy);
      if (ed.tool == 9) DrawCopyView(ed);
  }
}

}  // namespace vex::icon_editor
