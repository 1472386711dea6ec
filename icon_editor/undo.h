#pragma once
// The icon editor's safety net: one undo step per user action, the saved
// sheet to tell when undoing has come back to it, and the recovery copy.

#include <string>
#include <string_view>
#include <vector>

#include "icon_editor/icon_editor.h"

namespace vex::icon_editor {

// The document as the history and the recovery copy hold it: the sheet's
// file bytes followed by the 16 palette entries (r, g, b).
std::vector<uint8_t> IconDocumentBytes(IconEditor& ed);

// A sheet was loaded or created: a new history, and this is what is saved.
void StartIconHistory(IconEditor& ed);
// After each key and each mouse stroke: one step when the sheet or the
// palette changed.
void RecordIconStep(IconEditor& ed, std::string_view label);
void UndoIconStep(IconEditor& ed, bool redo);
// The sheet is on disk under `base`: it is the saved state again and the
// recovery copy goes.
void IconSheetSaved(IconEditor& ed, const std::string& base);
// Writes the recovery copy when it is due.
void KeepIconRecovery(IconEditor& ed);
// On opening `base`.ICN: a copy left by a run that ended without cleaning
// up is offered back. True when it was taken.
[[nodiscard]] bool OfferIconRecovery(IconEditor& ed, const std::string& base);
// The step name for a key of the main loop.
std::string IconStepLabel(IconEditor& ed, const std::string& k);

}  // namespace vex::icon_editor
