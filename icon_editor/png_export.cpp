// Alt+G: the sheet as a picture for other drawing programs, beside the
// sheet file, in the colours on the screen.

#include "hangul/dialogs.h"
#include "hangul/text/johab.h"
#include "icon_editor/icon_editor.h"
#include "icon_editor/messages.h"
#include "interop/sheet_png.h"

namespace vex::icon_editor {

void ExportSheetPicture(IconEditor& ed) {
  const std::string file = ed.name + ".PNG";
  const int error = ed.p.dos.WriteAll(file, SheetPng(ed.sheet, ed.p.screen.palette));
  if (error != dos_error::kNone) {
    ShowMessage(ed, WriteErrorMessage(error));
    return;
  }
  AskBox(ed.han, {11, 1}, AskKind::Notice, file + std::string(" 파일로 저장했어요."_j));
}

}  // namespace vex::icon_editor
