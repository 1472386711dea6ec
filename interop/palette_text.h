#pragma once
// Palettes in the text formats of other programs: GIMP's .gpl and the
// JASC-PAL .pal of Paint Shop Pro (which most pixel editors read). Values
// are scaled 0-63 to 0-255 and back (colour_scale.h).

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/palette16.h"

namespace vex {

std::string EncodeGpl(const Palette16& palette, std::string_view name);
std::string EncodeJascPal(const Palette16& palette);

// Either format, told by its first line; exactly 16 colours of 0-255 each.
// nullopt with the reason (and its line) in `error`.
std::optional<Palette16> DecodePaletteText(std::string_view text, std::string& error);
// Does this look like one of the two (and not like our 96-byte palette)?
bool IsPaletteText(std::string_view bytes);

}  // namespace vex
