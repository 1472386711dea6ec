// The new config (menu item 2) and the config editor (menu item 1): the ten
// fields beside a field list, and the 5 x 20 grid of a list's names.

#include <array>

#include "converter/config_safety.h"
#include "converter/conv_state.h"
#include "converter/core/config_file.h"
#include "converter/core/disk_builder.h"
#include "hangul/dialogs.h"
#include "hangul/lists.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "platform/screen/keyboard.h"

namespace vex::converter {
namespace {

using namespace key;
constexpr int kFields = 10;

struct FieldInfo {
  std::string_view label;
  std::string_view prompt;     // fields 1-7; the adding prompt of lists 8-10
  std::string_view extension;  // fields 4-10 (stage maps: three of them)
  int colour;
};

// Entry 0 is blank so that a field's number, 1 to 10, is its index here. A change in the order
// must also be made in Editor::Text, Editor::List and the field numbers tested in this code.
constexpr std::array<FieldInfo, kFields + 1> kFieldInfo = {{
    {},
    {"게 임 제 목"_j, "게임 제목을 입력 하세요."_j, {}, 10},
    {"게임 부제목"_j, "게임 부제목을 입력 하세요."_j, {}, 10},
    {"게임 제작자"_j, "게임 제작자를 입력 하세요."_j, {}, 10},
    {"보  드 Icon"_j, "게임보드 아이콘 파일명은?"_j, ".ICN", 11},
    {"주인공 Icon"_j, "Player 아이콘 파일명은?"_j, ".ICN", 11},
    {"시작 메시지"_j, "시작 메시지 파일명은?"_j, ".MSG", 11},
    {"엔딩 메시지"_j, "엔딩 메지시 파일명은?"_j, ".MSG", 11},
    {"맵   파  일"_j, "추가 할 맵 파일명은?"_j, ".MAP", 14},
    {"아이콘 파일"_j, "추가 할 아이콘 파일명은?"_j, ".ICN", 14},
    {"음 악 파 일"_j, "추가 할 배경음악 파일명은?"_j, ".AMF", 14},
}};

// Entry 0 is an empty string, as in kFieldInfo, so the labels are indexed by field number too. The
// list is built on the first call and shared afterwards.
const std::vector<std::string>& FieldLabels() {
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> l(1);
    for (int f = 1; f <= kFields; ++f) l.emplace_back(kFieldInfo[size_t(f)].label);
    return l;
  }();
  return labels;
}

// A view of an open ConfigDocument: base, config and modified are references into doc, so an undo
// that replaces doc.config is seen here at once. The document must outlive it. The field number
// decides which accessor fits: Text for 1 to 7, List for 8 to 10.
struct Editor {
  ConvState& s;
  std::string& base;
  GameConfig& config;
  int field = 1;
  bool& modified;
  ConfigDocument& doc;

  std::string* Text(int f) {
    std::string* texts[] = {nullptr,           &config.title,      &config.subtitle,
                            &config.author,    &config.board_icon, &config.hero_icon,
                            &config.start_message, &config.ending_message};
    return f >= 1 && f <= 7 ? texts[f] : nullptr;
  }
  // Only for fields 8 to 10, which map to lists 0 to 2; f is not checked.
  std::vector<std::string>& List(int f) { return config.lists[size_t(f - 8)]; }

  std::string Value(int f) {
    std::string v(1, ' ');  // counts show with a leading space
    if (f <= 7) v = *Text(f);
    else v.append(std::to_string(List(f).size()));
    // Padding to 54 columns lets a short value wipe out a longer one drawn there before. A list of
    // 12 names shows as " 12" and blanks.
    if (v.size() < 54) v.resize(54, ' ');
    return v;
  }
};

// What makes a file of this extension, said when one is missing.
std::string_view HowToMake(std::string_view extension) {
  if (extension == ".MAP") return "vex-map 으로 만드세요."_j;
  if (extension == ".INX" || extension == ".VEX") return "데이터 변환으로 만드세요."_j;
  if (extension == ".ICN") return "vex-icon 으로 만드세요."_j;
  if (extension == ".MSG") return "메시지 변환으로 만드세요."_j;
  return "게임 폴더에 넣으세요."_j;
}

std::string BadNameMessage(const std::string& name) {
  std::string words("파일명은 폴더 없이 영문 8자까지예요."_j);
  return name.empty() ? words : name + ": " + words;
}

// Tells the author as well as answering, so a caller need not show a message of its own.
bool Missing(ConvState& s, const std::string& name, std::string_view extension) {
  std::string file = name + std::string(extension);
  if (s.p().dos.Exists(file)) return false;
  ShowMessage(s, file + std::string(" 파일이 없네요. "_j) + std::string(HowToMake(extension)));
  return true;
}

}  // namespace

