#pragma once
// The question a program asks when it finds the recovery copy a crashed run
// left of the document it opens, and the notice for a copy it cannot use.
// Both say which document the copy stands for and when it was written, in
// the box and in the window's title, so the author knows what is offered.

#include <string_view>

#include "hangul/han_lib.h"

namespace vex {

enum class RecoveryAnswer {
  Take,     // y: the copy becomes the open document
  Discard,  // n: the copy is deleted
  Later,    // Esc: the copy stays for the next start; the document opens as it is on disk
};

// `document` as "STAGE1.MAP", `written` as RecoveryCopyTime gives it.
RecoveryAnswer AskRecovery(HanLib& han, std::string_view document, std::string_view written);
// A copy that is not taken because it is broken: `reason` says why in
// words; the copy is kept. Until a key.
void RefuseRecovery(HanLib& han, std::string_view document, std::string_view written, std::string_view reason);

}  // namespace vex
