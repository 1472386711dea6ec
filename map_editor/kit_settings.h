#pragma once
// How the map editor's copy of the kit looks: its key bars, help file and box edges.

#include "hangul/kit_settings.h"

namespace vex::map_editor {

const KitSettings& MapEditorKit();

}  // namespace vex::map_editor
