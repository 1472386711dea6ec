#include "hangul/text/config_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/base/text.h"

namespace vex {
namespace {

std::string Shifted(std::string_view text, int by) {
  std::string out = RightTrim(text);
  for (char& c : out) c = char(uint8_t(static_cast<unsigned char>(c) + by));
  return out;
}

}  // namespace

std::string DecodeText(std::string_view stored) { return Shifted(stored, 256 - kConfigTextShift); }

std::string EncodeText(std::string_view text) { return Shifted(text, kConfigTextShift); }

namespace {

void ShiftInto(std::string_view text, uint8_t* out) {
  for (size_t i = 0; i < text.size(); ++i) out[i] = uint8_t(static_cast<unsigned char>(text[i]) + kConfigTextShift);
}

}  // namespace

size_t EncodeTextInto(std::string_view text, uint8_t* out) {
  const std::string_view kept = RightTrimmed(text);
  ShiftInto(kept, out);
  return kept.size();
}

// Trimmed before it is cut, as EncodeText and then PutField would: a
// blank inside the text that the cut makes its end is shifted too.
void EncodeTextField(std::string_view text, uint8_t* record, size_t width) {
  const std::string_view kept = RightTrimmed(text).substr(0, width);
  ShiftInto(kept, record);
  std::memset(record + kept.size(), ' ', width - kept.size());
}

}  // namespace vex
