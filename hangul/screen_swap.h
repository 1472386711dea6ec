#pragma once
// Saving the whole screen to swap files, palette fades and palette access.

#include <array>
#include <string>
#include <string_view>

#include "hangul/han_lib.h"

namespace vex {

// 0 save, 1 restore. Returns 0 or a DOS error code.
int ScreenSwap(HanLib& han, int operation);

using PaletteCopy = std::array<Rgb6, 16>;
// 0 save and blank, 1 fade out, 2 fade in.
void PaletteFade(HanLib& han, int operation, PaletteCopy& copy);

void GetDac(HanLib& han, int entry, int& green, int& blue, int& red);
void SetDac(HanLib& han, int entry, int green, int blue, int red);

}  // namespace vex
