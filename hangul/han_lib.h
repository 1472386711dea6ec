#pragma once
// The Korean text and UI library's state, one per program, passed to every
// library routine. `kit` holds the few things in which the programs' copies
// of the kit differ.

#include "hangul/fonts.h"
#include "hangul/kit_settings.h"
#include "hangul/syllable_rows.h"
#include "hangul/text/han_input_state.h"
#include "platform/base/process.h"
#include "platform/screen/platform.h"

namespace vex {

struct HanLib {
  HanLib(Platform& platform, const KitSettings& settings) : p(platform), kit(settings) {}
  Platform& p;
  const KitSettings& kit;
  HanFonts fonts;
  SyllableCache syllables;  // composed from `fonts`
  HanInputState input;
  int swap_depth = 0;  // ScreenSwap nesting
  int owner_pid = CurrentProcessId();  // names this run's swap files
};

}  // namespace vex
