#pragma once
// Help viewer and line colouring.

#include <string_view>

#include "hangul/han_lib.h"
#include "hangul/kit_types.h"

namespace vex {

// Shows the program's help file (its kit settings name it) until Esc.
// Returns 0 or a DOS error code (a missing file).
[[nodiscard]] int HelpView(HanLib& han);
int LineColour(LineMarkers markers, std::string_view line);
// A scrolling window of log lines, rows 5 to height + 4; a marked line
// changes ink.foreground, which the next lines keep.
void LogLine(HanLib& han, Ink& ink, int height, std::string_view line);

}  // namespace vex
