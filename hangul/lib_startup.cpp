#include "hangul/lib_startup.h"

#include "hangul/fonts.h"
#include "hangul/han_input.h"
#include "hangul/mouse.h"

namespace vex {

LibraryStart StartLibrary(HanLib& han) {
  HanInputState& s = han.input;
  s.blink_period = 100;
  s.cursor_colour = 15;
  // Below the visible screen: none of the programs shows the indicator.
  s.mode_indicator_column = 3;
  s.mode_indicator_y = 647;
  s.korean_mode = false;
  ShowInputModeInTitle(han);
  StartupPause(han);
  LibraryStart out;
  if ((out.error = LoadHanFont(han.p.dos, "han.fnt", han.fonts)) != 0) {
    out.failed_font = "han.fnt";
  } else if ((out.error = LoadEngFont(han.p.dos, "eng.fnt", han.fonts)) != 0) {
    out.failed_font = "eng.fnt";
  }
  return out;
}

}  // namespace vex
