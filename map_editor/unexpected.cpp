#include "map_editor/unexpected.h"

#include "hangul/dialogs.h"
#include "hangul/text/johab.h"
#include "map_editor/undo.h"
#include "platform/screen/unexpected.h"

namespace vex::map_editor {

bool GuardAgainstUnexpected(MapEditor& ed, const std::function<void()>& action) {
  std::string what;
  if (RunCatchingUnexpected(action, what)) return true;
  const bool kept = ed.recovery.WriteNow(MapDocumentBytes(ed)) == dos_error::kNone;
  AskBox(ed.han, {15, 4}, AskKind::Message,
         kept ? "뜻밖의 오류로 명령을 멈췄습니다. 복구 파일을 남겼습니다."_j
              : "뜻밖의 오류로 명령을 멈췄습니다. 복구 파일을 남기지 못했습니다."_j);
  // Saved or not, the editor goes on with the document as it is.
  (void)AskToSaveBeforeReplacing(ed, 4, 5);
  return false;
}

}  // namespace vex::map_editor
