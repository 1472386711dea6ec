#pragma once
// How the icon editor's copy of the kit looks: its key bars, help file, frames and box edges.

#include "hangul/kit_settings.h"

namespace vex::icon_editor {

const KitSettings& IconEditorKit();

}  // namespace vex::icon_editor
