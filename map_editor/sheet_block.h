#pragma once
// Icon sheets as the map editor shows them: the image block of a whole
// sheet, read through the icon editor's reader so that both programs take
// and refuse exactly the same files.

#include <string_view>

#include "platform/base/files.h"
#include "platform/screen/screen.h"

namespace vex::map_editor {

// The sheet's image block (113 x 49), or the file layer's code, or
// kBadMapFile for a file that is there but is no icon sheet.
[[nodiscard]] Result<ImageBlock> ReadSheetBlock(Dos& dos, std::string_view file);

}  // namespace vex::map_editor
