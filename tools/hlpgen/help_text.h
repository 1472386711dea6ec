#pragma once
// Turns a help text written in UTF-8 into the help file the editors read:
// Johab lines ended by CR LF, each at most 54 bytes (the viewer's field).

#include <string>
#include <string_view>

#include "hangul/text/johab.h"

namespace vex::hlpgen {

inline constexpr size_t kHelpLineBytes = 54;

struct HelpFile {
  std::string bytes;
  std::string error;  // empty when every line converted and fits
};

inline HelpFile HelpFileFromUtf8(std::string_view utf8) {
  HelpFile out;
  int number = 0;
  size_t at = 0;
  while (at < utf8.size()) {
    size_t end = utf8.find('\n', at);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view line = utf8.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at = end + 1;
    ++number;
    std::string johab = Utf8ToJohab(line);
    if (JohabToUtf8(johab) != line) {
      out.error = "line " + std::to_string(number) + ": a character without a Johab code";
      return out;
    }
    if (johab.size() > kHelpLineBytes) {
      out.error = "line " + std::to_string(number) + ": " + std::to_string(johab.size()) +
                  " bytes, more than " + std::to_string(kHelpLineBytes);
      return out;
    }
    out.bytes += johab;
    out.bytes += "\r\n";
  }
  return out;
}

}  // namespace vex::hlpgen
