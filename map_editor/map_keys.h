#pragma once
// The keys of the map window: what each one does, and the name of the undo
// step it makes when it changes the map. The main loop and the undo history
// read the same table, so a key and its step's name are written once.

#include <string>
#include <string_view>

#include "hangul/text/johab.h"
#include "map_editor/map_editor.h"

namespace vex::map_editor {

struct MapKey {
  std::string key;        // as the platform returns it: one byte, or key::Ext(scan)
  std::string_view step;  // the undo step's name (Johab)
  // False when the author chose to leave.
  bool (*run)(MapEditor& ed, const std::string& key);
};

// The step of a key that has no name of its own (and of any other key).
inline constexpr std::string_view kEditStep = "편집"_j;

// The row of a key; nullptr for a key the map window does nothing with.
const MapKey* FindMapKey(const std::string& key);

}  // namespace vex::map_editor
