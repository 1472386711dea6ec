/*
 * Shifts configuration text by a constant per byte, modulo 256, with one helper serving both
 * string directions and a separate writer filling fixed-width records in place.
 */
#include "hangul/text/config_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/base/text.h"

namespace vex {
namespace {

std::string Shifted(std::string_view text, int by) {
  // Trimming comes first because padding is stored unshifted; once shifted, blanks would no longer
  // be blanks.
  std::string out = RightTrim(text);
  for (char& c : out) c = char(uint8_t(static_cast<unsigned char>(c) + by));
  return out;
}

}  // namespace

// Adding 256 - 3 = 253 undoes the shift: 'D' (68) gives 321, which wraps to 65, 'A'.
std::string DecodeText(std::string_view stored) { return Shifted(stored, 256 - kConfigTextShift); }

std::string EncodeText(std::string_view text) { return Shifted(text, kConfigTextShift); }

void EncodeTextField(std::string_view text, uint8_t* record, size_t width) {
  const size_t end = text.find_last_not_of(' ');
  const size_t n = end == std::string_view::npos ? 0 : std::min(end + 1, width);
  for (size_t i = 0; i < n; ++i) record[i] = uint8_t(static_cast<unsigned char>(text[i]) + kConfigTextShift);
  std::memset(record + n, ' ', width - n);
}

}  // namespace vex