// Validates a name typed for field 4-10 and normalises it in place.
bool CheckRegisteredFile(ConvState& s, int field, std::string& name) {
  // The name is empty before or after the typed text is reduced to its base name: refused without
  // a message. From the next line on the caller's string is changed, even when the answer is
  // false.
  if (name.empty()) return false;
  name = UpperAscii(TypedBaseName(name));
  if (name.empty()) return false;
  // The game disk takes only plain names of this folder: refuse the others
  // here, where the author can still choose another.
  if (!IsPlainFileName(name)) {
    ShowMessage(s, BadNameMessage(name));
    return false;
  }
  if (field == 8) {
    bool bad = false;
    // A map needs all three files. The |= calls Missing for each extension even after one has
    // failed, so the author hears about every missing file in one go.
    for (std::string_view ext : {".MAP", ".INX", ".VEX"}) bad |= Missing(s, name, ext);
    return !bad;
  }
  return !Missing(s, name, kFieldInfo[size_t(field)].extension);
}

namespace {

// Asks for a name for field 4-10; nullopt for Esc, "" for a bad name.
std::optional<std::string> AskName(Editor& e, std::string_view prompt) {
  std::string answer = AskBox(e.s.han, {11, 1}, AskKind::Input, prompt);
  if (answer == kEscText) return std::nullopt;
  return CheckRegisteredFile(e.s, e.field, answer) ? answer : std::string();
}

// The name grid of one list field, so e.field must be 8 to 10 on construction. Entries are
// numbered from 1 and run down each column first. While entries are drawn or moved between,
// selected_ must lie within 1 and Count(), which is why the methods that can empty the list report
// it and Run leaves at once.
class ListGrid {
 public:
  explicit ListGrid(Editor& e) : e_(e), list_(e.List(e.field)) {}

  void Run() {
    ConvState& s = e_.s;
    s.han.input.korean_mode = false;
    DrawFrame();
    // An empty list has no entry to select, so a first name is asked for before the key loop
    // starts. Without one the grid closes and nothing is recorded.
    if (list_.empty()) {
      std::optional<std::string> name = AskName(e_, Info().prompt);
      if (!name || name->empty()) return;
      list_.push_back(*name);
      e_.modified = true;
      RecordConfigStep(e_.doc, StepName(Byte(kIns)));
    }
    DrawEntries();
    for (;;) {
      std::string key = s.p().WaitKey();
      if (key == Byte(kCtrlZ) || key == Byte(kCtrlY)) {
        // An undo has already moved the history, so it skips the recording at the end of the loop.
        if (!Undo(key == Byte(kCtrlY))) return;
        continue;
      }
      if (key == Byte(kEsc)) {
        ClearContent(s, 0);
        TitleBox(s.han, {3, e_.field + 6, 15, 1}, {15, 7}, TitleStyle::Sunken, Info().label);
        return;
      }
      if (key == Byte(kEnter)) Replace();
      else if (key == Ext(kIns)) Add();
      else if (key == Ext(kDel)) {
        // Leaving here passes by the recording below, so the removal of the last name is recorded
        // on the way out.
        if (!RemoveLast()) return RecordConfigStep(e_.doc, StepName(key));
      } else if (key == Ext(kUp)) Move(0, -1);
      else if (key == Ext(kDown)) Move(0, 1);
      else if (key == Ext(kLeft)) Move(-1, 0);
      else if (key == Ext(kRight)) Move(1, 0);
      // Reached after cursor keys and cancelled questions too; only a change of the fields makes a
      // step, so these add none.
      RecordConfigStep(e_.doc, StepName(key));
    }
  }

