#include "hangul/text/config_text.h"

#include <cstdint>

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

}  // namespace vex
