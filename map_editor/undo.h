#pragma once
// The map editor's safety net: one undo step per user action on the map,
// the saved mark, and the recovery copy of the map.

#include <string>

#include "map_editor/map_editor.h"

namespace vex::map_editor {

std::vector<uint8_t> MapDocumentBytes(MapEditor& ed);
// A map was loaded or created: a new history, and this is what is saved.
void StartMapHistory(MapEditor& ed);
// After each action (a key of the main loop, named in map_keys.cpp, or a
// stroke of the mouse): one step with this name when the map changed.
void RecordMapStepAs(MapEditor& ed, const std::string& label);
void UndoMapStep(MapEditor& ed, bool redo);
// The map is on disk under its name: it is the saved state again.
void MapSaved(MapEditor& ed);
void KeepMapRecovery(MapEditor& ed);
// On opening a map: a copy left by a run that ended without cleaning up is
// offered back. True when it was taken (the caller redraws the screen).
[[nodiscard]] bool OfferMapRecovery(MapEditor& ed);

}  // namespace vex::map_editor
