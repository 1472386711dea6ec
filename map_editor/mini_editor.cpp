// The mini text editor for the map's script NAME.TXT. Every change goes to
// the work file NAME.$$$ at once; NAME.TXT is written only by F2 and the
// save questions.

#include <algorithm>
#include <string>

#include "hangul/dialogs.h"
#include "hangul/han_input.h"
#include "hangul/help_view.h"
#include "hangul/screen_swap.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "map_editor/core/map_storage.h"
#include "map_editor/map_editor.h"
#include "map_editor/script_history.h"

namespace vex::map_editor {
namespace {

// Edits a map's script as numbered records in a window of 16 lines. EditMapText makes sure the
// script exists, OpenWork loads the records, and the loop then passes each key to TextEditor::Key
// and afterwards to Record, which feeds the undo history. An edit changes the records in memory,
// and Changed writes them to the work file and marks the text as modified. SaveMapText is the
// separate step that brings the work file's text into the script.
constexpr int kViewLines = 16;

// cursor is a window line from 1 and top the number of records above the window, so Line() is a
// record number from 1. top refers to the view's own field and so outlives the editor.
struct TextEditor {
  MapEditor& ed;
  std::string name;
  std::string cell_text;
  WorkText work;
  int count = 0;
  int cursor = 1;
  int& top;
  std::string search;
  ScriptHistory history;

  int Shown() const { return std::min(count, kViewLines); }
  int Line() const { return top + cursor; }

  void DrawLine(int screen_line, bool highlighted) {
    std::string record = work.Record(top + screen_line);
    int colour = LineColour(LineMarkers::Hash, record);
    HanPrint(ed.han, {14, screen_line + 6}, PrintMode::Opaque,
             {highlighted ? 0 : colour, highlighted ? colour : 0}, record);
  }

  void Redraw() {
    // Brings the cursor back to the last line when the text has shrunk. With 20 lines, top 4 and
    // cursor 16, deleting the last leaves 19, so top becomes 3 and cursor stays 16.
    if (top + cursor > count) {
      cursor = Shown();
      top = count - Shown();
    }
    for (int i = 1; i <= kViewLines; ++i) {
      if (top + i > count)
        HanPrint(ed.han, {14, i + 6}, PrintMode::Opaque, {0, 0}, std::string(kWorkRecordBytes, ' '));
      else DrawLine(i, false);
    }
    DrawLine(cursor, true);
  }

  // The mark is set even if the work file cannot be written; the edit then still stands in memory.
  void Changed() {
    ed.view.text_modified = true;
    ed.view.text_name = name;
    int error = SaveWorkFile(ed.p.dos, name, work);
    if (error != dos_error::kNone) FileErrorMessage(ed, name + ".$$$", error);
  }

  // Right of the centred title, where even the longest one leaves room.
  void ShowStepStatus(std::string_view text) {
    constexpr size_t kWidth = 15;
    std::string shown(text.substr(0, kWidth));
    shown.resize(kWidth, ' ');
    HanPrint(ed.han, {53, 5}, PrintMode::Opaque, {14, 5}, shown);
  }

  void Undo(bool redo) {
    const auto label = history.Step(redo, work, count);
    if (!label) {
      ShowStepStatus(redo ? "다시 할 일 없음"_j : "되돌릴 일 없음"_j);
      return;
    }
    Changed();
    // Replaces the mark that Changed has just set, since a step may lead back to an unmodified
    // text.
    ed.view.text_modified = history.Modified();
    Redraw();
    ShowStepStatus(std::string(redo ? "다시: "_j : "취소: "_j) + *label);
  }

  // After every key: the line changes it made are one step.
  void Record(const std::string& k) {
    std::string_view label = k == key::Ext(key::kIns)   ? "줄 삽입"_j
                             : k == key::Ext(key::kDel) ? "줄 삭제"_j
                                                        : "줄 입력"_j;
    history.Record(work, count, std::string(label));
  }

