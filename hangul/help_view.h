#pragma once
// Help viewer and line colouring.

#include <string_view>

#include "hangul/han_lib.h"

namespace vex {

// Shows the program's help file (its kit settings name it) until Esc.
// Returns 0 or a DOS error code (a missing file).
int HelpView(HanLib& han);
int LineColour(LineMarkers markers, std::string_view line);
// Converter's message window; colour is in/out.
void LogLine(HanLib& han, int& colour, int background, int height, std::string_view line);

}  // namespace vex
