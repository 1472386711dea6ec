// Messages for failed file operations.

#include "icon_editor/messages.h"

#include "hangul/dialogs.h"
#include "hangul/text/johab.h"
#include "icon_editor/icon_editor.h"

namespace vex::icon_editor {

void ShowMessage(IconEditor& ed, std::string_view johab_text) {
  AskBox(ed.han, {15, 4}, AskKind::Message, johab_text);
}

std::string_view IconFaultMessage(IconFault fault) {
  switch (fault) {
    case IconFault::kNone: return ""_j;
    case IconFault::kMissing: return "파일이 없습니다!"_j;
    case IconFault::kUnreadable: return "파일을 읽을 수 없습니다!"_j;
    case IconFault::kShort: return "파일이 잘려 있습니다!"_j;
    // Four faults share one text, so the user is not told which check failed.
    case IconFault::kSignature:
    case IconFault::kDataLength:
    case IconFault::kWidth:
    case IconFault::kHeight: return "아이콘 파일이 아닙니다!"_j;
  }
  // Answers for a value that matches no case. With no default in the switch, compilers that warn
  // about unhandled enumerators can point out a new one.
  return "파일을 읽을 수 없습니다!"_j;
}

std::string_view PaletteFaultMessage(PaletteFault fault) {
  switch (fault) {
    case PaletteFault::kNone: return ""_j;
    case PaletteFault::kMissing: return "파일이 없습니다!"_j;
    case PaletteFault::kUnreadable: return "파일을 읽을 수 없습니다!"_j;
    // Unlike an icon file, a short palette file is reported as the wrong kind of file, not as cut
    // off.
    case PaletteFault::kShort:
    case PaletteFault::kBadValue: return "파레트 파일이 아닙니다!"_j;
  }
  return "파일을 읽을 수 없습니다!"_j;
}

// kNone has no case and would read as a failed save, so callers test for it first, as
// SavePaletteFile does.
std::string_view WriteErrorMessage(int dos_error) {
  switch (dos_error) {
    case dos_error::kBadFileName: return "쓸 수 없는 파일명입니다!"_j;
    case dos_error::kDiskFull: return "디스크가 꽉 찼습니다!"_j;
    case dos_error::kPermissionDenied:
    case dos_error::kPathFileAccess: return "쓰기가 금지되어 있습니다!"_j;
    case dos_error::kFolderBusy: return "다른 프로그램이 게임 폴더에 쓰는 중입니다!"_j;
    default: return "저장하지 못했습니다!"_j;
  }
}

}  // namespace vex::icon_editor