  // A label must fill the whole line: DOOR finds ":DOOR" but not ":DOOR2". The first match goes to
  // the top window line; without a match the position stays.
  void Search() {
    if (search.empty()) return;
    const std::string label = ":" + search;
    for (int k = 1; k <= count; ++k)
      if (work.Line(k) == label) {
        top = k - 1;
        cursor = 1;
        return;
      }
  }

  // The input starts empty, so the typed text replaces the whole record, while Esc leaves it
  // alone. The screen is restored before the new line is drawn, or the old line would come back
  // over it.
  void Retype() {
    ScreenSave saved(ed.han);
    FrameBox(ed.han, {12, cursor + 7, 58, 3}, 0, FrameStyle::Thin);
    std::string text;
    ExitKey exit_key = ExitKey::None;
    HanInput(ed.han, {14, cursor + 8}, int(kWorkRecordBytes), PrintMode::Opaque, {15, 0}, exit_key, text);
    saved.Restore();
    if (exit_key == ExitKey::Esc || IsEsc(text)) return;
    work.SetRecord(Line(), RightTrim(text));
    DrawLine(cursor, true);
    Changed();
  }

  void UpDown(int d) {
    // Search can leave fewer lines below top than the window holds, so the cursor's own limit is
    // not enough. With 20 lines and top 17, cursor 3 is the last line although Shown() is 16.
    if (Line() + d > count) return;
    if (cursor + d >= 1 && cursor + d <= Shown()) {
      DrawLine(cursor, false);
      cursor += d;
      DrawLine(cursor, true);
    } else if (top + d >= 0 && top + d <= count - Shown()) {
      DrawLine(cursor, false);
      top += d;
      ScrollText(ed.han, {14, 7, 53, 15}, 0, 1, d < 0 ? ScrollDirection::Down : ScrollDirection::Up);
      DrawLine(cursor, true);
    }
  }

