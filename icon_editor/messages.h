#pragma once
// Korean (Johab) texts for failed file operations.

#include <string_view>

#include "icon_editor/core/icon_file.h"
#include "icon_editor/core/palette_file.h"

namespace vex::icon_editor {

std::string_view IconFaultMessage(IconFault fault);
std::string_view PaletteFaultMessage(PaletteFault fault);
std::string_view WriteErrorMessage(int dos_error);

}  // namespace vex::icon_editor
