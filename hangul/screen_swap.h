#pragma once
// Saving the whole screen to swap files, palette fades and access, and the
// shift of texts stored in the game's configuration files.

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

// Every entry at once at the copy's colours, without a fade: for a message
// that must be readable while the screen is faded out.
void ShowPalette(HanLib& han, const PaletteCopy& copy);

void GetDac(HanLib& han, int entry, int& green, int& blue, int& red);
void SetDac(HanLib& han, int entry, int green, int blue, int red);

// Every stored configuration text byte is the real byte plus this shift,
// modulo 256 (see docs/formats.md).
inline constexpr int kConfigTextShift = 3;
// Right-trims, then shifts every byte back.
std::string DecodeText(std::string_view stored);
// Right-trims, then shifts every byte.
std::string EncodeText(std::string_view text);

}  // namespace vex
