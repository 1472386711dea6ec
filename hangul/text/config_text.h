#pragma once
// The shift of texts stored in the game's configuration files (NAME.CFG,
// NAME.VEX, NAME.MSG, NAME.DAT): every stored byte is the real byte plus a
// constant, modulo 256 (see docs/formats.md).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vex {

inline constexpr int kConfigTextShift = 3;
// Right-trims, then shifts every byte back.
std::string DecodeText(std::string_view stored);
// Right-trims, then shifts every byte.
std::string EncodeText(std::string_view text);
// EncodeText written straight into `out`, which has room for the whole
// text; returns the bytes written.
size_t EncodeTextInto(std::string_view text, uint8_t* out);
// EncodeText written straight into a record of `width` bytes, the rest
// spaces (as PutField pads), without a string in between.
void EncodeTextField(std::string_view text, uint8_t* record, size_t width);

}  // namespace vex