 private:
  const FieldInfo& Info() const { return kFieldInfo[size_t(e_.field)]; }
  int Count() const { return int(list_.size()); }
  // Names fill a column of 20 before the next one: 20 is column 1, row 20, and 21 is column 2, row
  // 1. The grid ends at 100, column 5, row 20.
  static int Column(int n) { return (n - 1) / 20 + 1; }
  static int Row(int n) { return (n - 1) % 20 + 1; }

  void DrawFrame() {
    HanLib& h = e_.s.han;
    ClearContent(e_.s, 3);
    // Six bars at columns 21, 32 and so on to 76 leave five gaps of ten columns, which DrawEntry
    // fills from 22, 33 and so on to 66.
    for (int i = 1; i <= 6; ++i) TitleBox(h, {11 * i + 10, 5, 1, 20}, {0, 7}, TitleStyle::Raised, "");
    TitleBox(h, {21, 25, 56, 1}, {0, 7}, TitleStyle::Raised, "");
    HanPrint(h, {23, 25}, PrintMode::Transparent, {9, 0},
             "Enter:등록파일 수정 | Ins:추가 등록 | Del:등록 삭제"_j);
    // Printed transparently over the line above with blanks for the descriptions, so only the key
    // names change colour. Both strings must keep the same column layout.
    HanPrint(h, {23, 25}, PrintMode::Transparent, {1, 0},
             "Enter:              | Ins:          | Del:          ");
    TitleBox(h, {3, e_.field + 6, 15, 1}, {8, 7}, TitleStyle::Sunken, Info().label);
  }

  void DrawEntries() {
    for (int n = 1; n <= Count(); ++n) DrawEntry(n, false);
    DrawEntry(selected_, true);
  }

  // Enter and Del have names of their own; any other key is called an addition. Run relies on that
  // when it names the first entry of an empty list.
  std::string StepName(const std::string& key) const {
    std::string_view action = key == Byte(kEnter) ? " 수정"_j : key == Ext(kDel) ? " 삭제"_j : " 추가"_j;
    return std::string(Info().label) + std::string(action);
  }

  // The grid has no room for a status text: what changed shows in the
  // grid itself. False when the list is now empty (back to the main screen).
  bool Undo(bool redo) {
    std::string status;
    if (!UndoConfigStep(e_.doc, redo, status)) return true;
    if (list_.empty()) return false;
    // The step may have shortened the list. With entry 21 selected and 20 names left, the
    // selection falls back to 20; the full redraw then clears the cell that is gone.
    selected_ = std::min(selected_, Count());
    DrawFrame();
    DrawEntries();
    return true;
  }

  void DrawEntry(int n, bool selected) {
    int c = Column(n), r = Row(n);
    const std::string& name = list_[size_t(n - 1)];
    if (selected)
      TitleBox(e_.s.han, {11 * c + 11, r + 4, 10, 1}, {0, 3}, TitleStyle::Sunken, name);
    else
      TitleBox(e_.s.han, {11 * c + 11, r + 4, 10, 1}, {8, 7}, TitleStyle::Raised, name);
  }

  void Replace() {
    std::optional<std::string> name = AskName(e_, "바꿀 파일명은?"_j);
    if (!name || name->empty()) return;
    list_[size_t(selected_ - 1)] = *name;
    DrawEntry(selected_, true);
    e_.modified = true;
  }

  void Add() {
    // Checked before asking, so the author does not type a name that cannot be added.
    if (Count() >= kConfigListCapacity) {
      ShowMessage(e_.s, "100 개까지만 등록할 수 있어요."_j);
      return;
    }
    std::optional<std::string> name = AskName(e_, Info().prompt);
    if (!name || name->empty()) return;
    list_.push_back(*name);
    DrawEntry(selected_, false);
    selected_ = Count();
    DrawEntry(selected_, true);
    e_.modified = true;
  }

  // False when the list became empty (back to the editor's main screen).
  bool RemoveLast() {
    if (AskBox(e_.s.han, {15, 4}, AskKind::YesNo, "마지막 파일을 삭제하시겠어요?"_j) != "y") return true;
    int removed = Count();
    list_.pop_back();
    e_.modified = true;
    if (list_.empty()) return false;
    // If the selected entry was the one removed, its index is now past the end and must not be
    // drawn. With 21 names and entry 5 selected, 5 is redrawn unselected, cell 21 is blanked and
    // 20 becomes selected.
    if (selected_ < removed) DrawEntry(selected_, false);
    HanPrint(e_.s.han, {11 * Column(removed) + 11, Row(removed) + 4}, PrintMode::Opaque, {0, 3},
             std::string(10, ' '));
    selected_ = Count();
    DrawEntry(selected_, true);
    return true;
  }

