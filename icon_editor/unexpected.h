#pragma once
// An action of the main loop that failed unexpectedly: the sheet is kept
// in the recovery copy, the author is told and offered to save it.

#include <functional>

#include "icon_editor/icon_editor.h"

namespace vex::icon_editor {

// False when the action threw and the author has been told.
bool GuardAgainstUnexpected(IconEditor& ed, const std::function<void()>& action);

}  // namespace vex::icon_editor
