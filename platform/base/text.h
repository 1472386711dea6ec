#pragma once
// Byte-string helpers every part of the toolset shares. Texts are Johab or
// ASCII bytes; only ASCII letters change case, and only spaces are blanks,
// as the files pad their fields with spaces.

#include <string>
#include <string_view>

namespace vex {

std::string RightTrim(std::string_view text);
// The same without a copy. Inline: the compilers trim every line they read.
inline std::string_view RightTrimmed(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}
std::string Trim(std::string_view text);  // both sides
std::string UpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);
// A file name typed by the author: cut before its first "." and to 8 bytes.
std::string TypedBaseName(std::string_view typed);

}  // namespace vex
