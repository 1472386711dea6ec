#pragma once
// The Korean text and UI library's state, one per program, passed to every
// library routine. `program` selects the few places where the three
// programs' copies of the kit differ.

#include "hangul/fonts.h"
#include "hangul/text/han_input_state.h"
#include "platform/screen/platform.h"
#include "platform/base/process.h"

namespace vex {

enum class Program { IconEditor, MapEditor, Converter };

struct HanLib {
  HanLib(Platform& platform, Program which) : p(platform), program(which) {}
  Platform& p;
  Program program;
  HanFonts fonts;
  HanInputState input;
  int swap_depth = 0;  // ScreenSwap nesting
  int owner_pid = CurrentProcessId();  // names this run's swap files
};

}  // namespace vex
