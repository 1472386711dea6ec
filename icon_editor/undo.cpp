#include "icon_editor/undo.h"

#include "hangul/dialogs.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "hangul/recovery_question.h"
#include "icon_editor/messages.h"
#include "platform/base/recovery_copy.h"
#include "platform/screen/keyboard.h"

namespace vex::icon_editor {

namespace {

constexpr int kStatusColumn = 32, kStatusRow = 23, kStatusWidth = 20;

// Text is padded or cut to exactly the field's width, so a short message wipes a longer one and an
// empty one blanks the field.
void ShowStepStatus(IconEditor& ed, std::string_view text) {
  std::string shown(text.substr(0, kStatusWidth));
  shown.resize(kStatusWidth, ' ');
  HanPrint(ed.han, {kStatusColumn, kStatusRow}, PrintMode::Opaque, {14, 1}, shown);
}

[[nodiscard]] bool ApplyDocumentBytes(IconEditor& ed, const std::vector<uint8_t>& bytes) {
  if (bytes.size() != size_t(kIconFileSize) + 48) return false;
  const IconRead r = DecodeIconFile(std::vector<uint8_t>(bytes.begin(), bytes.begin() + kIconFileSize));
  if (!r.ok()) return false;
  ed.sheet = r.sheet;
  for (int c = 0; c < 16; ++c) {
    const uint8_t* rgb = bytes.data() + kIconFileSize + 3 * c;
    ed.p.screen.SetPalette(c, Rgb6{rgb[0], rgb[1], rgb[2]});
  }
  return true;
}

// What is wrong with a copy, in words: the sheet as its reader takes it,
// then sixteen colours of 0-63 each; "" when it can be taken.
std::string IconCopyFault(const std::optional<std::vector<uint8_t>>& bytes) {
  if (!bytes || bytes->size() != size_t(kIconFileSize) + 48) return std::string("파일이 잘렸거나 깨졌어요."_j);
  if (!DecodeIconFile(std::vector<uint8_t>(bytes->begin(), bytes->begin() + kIconFileSize)).ok())
    return std::string("아이콘 시트가 깨졌어요."_j);
  for (size_t k = size_t(kIconFileSize); k < bytes->size(); ++k)
    if ((*bytes)[k] > 63) return std::string("팔레트의 색 값이 0~63 밖이에요."_j);
  return {};
}

void RemoveCopy(const std::filesystem::path& copy) {
  std::error_code ec;
  std::filesystem::remove(copy, ec);
}

void RedrawDocument(IconEditor& ed) {
  RedrawEditWindow(ed);
  DrawSheetView(ed);
}

}  // namespace

std::vector<uint8_t> IconDocumentBytes(IconEditor& ed) {
  IconEditor::EncodedDocument& e = ed.encoded;
  // Called after each key, so the last encoding is reused while sheet and palette both still equal
  // the ones it was made from. Empty bytes mean nothing has been encoded yet.
  if (!e.bytes.empty() && e.sheet == ed.sheet && e.palette == ed.p.screen.palette) return e.bytes;
  std::vector<uint8_t> bytes = EncodeIconFile(ed.sheet);
  for (int c = 0; c < 16; ++c) {
    const Rgb6 rgb = ed.p.screen.GetPalette(c);
    bytes.insert(bytes.end(), {rgb.r, rgb.g, rgb.b});
  }
  e.sheet = ed.sheet;
  e.palette = ed.p.screen.palette;
  e.bytes = bytes;
  return bytes;
}

void StartIconHistory(IconEditor& ed) {
  ed.history.Start(IconDocumentBytes(ed));
  ed.saved_sheet = ed.sheet;
}

void RecordIconStep(IconEditor& ed, std::string_view label) {
  if (ed.history.Record(IconDocumentBytes(ed), std::string(label))) ShowStepStatus(ed, "");
  // Runs even when no step was recorded: the time is passed along, so a copy can fall due without
  // a new change.
  KeepIconRecovery(ed);
}

void UndoIconStep(IconEditor& ed, bool redo) {
  // A stroke or tool run not yet recorded is a step of its own first.
  RecordIconStep(ed, "그리기"_j);
  const auto label = redo ? ed.history.Redo() : ed.history.Undo();
  if (!label) {
    ShowStepStatus(ed, redo ? "다시 할 일 없음"_j : "되돌릴 일 없음"_j);
    return;
  }
  if (!ApplyDocumentBytes(ed, ed.history.State())) {
    // The sheet on the screen is the one kept: the history goes back to it
    // and the author hears that nothing was undone.
    (void)(redo ? ed.history.Undo() : ed.history.Redo());
    ShowStepStatus(ed, redo ? "다시 하지 못했어요"_j : "되돌리지 못했어요"_j);
    return;
  }
  ed.modified = !(ed.sheet == ed.saved_sheet);
  RedrawDocument(ed);
  ShowStepStatus(ed, std::string(redo ? "다시: "_j : "취소: "_j) + *label);
  KeepIconRecovery(ed);
}

void IconSheetSaved(IconEditor& ed, const std::string& base) {
  ed.saved_sheet = ed.sheet;
  ed.recovery.Open(base + ".ICN");
}

void KeepIconRecovery(IconEditor& ed) {
  ed.recovery.Keep(ed.modified, IconDocumentBytes(ed), ed.p.Millis());
}

bool OfferIconRecovery(IconEditor& ed, const std::string& base) {
  const std::string document = base + ".ICN";
  ed.recovery.Open(document);
  const auto found = FindLeftRecoveryCopy(ed.p.dos.GameDir(), document, kIconProgramName);
  if (!found) return false;
  const std::string written = RecoveryCopyTime(*found);
  const auto bytes = ReadRecoveryCopy(*found);
  const std::string fault = IconCopyFault(bytes);
  if (!fault.empty()) {
    RefuseRecovery(ed.han, document, written, fault);
    return false;
  }
  switch (AskRecovery(ed.han, document, written)) {
    case RecoveryAnswer::Later: return false;
    case RecoveryAnswer::Discard: RemoveCopy(*found); return false;
    case RecoveryAnswer::Take: break;
  }
  // One step from the sheet on disk: the recovered sheet is modified until
  // it is saved, and Ctrl+Z shows what the file holds.
  if (!ApplyDocumentBytes(ed, *bytes)) return false;
  (void)ed.history.Record(*bytes, std::string("복구"_j));
  ed.modified = true;
  RedrawDocument(ed);
  // The recovered sheet is kept in this run's copy before the old one goes.
  KeepIconRecovery(ed);
  RemoveCopy(*found);
  return true;
}

std::string IconStepLabel(IconEditor& ed, const std::string& k) {
  if (key::IsExt(k)) {
    if (key::ScanOf(k) == key::kF7) return std::string("팔레트"_j);
    if (key::ScanOf(k) == key::AltScan('N')) return std::string("새 시트"_j);
    return std::string("그리기"_j);
  }
  if (k == key::Byte(key::kCtrlV)) return std::string("아이콘 붙이기"_j);
  // A cursor of size 0 by 0 is a single cell, where space paints a dot; with a larger block it
  // runs the current tool, whose name becomes the label.
  if (k == " " && (ed.cursor.w != 0 || ed.cursor.h != 0)) return std::string(ToolName(ed.tool));
  return std::string("점 찍기"_j);
}

}  // namespace vex::icon_editor
