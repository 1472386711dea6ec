#pragma once
// The config editor's safety net: one undo step per user action on the
// fields and lists, the saved mark, the recovery copy of BASE.CFG, and the
// guard that turns an unexpected failure into a message and a save offer.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "converter/conv_state.h"
#include "converter/core/config_file.h"
#include "platform/base/edit_history.h"
#include "platform/base/recovery_copy.h"

namespace vex::converter {

inline constexpr std::string_view kConvProgramName = "vex-conv";

// What the editor holds of one open config.
struct ConfigDocument {
  ConfigDocument(ConvState& state, std::string base_name, GameConfig loaded);
  ConvState& s;
  std::string base;
  GameConfig config;
  bool modified = false;
  EditHistory history;
  // Every change waits for the author's keys, so a copy is written at once.
  RecoveryKeeper recovery;
};

// Looked for before the config is opened: opening rewrites BASE.CFG, which
// would make every copy look older than the file.
std::optional<std::filesystem::path> FindLeftConfigCopy(ConvState& s, const std::string& base);
// Offers the copy found before opening ("복구할까요?"): yes takes it as a
// modified config, no deletes it; a broken copy is refused and kept.
void OfferConfigRecovery(ConfigDocument& d, const std::optional<std::filesystem::path>& left);

// After a user action: one step when the fields changed; `what` names it.
void RecordConfigStep(ConfigDocument& d, std::string what);
// Ctrl+Z (redo false) or Ctrl+Y: false when there was nothing to do. The
// status text says what was undone or redone.
[[nodiscard]] bool UndoConfigStep(ConfigDocument& d, bool redo, std::string& status);
// BASE.CFG now holds the fields, or the author left without them.
void ConfigSaved(ConfigDocument& d);
void ConfigLeft(ConfigDocument& d);

// Where the main screen of the editor has room: right of the file name.
void ShowConfigStepStatus(ConvState& s, std::string_view text);

// Runs one round of the editor; false when it threw. The config is then
// kept in the recovery copy, the author is told and may save it.
bool GuardConfigEditor(ConfigDocument& d, const std::function<void()>& action);
// A menu command outside the editor: false when it threw and the author
// has been told.
bool GuardMenuCommand(ConvState& s, const std::function<void()>& action);

}  // namespace vex::converter
