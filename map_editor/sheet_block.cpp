#include "map_editor/sheet_block.h"

#include "icon_editor/core/icon_file.h"
#include "map_editor/core/map_storage.h"

namespace vex::map_editor {

Result<ImageBlock> ReadSheetBlock(Dos& dos, std::string_view file) {
  IconRead read = ReadIconFile(dos, file);
  if (read.ok()) return {SheetImageBlock(read.sheet)};
  if (read.dos_error != dos_error::kNone) return {{}, read.dos_error};
  // An empty file is one the author has not made yet.
  return {{}, read.fault == IconFault::kMissing ? dos_error::kFileNotFound : kBadMapFile};
}

}  // namespace vex::map_editor
