// Save, save under a new name, new sheet, and the two file operations they
// share with the browser and the quit command.

#include <algorithm>
#include <cctype>

#include "hangul/case_twins.h"
#include "hangul/dialogs.h"
#include "hangul/lists.h"
#include "hangul/name_refusal.h"
#include "hangul/text/johab.h"
#include "icon_editor/core/palette_file.h"
#include "icon_editor/icon_editor.h"
#include "icon_editor/messages.h"
#include "icon_editor/undo.h"
#include "platform/base/text.h"

namespace vex::icon_editor {

namespace {


}  // namespace

bool SaveSheet(IconEditor& ed, const std::string& base) {
  const int error = WriteIconFile(ed.p.dos, base + ".ICN", ed.sheet);
  if (error != dos_error::kNone) {
    ShowMessage(ed, WriteErrorMessage(error));
    return false;
  }
  IconSheetSaved(ed, base);
  AskBox(ed.han, {11, 1}, AskKind::Notice, "저장되었습니다."_j);
  return true;
}

bool LoadSheet(IconEditor& ed, const std::string& base) {
  const IconRead r = ReadIconFile(ed.p.dos, base + ".ICN");
  if (!r.ok()) {
    ShowMessage(ed, IconFaultMessage(r.fault));
    return false;
  }
  NoteCaseTwins(ed.han, base + ".ICN");
  ed.sheet = r.sheet;
  StartIconHistory(ed);
  (void)OfferIconRecovery(ed, base);  // the sheet is drawn below either way
  DrawSheetView(ed);
  ShowSheetName(ed, base + ".ICN");
  return true;
}

bool AskToSave(IconEditor& ed, int foreground, int background, std::string_view prompt) {
  const std::string answer = AskBox(ed.han, {foreground, background}, AskKind::YesNo, prompt);
  if (answer == kEscText) return false;
  if (answer == "y") return SaveSheet(ed, ed.name);
  return true;
}

void SaveKey(IconEditor& ed, bool ask_name) {
  if (!ask_name && ed.name != "NONAME") {
    if (SaveSheet(ed, ed.name)) ed.modified = false;
    return;
  }
  ed.han.input.korean_mode = false;
  const std::string answer = AskBox(ed.han, {11, 1}, AskKind::Input, "저장할 화일명은(.ICN)?"_j);
  if (answer.empty() || answer == kEscText) return;
  const std::string base = TypedBaseName(answer);
  // A name that is not a plain file of the game folder is told, with why,
  // before any question: the same rule the game-disk builder applies later.
  if (const std::string refusal = NameRefusal(answer, base, ".ICN"); !refusal.empty()) {
    ShowMessage(ed, refusal);
    return;
  }
  if (ed.p.dos.Exists(base + ".ICN") && AskBox(ed.han, {12, 4}, AskKind::YesNo, "덮어 씌울까요?"_j) != "y")
    return;
  const std::string name = UpperAscii(base);
  // The name and the flag change only once the sheet is safely written.
  if (!SaveSheet(ed, name)) return;
  ed.modified = false;
  ed.name = name;
  ShowSheetName(ed, ed.name + ".ICN");
}

void NewDocumentKey(IconEditor& ed) {
  if (AskBox(ed.han, {15, 5}, AskKind::YesNo, "새로운 Icon을 작성할래요?"_j) != "y") return;
  if (ed.modified && !AskToSave(ed, 15, 5, ed.name + std::string(".ICN 저장하시겠어요?"_j))) return;
  DrawCursor(ed, 0);
  ed.cursor.x = 1;
  ed.cursor.y = 1;
  ed.window_column = 0;
  ed.modified = false;
  ed.name = "NONAME";
  FrameBox(ed.han, {3, 5, 48, 18}, 0, FrameStyle::Fill);
  // Rows 0-47 of every column, the margin column too; the margin row stays.
  for (int y = 0; y < kSheetHeight - 1; ++y)
    for (int x = 0; x < kSheetWidth; ++x) ed.sheet.Set(x, y, 0);
  FrameBox(ed.han, {54, 6, 23, 3}, 0, FrameStyle::Fill);
  ShowSheetName(ed, "NONAME.ICN");
  RedrawEditWindow(ed);
  // The wiped sheet is one undo step, and the blank sheet counts as saved.
  ed.saved_sheet = ed.sheet;
  ed.recovery.Open("NONAME.ICN");
}

std::vector<std::string> ListFiles(IconEditor& ed, std::string_view pattern) {
  std::vector<std::string> entries;
  std::array<int, 3> counts{};
  DirList(ed.han, pattern, 0, entries, counts);
  // The file pass follows the directory pass; only its entries are wanted.
  std::vector<std::string> files(1);
  for (int i = counts[1] + 1; i <= counts[2] && size_t(i) < entries.size(); ++i) files.push_back(entries[size_t(i)]);
  // Exchange sort in ascending byte order, as the listing has always been shown.
  for (size_t i = 1; i < files.size(); ++i)
    for (size_t j = i + 1; j < files.size(); ++j)
      if (files[j] < files[i]) std::swap(files[i], files[j]);
  return files;
}

}  // namespace vex::icon_editor
