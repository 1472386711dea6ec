/*
 * Trims, changes case and cuts byte by byte; each function returns a new string.
 */
#include "platform/base/text.h"

namespace vex {

std::string RightTrim(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string Trim(std::string_view text) {
  size_t begin = text.find_first_not_of(' ');
  // Empty or all-space text ends here, so the search from the right below finds a byte.
  if (begin == std::string_view::npos) return {};
  return std::string(text.substr(begin, text.find_last_not_of(' ') - begin + 1));
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

std::string TypedBaseName(std::string_view typed) {
  // Without a dot, find gives npos and only the 8-byte cut applies; ".MAP" gives an empty string.
  return std::string(typed.substr(0, typed.find('.')).substr(0, 8));
}

}  // namespace vex
