#pragma once
// A readable text form of icon pictures, from which the default sheet is
// built: "icon K [words]" followed by 16 lines of 16 characters, a hex digit
// per pixel or "." for colour 7. Lines starting with "#" and blank lines
// between icons are ignored.

#include <string>
#include <string_view>

#include "icon_editor/core/icon_file.h"

namespace vex {

struct SheetText {
  IconSheet sheet;
  std::string error;  // empty when the text was read in full; else "line N: ..."
  bool ok() const { return error.empty(); }
};

SheetText ParseSheetText(std::string_view text);

}  // namespace vex
