// The colour-mix chart (F4): every two-colour dither of the palette.

#include "hangul/dialogs.h"
#include "hangul/screen_swap.h"
#include "icon_editor/icon_editor.h"

namespace vex::icon_editor {

void DrawColourMixChart(IconEditor& ed) {
  HanLib& h = ed.han;
  Screen& s = ed.p.screen;
  FrameBox(h, {23, 4, 34, 3}, 7, FrameStyle::Frame);
  FrameBox(h, {23, 6, 34, 18}, 0, FrameStyle::Frame);
  TitleBox(h, {24, 5, 32, 1}, {14, 1}, TitleStyle::Raised, "Color Mix");
  for (int a = 0; a < 16; ++a)
    for (int b = 0; b < 16; ++b) {
      // Row a, column b. For a 1 and b 4 the cell starts at 256, 128 with colour 4 and has colour
      // 1 beside it. Cells are 15 pixels wide on a 16 pixel pitch.
      const int left = 192 + 16 * b, top = 112 + 16 * a;
      for (int j = 0; j < 15; ++j)
        for (int i = 0; i < 15; ++i) s.Plot(left + i, top + j, (i + j) % 2 == 0 ? b : a);
      if (a == b) {
        s.Box(left, top, left + 14, top + 14, 0);
        // The white frame lies in the one-pixel gaps, so neighbouring cells stay whole.
        s.Box(left - 1, top - 1, left + 15, top + 15, 15);
      }
    }
}

void ColourMixChart(IconEditor& ed) {
  ScreenSave saved(ed.han);
  DrawColourMixChart(ed);
  ed.p.WaitKey();
}

}  // namespace vex::icon_editor
