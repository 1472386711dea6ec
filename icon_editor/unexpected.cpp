#include "icon_editor/unexpected.h"

#include "hangul/text/johab.h"
#include "icon_editor/messages.h"
#include "icon_editor/undo.h"
#include "platform/screen/unexpected.h"

namespace vex::icon_editor {

bool GuardAgainstUnexpected(IconEditor& ed, const std::function<void()>& action) {
  std::string what;
  if (RunCatchingUnexpected(action, what)) return true;
  const bool kept = ed.recovery.WriteNow(IconDocumentBytes(ed)) == dos_error::kNone;
  ShowMessage(ed, kept ? "뜻밖의 오류로 명령을 멈췄습니다. 복구 파일을 남겼습니다."_j
                       : "뜻밖의 오류로 명령을 멈췄습니다. 복구 파일을 남기지 못했습니다."_j);
  // Saved or not, the editor goes on with the sheet as it is.
  if (ed.modified) (void)AskToSave(ed, 15, 4, ed.name + std::string(".ICN 저장하시겠어요?"_j));
  return false;
}

}  // namespace vex::icon_editor