  // One key; false when the editor closes.
  bool Key(const std::string& k) {
    if (key::IsExt(k)) {
      switch (key::ScanOf(k)) {
        case key::kIns:
          count = work.InsertEmpty(count, Line());
          Changed();
          Redraw();
          break;
        case key::kDel:
          count = work.Delete(count, Line());
          Changed();
          Redraw();
          break;
        case key::kHome:
          cursor = 1, top = 0;
          Redraw();
          break;
        case key::kEnd:
          cursor = Shown(), top = count - Shown();
          Redraw();
          break;
        case key::kPgUp:
          // From top 20 a page up gives top 4 with the cursor line kept; the next would give -12
          // and goes to the first line instead.
          top -= kViewLines;
          if (top < 0) cursor = 1, top = 0;
          Redraw();
          break;
        case key::kPgDn:
          top += kViewLines;
          if (top > count - Shown()) cursor = Shown(), top = count - Shown();
          Redraw();
          break;
        case key::kUp: UpDown(-1); break;
        case key::kDown: UpDown(+1); break;
        case key::kF2:
          // The editor closes even when saving fails, but the modified mark is cleared only on
          // success.
          if (SaveMapText(ed, name)) ed.view.text_modified = false;
          return false;
        default: break;
      }
      return true;
    }
    if (k.size() != 1) return true;
    switch (k[0]) {
      case key::kEnter: Retype(); break;
      case key::kCtrlZ: Undo(false); break;
      case key::kCtrlY: Undo(true); break;
      case 'F': case 'f': {
        std::string a = AskBox(ed.han, {15, 2}, AskKind::Input, "찾고자 하는 레이블명은?"_j);
        // Esc keeps the earlier label, and the search runs again with that one.
        if (!IsEsc(a)) search = a;
        Search();
        Redraw();
        break;
      }
      case 'G': case 'g': case key::kSpace:
        // Jumps to the label named by the text of the map cell under the cursor when the editor
        // was opened.
        search = cell_text;
        Search();
        Redraw();
        break;
      case key::kEsc: return false;
      default: break;
    }
    return true;
  }
};

// Fills the work file from NAME.TXT when it is empty.
bool OpenWork(MapEditor& ed, TextEditor& t) {
  auto work = LoadWorkFile(ed.p.dos, t.name);
  if (!work.ok()) {
    FileErrorMessage(ed, t.name + ".$$$", work.error);
    return false;
  }
  t.work = std::move(work.value);
  // A work file with content takes precedence over NAME.TXT, so edits not yet saved there are
  // picked up again. Only a text freshly read from NAME.TXT counts as unmodified.
  if (t.work.Empty()) {
    ed.view.text_modified = false;
    auto lines = ReadMapTextFile(ed.p.dos, t.name);
    if (!lines.ok()) {
      FileErrorMessage(ed, t.name + ".TXT", lines.error);
      return false;
    }
    t.work = WorkText::FromLines(lines.value);
  }
  t.count = t.work.LineCount();
  if (t.count == 0) {
    // A text without lines still shows (and saves) one empty line.
    t.work.SetRecord(1, "");
    t.count = 1;
  }
  int error = SaveWorkFile(ed.p.dos, t.name, t.work);
  if (error != dos_error::kNone) {
    FileErrorMessage(ed, t.name + ".$$$", error);
    return false;
  }
  // Opening the same script again must not list its name twice.
  if (std::find(ed.work_files.begin(), ed.work_files.end(), t.name) == ed.work_files.end())
    ed.work_files.push_back(t.name);
  return true;
}

}  // namespace

void EditMapText(MapEditor& ed, int line) {
  const std::string name = ed.doc.file_name;
  Dos& dos = ed.p.dos;
  if (!dos.Exists(name + ".txt")) {
    if (AskBox(ed.han, {15, 1}, AskKind::YesNo, name + std::string(".TXT 파일을 작성할래요?"_j)) != "y")
      return;
    int error = dos.WriteLines(name + ".TXT", {std::string(kNewScriptLine)});
    if (error != dos_error::kNone) {
      FileErrorMessage(ed, name + ".TXT", error);
      return;
    }
    ed.view.text_modified = false;
  }
  TextEditor t{
      ed, name, ed.doc.Text(ed.view.MapRow(), ed.view.cursor_column), {}, 0, 1, ed.view.text_view_top,
      {}, {}};
  ed.han.input.korean_mode = true;
  ScreenSave saved(ed.han);
  KeyBar(ed.han, 6);
  FrameBox(ed.han, {12, 4, 58, 3}, 0, FrameStyle::Thick);
  FrameBox(ed.han, {12, 6, 58, 18}, 0, FrameStyle::Frame);
  TitleBox(ed.han, {13, 5, 56, 1}, {14, 5}, TitleStyle::Raised,
           std::string("미니 에디터 "_j) + name + ".TXT");
  if (OpenWork(ed, t)) {
    if (t.top < 0) t.top = 0;
    if (line >= 1) {
      line = std::min(line, t.count);
      if (line <= t.top || line > t.top + kViewLines) t.top = std::max(0, line - 1 - kViewLines / 2);
      t.top = std::min(t.top, std::max(0, t.count - kViewLines));
      t.cursor = line - t.top;
    }
    t.history.Start(t.work, t.count, ed.view.text_modified);
    t.Redraw();
    while (true) {
      // Drops keys that piled up during the last redraw, so a held key does not run on after its
      // release.
      ed.p.FlushKeys();
      const std::string k = ed.p.WaitKey();
      // The key that closes the editor leaves before Record and makes no undo step.
      if (!t.Key(k)) break;
      t.Record(k);
    }
  }
  saved.Restore();
  KeyBar(ed.han, 1);
}

// SaveMapTextFile gets only the name, so an edit counts here only once Changed has put it in the
// work file. Clearing the modified mark is left to the caller, which learns of a failure from
// false after the message was shown.
bool SaveMapText(MapEditor& ed, const std::string& name) {
  ScreenSave saved(ed.han);
  FrameBox(ed.han, {21, 12, 38, 3}, 1, FrameStyle::Frame);
  HanPrint(ed.han, {33, 13}, PrintMode::Opaque, {15, 1}, "저장중입니다."_j);
  int error = SaveMapTextFile(ed.p.dos, name);
  saved.Restore();
  if (error != dos_error::kNone) {
    FileErrorMessage(ed, name + ".TXT", error);
    return false;
  }
  return true;
}

}  // namespace vex::map_editor