  void Move(int dc, int dr) {
    int c = Column(selected_) + dc, r = Row(selected_) + dr;
    if (c < 1 || c > 5 || r < 1 || r > 20) return;
    int target = 20 * (c - 1) + r;
    // A step to an empty cell is ignored: from entry 5 of 23, Right would reach 25, so the
    // selection stays. Up and Down do not wrap into the next column either, as the row check above
    // stops them.
    if (target > Count()) return;
    DrawEntry(selected_, false);
    selected_ = target;
    DrawEntry(selected_, true);
  }

  Editor& e_;
  std::vector<std::string>& list_;
  int selected_ = 1;
};

void DrawEditor(Editor& e) {
  ClearContent(e.s);
  HanPrint(e.s.han, {22, 5}, PrintMode::Opaque, {15, 0}, e.base + ".CFG");
  for (int f = 1; f <= kFields; ++f)
    HanPrint(e.s.han, {22, f + 6}, PrintMode::Opaque, {kFieldInfo[size_t(f)].colour, 0}, e.Value(f));
}

bool IsUndoKey(const std::string& key) { return key == Byte(kCtrlZ) || key == Byte(kCtrlY); }

void EditField(Editor& e) {
  ConvState& s = e.s;
  const FieldInfo& info = kFieldInfo[size_t(e.field)];
  if (e.field >= 8) {
    ListGrid(e).Run();
    return;
  }
  // Titles and author are typed in Korean, file names in plain letters, so the input mode follows
  // the field.
  s.han.input.korean_mode = e.field <= 3;
  std::string answer = AskBox(s.han, {11, 1}, AskKind::Input, info.prompt);
  // Esc keeps the old text in both branches. Fields 1 to 3 are cut to kHeaderRecordBytes; in
  // fields 4 to 7 a name that fails the check empties the field.
  if (e.field <= 3) {
    if (answer == kEscText) return;
    *e.Text(e.field) = answer.substr(0, kHeaderRecordBytes);
  } else if (answer != kEscText) {
    *e.Text(e.field) = CheckRegisteredFile(s, e.field, answer) ? answer : std::string();
  }
  e.modified = true;
}

// Leaving: false to stay in the editor (Esc at the save question, or a
// save that failed: the values are kept, so the author can try again).
bool AskToSave(Editor& e) {
  if (e.modified) {
    std::string answer = AskBox(e.s.han, {14, 5}, AskKind::YesNo, "저장하시겠습니까?"_j);
    if (answer == kEscText) return false;
    // ReportFileError is true when the save failed, which keeps modified set. A "no" skips the
    // save and clears the flag below as well.
    if (answer == "y" && ReportFileError(e.s, SaveConfig(e.s.p().dos, e.base, e.config), e.base + ".CFG"))
      return false;
    e.modified = false;
  }
  return true;
}

bool Leave(Editor& e) {
  if (!AskToSave(e)) return false;
  ConfigLeft(e.doc);
  ClearContent(e.s);
  return true;
}

// The save question of the open config, for the close button.
struct OpenConfig {
  // The callback holds e by reference, so this object must go before the Editor does. EditConfig
  // declares it after e, and the destructor takes the callback away on every way out.
  OpenConfig(Editor& e) : s(e.s) {
    s.ask_to_save_config = [&e] {
      if (!AskToSave(e)) return false;
      ConfigLeft(e.doc);  // left on purpose: the recovery copy goes too
      return true;
    };
  }
  ~OpenConfig() { s.ask_to_save_config = nullptr; }
  ConvState& s;
};

}  // namespace

