#pragma once
// Byte strings shown as hex pairs ("D0 65 B1 69"), for messages about Johab
// text, which a terminal cannot show as it is.

#include <string>
#include <string_view>

namespace vex {

inline std::string Hex(std::string_view s) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (!out.empty()) out.push_back(' ');
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 15]);
  }
  return out;
}

}  // namespace vex
