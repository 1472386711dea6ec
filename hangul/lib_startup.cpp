#include "hangul/lib_startup.h"

#include "hangul/fonts.h"
#include "hangul/han_input.h"
#include "hangul/mouse.h"
#include "hangul/swap_files.h"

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
  // Screens of runs that ended without cleaning up; never a live one's.
  RemoveStaleSwapFiles(han.p.dos.GameDir());
  LibraryStart out;
  if ((out.error = LoadHanFont(han.p.dos, "han.fnt", han.fonts)) != 0) {
    out.failed_font = "han.fnt";
  } else if ((out.error = LoadEngFont(han.p.dos, "eng.fnt", han.fonts)) != 0) {
    out.failed_font = "eng.fnt";
  }
  return out;
}

std::string LibraryStartMessage(const LibraryStart& start) {
  switch (start.error) {
    case dos_error::kFileNotFound: return start.failed_font + " not found!!!";
    case dos_error::kInputPastEnd: return start.failed_font + " is shorter than its header says!!!";
    case dos_error::kBadFileMode: return start.failed_font + " is not a font file!!!";
    default: return start.failed_font + " cannot be read (code " + std::to_string(start.error) + ")!!!";
  }
}

}  // namespace vex
