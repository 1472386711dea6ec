#pragma once
// A key of the main loop that failed unexpectedly: the map is kept in the
// recovery copy, the author is told and offered to save.

#include <functional>

#include "map_editor/map_editor.h"

namespace vex::map_editor {

// False when the action threw and the author has been told.
bool GuardAgainstUnexpected(MapEditor& ed, const std::function<void()>& action);

}  // namespace vex::map_editor
