#pragma once
// HanPrint: the one routine that puts text on the graphics screen.

#include <string_view>

#include "hangul/fonts.h"
#include "hangul/han_lib.h"
#include "platform/screen/screen.h"

namespace vex {

// mode 0 opaque at text row, 1 transparent at text row, 2 opaque at pixel
// row, 3 transparent at pixel row. double_width / double_height: 1 doubles.
void HanPrint(HanLib& han, int double_width, int double_height, int column, int row, int mode,
              int foreground, int background, std::string_view text);

// Console print on the graphics screen: at the 1-based text cursor (row
// 1-30, column 1-80), in the print colour on colour 0, from the ASCII font,
// as the programs' status numbers and logs are printed.
void ConsolePrint(HanLib& han, int row, int column, int colour, std::string_view text);

// The same onto any screen with any fonts (used by tests and benchmarks).
void HanPrintTo(Screen& screen, const HanFonts& fonts, int double_width, int double_height,
                int column, int row, int mode, int foreground, int background,
                std::string_view text);

}  // namespace vex
