/*
 * Keeps a config's undo history, modified flag and recovery copy in step with its fields. Both the
 * history and the copy hold the config as an encoded snapshot, so recording, undoing and
 * recovering all go through the same encoding. A change is made in the fields first, then
 * recorded, which also hands the new state to the recovery keeper. The guards at the end catch
 * what an action throws.
 */
#include "converter/config_safety.h"

#include <system_error>

#include "converter/core/config_snapshot.h"
#include "hangul/dialogs.h"
#include "hangul/recovery_question.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "platform/screen/unexpected.h"

namespace vex::converter {

namespace fs = std::filesystem;

namespace {

std::string DocumentName(const std::string& base) { return base + ".CFG"; }

// Passes on d.modified as it stands, so callers must set the flag before they get here.
void KeepConfigRecovery(ConfigDocument& d) {
  d.recovery.Keep(d.modified, EncodeConfigSnapshot(d.config), d.s.p().Millis());
}

// With an error_code a failed removal does not throw; the copy then simply stays.
void RemoveCopy(const fs::path& copy) {
  std::error_code ec;
  fs::remove(copy, ec);
}

}  // namespace

// The body reads the members, because base_name and loaded have been moved from by then.
ConfigDocument::ConfigDocument(ConvState& state, std::string base_name, GameConfig loaded)
    : s(state),
      base(std::move(base_name)),
      config(std::move(loaded)),
      recovery(state.p().dos.GameDir(), std::string(kConvProgramName), 0) {
  history.Start(EncodeConfigSnapshot(config));
  recovery.Open(DocumentName(base));
}

std::optional<fs::path> FindLeftConfigCopy(ConvState& s, const std::string& base) {
  return FindLeftRecoveryCopy(s.p().dos.GameDir(), DocumentName(base), kConvProgramName);
}

void OfferConfigRecovery(ConfigDocument& d, const std::optional<fs::path>& left) {
  if (!left) return;
  const std::string document = DocumentName(d.base);
  const std::string written = RecoveryCopyTime(*left);
  const auto bytes = ReadRecoveryCopy(*left);
  const auto recovered = bytes ? DecodeConfigSnapshot(*bytes) : std::nullopt;
  // A copy that cannot be read or decoded gets the fixed message, a decoded one the verdict of
  // CheckConfigSnapshot. Empty means it may be offered.
  const std::string fault = recovered ? CheckConfigSnapshot(*recovered) : std::string("파일이 잘렸거나 깨졌어요."_j);
  if (!fault.empty()) {
    RefuseRecovery(d.s.han, document, written, fault);
    return;
  }
  switch (AskRecovery(d.s.han, document, written)) {
    case RecoveryAnswer::Later: return;
    case RecoveryAnswer::Discard: RemoveCopy(*left); return;
    case RecoveryAnswer::Take: break;
  }
  // One step from the opened file, so Ctrl+Z shows what is on disk.
  d.config = *recovered;
  // Set before the step is recorded, since recording passes the flag to the recovery keeper.
  d.modified = true;
  RecordConfigStep(d, std::string("복구"_j));
  RemoveCopy(*left);
}

void RecordConfigStep(ConfigDocument& d, std::string what) {
  d.history.Record(EncodeConfigSnapshot(d.config), std::move(what));
  KeepConfigRecovery(d);
}

bool UndoConfigStep(ConfigDocument& d, bool redo, std::string& status) {
  const auto label = redo ? d.history.Redo() : d.history.Undo();
  if (!label) {
    status = redo ? "다시 할 일 없음"_j : "되돌릴 일 없음"_j;
    return false;
  }
  // The history has already moved. The fields are replaced only once its state decodes, so a
  // failure leaves them untouched.
  auto c = DecodeConfigSnapshot(d.history.State());
  if (!c) {
    // The fields on the screen are the ones kept: the history goes back to
    // them and the author hears that nothing was undone.
    (void)(redo ? d.history.Undo() : d.history.Redo());
    status = redo ? "다시 하지 못했어요"_j : "되돌리지 못했어요"_j;
    return false;
  }
  d.config = std::move(*c);
  // Going back to the saved state clears the flag, and no save question follows; moving away from
  // it in either direction sets it again.
  d.modified = !d.history.AtSaved();
  status = std::string(redo ? "다시: "_j : "취소: "_j) + *label;
  KeepConfigRecovery(d);
  return true;
}

void ConfigSaved(ConfigDocument& d) {
  d.history.MarkSaved();
  d.modified = false;
  d.recovery.Discard();
}

void ConfigLeft(ConfigDocument& d) { d.recovery.Discard(); }

void ShowConfigStepStatus(ConvState& s, std::string_view text) {
  constexpr size_t kWidth = 36;
  std::string shown(text.substr(0, kWidth));
  // Blanks up to 36 columns wipe out a longer status shown before.
  shown.resize(kWidth, ' ');
  HanPrint(s.han, {40, 5}, PrintMode::Opaque, {14, 0}, shown);
}

bool GuardConfigEditor(ConfigDocument& d, const std::function<void()>& action) {
  std::string what;
  if (RunCatchingUnexpected(action, what)) return true;
  // The copy is written before any question, so the fields are kept whatever happens in the
  // dialogs. Only a successful save discards it again.
  const bool kept = d.recovery.WriteNow(EncodeConfigSnapshot(d.config)) == dos_error::kNone;
  AskBox(d.s.han, {15, 4}, AskKind::Message,
         kept ? "뜻밖의 오류로 명령을 멈췄습니다. 복구 파일을 남겼습니다."_j
              : "뜻밖의 오류로 명령을 멈췄습니다. 복구 파일을 남기지 못했습니다."_j);
  if (d.modified && AskBox(d.s.han, {14, 5}, AskKind::YesNo, "저장하시겠습니까?"_j) == "y" &&
      !ReportFileError(d.s, SaveConfig(d.s.p().dos, d.base, d.config), d.base + ".CFG"))
    ConfigSaved(d);
  return false;
}

bool GuardMenuCommand(ConvState& s, const std::function<void()>& action) {
  std::string what;
  if (RunCatchingUnexpected(action, what)) return true;
  AskBox(s.han, {15, 4}, AskKind::Message, "뜻밖의 오류로 명령을 멈췄습니다."_j);
  return false;
}

}  // namespace vex::converter
