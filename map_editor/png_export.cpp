// Alt+G: the whole map as one picture beside the map files, drawn as the
// edit window draws it (with the marks when they are shown).

#include "hangul/dialogs.h"
#include "hangul/text/johab.h"
#include "interop/map_png.h"
#include "map_editor/map_editor.h"

namespace vex::map_editor {

std::optional<MapSheets> ReadMapSheets(MapEditor& ed) {
  const std::string tiles = ed.config.IconName(ed.doc.tile_set) + ".ICN", hero = ed.config.hero + ".ICN";
  IconRead tile_sheet = ReadIconFile(ed.p.dos, tiles);
  IconRead hero_sheet = ReadIconFile(ed.p.dos, hero);
  if (!tile_sheet.ok() || !hero_sheet.ok()) {
    FileErrorMessage(ed, tile_sheet.ok() ? hero : tiles,
                     tile_sheet.ok() ? hero_sheet.dos_error : tile_sheet.dos_error);
    return std::nullopt;
  }
  return MapSheets{std::move(tile_sheet.sheet), std::move(hero_sheet.sheet)};
}

void WritePictureKey(MapEditor& ed) {
  const auto sheets = ReadMapSheets(ed);
  if (!sheets) return;
  const std::string file = ed.doc.file_name + ".PNG";
  const int error = ed.p.dos.WriteAll(
      file, MapPng(ed.doc, sheets->tiles, sheets->hero, ed.view.marks_shown, ed.p.screen.palette));
  if (error != dos_error::kNone) {
    FileErrorMessage(ed, file, error);
    return;
  }
  AskBox(ed.han, {15, 1}, AskKind::Notice, file + std::string(" 파일로 저장했어요."_j));
}

}  // namespace vex::map_editor