namespace {

// Says why a config was not opened, or that an old one was converted and
// where the old files are. False when the editor must not open.
bool TellHowItOpened(ConvState& s, const std::string& base, const Result<LoadedConfig>& loaded) {
  const LoadedConfig& l = loaded.value;
  // A file error is told first, since refusal and conversion matter only for a config that was
  // read. Of the other messages, only the refusals keep the editor closed.
  if (ReportFileError(s, loaded.error, l.error_file)) return false;
  std::string cfg = base + ".CFG";
  switch (l.refused) {
    case ConfigRefusal::NotAConfig:
      ShowMessage(s, cfg + std::string(": Config 파일이 아니에요. 그대로 두었어요."_j));
      return false;
    case ConfigRefusal::NoBackupName:
      ShowMessage(s, cfg + std::string(": 옛 형식인데 백업할 이름이 없어요."_j));
      return false;
    case ConfigRefusal::None: break;
  }
  if (!l.converted) return true;
  if (l.ini_missing)
    ShowMessage(s, base + std::string(".INI 없이 바꿨어요. 원본: "_j) + l.cfg_backup);
  else
    ShowMessage(s, std::string("옛 형식을 바꿨어요. 원본: "_j) + l.cfg_backup + " " + l.ini_backup);
  return true;
}

}  // namespace

Flow EditConfig(ConvState& s, const std::string& base) {
  const auto left_copy = FindLeftConfigCopy(s, base);
  Result<LoadedConfig> loaded = LoadConfig(s.p().dos, base);
  // A file error leads back to the menu, a refused config back to the list of configs.
  if (!TellHowItOpened(s, base, loaded)) return loaded.error ? Flow::ToMenu : Flow::ToList;
  ConfigDocument doc(s, base, loaded.value.config);
  OfferConfigRecovery(doc, left_copy);
  Editor e{s, doc.base, doc.config, 1, doc.modified, doc};
  OpenConfig open(e);
  s.help_mode = 5;
  ShowStatus(s, 5, 1);
  // Lives outside the round: the undo that sets it ends its round, and the next one shows it after
  // DrawEditor has redrawn the screen, then clears it.
  std::string step_status;
  // A round that throws leaves leaving at false, so the editor comes back with the fields it still
  // holds.
  for (bool leaving = false; !leaving;) {
    GuardConfigEditor(doc, [&] {
      DrawEditor(e);
      if (!step_status.empty()) ShowConfigStepStatus(s, step_status);
      step_status.clear();
      int top = 0;
      std::string undo_key;
      // The result only tells an undo key and 0, which leaves, from a choice. The field to edit is
      // read from e.field, which is handed in as the cursor.
      int chosen = ListChoose(
          s.han, {3, 7, 15, 19}, 10, FieldLabels(), kFields, e.field, top,
          [&s](int cursor) {
            if (s.help_mode > 0) ShowStatus(s, s.help_mode, cursor);
          },
          [&undo_key](const std::string& key) {
            if (IsUndoKey(key)) undo_key = key;
            return !undo_key.empty();
          });
      if (chosen == kChooserOtherKey) {
        // The status says what was done or why nothing was; it is shown either way.
        (void)UndoConfigStep(doc, undo_key == Byte(kCtrlY), step_status);
      } else if (chosen == 0) {
        leaving = Leave(e);
      } else {
        EditField(e);
        // The list grid has recorded its own changes by now, so for fields 8 to 10 this finds
        // nothing new.
        RecordConfigStep(doc, std::string(kFieldInfo[size_t(e.field)].label));
      }
    });
  }
  s.help_mode = 0;
  return Flow::ToList;
}

Flow CreateConfig(ConvState& s) {
  std::string answer = AskBox(s.han, {15, 5}, AskKind::Input, "새로 만들 Config 파일명은?"_j);
  if (answer == kEscText || answer.empty()) return Flow::ToMenu;
  std::string name = TypedBaseName(answer);
  if (name.empty() || !IsPlainFileName(name + ".cfg")) {
    ShowMessage(s, BadNameMessage(name));
    return Flow::ToMenu;
  }
  // The overwrite question comes up only for a file that exists, and anything but "y", Esc
  // included, leaves that file as it is.
  if (s.p().dos.Exists(name + ".cfg") &&
      AskBox(s.han, {15, 4}, AskKind::YesNo, "덮어 씌우시겠어요?"_j) != "y")
    return Flow::ToMenu;
  if (ReportFileError(s, CreateConfigFile(s.p().dos, name), name + ".cfg")) return Flow::ToMenu;
  // The new file is opened through the same path as an old one. How the editor ended does not
  // matter here: the way back is the menu.
  EditConfig(s, UpperAscii(name));
  return Flow::ToMenu;
}

}  // namespace vex::converter
