#pragma once
// Prompts shared by the map property keys and the music preview.

#include <optional>
#include <string_view>

#include "map_editor/map_editor.h"

namespace vex::map_editor {

// AskBox kind 1 in colours 11 on 1. nullopt for Esc, an empty answer or a
// value outside lo..hi; otherwise the value rounded (halves to even).
std::optional<int> NumberPrompt(MapEditor& ed, std::string_view prompt, int lo, int hi);

// The config's music count; when it is 0, says so and returns 0.
int MusicCountOrSay(MapEditor& ed);

}  // namespace vex::map_editor
