#pragma once
// How the icon editor's copy of the kit looks: its key bars, help file, frames and box edges.

#include "hangul/kit_settings.h"

namespace vex {

const KitSettings& IconEditorKit();

}  // namespace vex
