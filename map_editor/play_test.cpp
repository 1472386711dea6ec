// F10 and Shift+F10: the stage on the screen played in this window, from
// the map and script in memory, compiled as converting would compile them
// but into memory only. Leaving the play puts the editor back as it was:
// the document is never handed to the play, and the screen is saved whole.

#include <algorithm>
#include <string>
#include <vector>

#include "hangul/dialogs.h"
#include "hangul/text_draw.h"
#include "hangul/screen_swap.h"
#include "hangul/text/johab.h"
#include "map_editor/core/map_storage.h"
#include "map_editor/map_editor.h"
#include "platform/base/key_codes.h"
#include "player/core/game_files.h"
#include "player/session/play_session.h"
#include "player/session/play_test.h"

namespace vex::map_editor {
namespace {

// While the play shows something that changes with time alone, or while
// files are watched, the loop reads keys with this pause between reads.
constexpr int kPollMs = 16;
constexpr int kErrorLinesShown = 8;

// The script as the author has it now: the mini editor's work file when it
// holds the unsaved text, else NAME.TXT (none: no script).
std::vector<std::string> ScriptInMemory(MapEditor& ed) {
  const std::string& name = ed.doc.file_name;
  auto work = LoadWorkFile(ed.p.dos, name);
  if (work.ok() && !work.value.Empty()) return work.value.ToLines();
  auto lines = ReadMapTextFile(ed.p.dos, name);
  return lines.ok() ? lines.value : std::vector<std::string>{};
}

enum class ErrorChoice { Play, EditLine, Back };

// The lines the checker refused, before play: Enter plays anyway, F4 goes
// to the first of them in the mini editor, Esc goes back to the map.
ErrorChoice ShowScriptErrors(MapEditor& ed, const std::vector<player::ScriptError>& errors) {
  ScreenSave saved(ed.han);
  const int shown = std::min(int(errors.size()), kErrorLinesShown);
  const int height = 2 * shown + 5;
  const int top = std::max(2, (28 - height) / 2);
  FrameBox(ed.han, {6, top, 68, height}, 4, FrameStyle::Thick);
  HanPrint(ed.han, {8, top + 1}, PrintMode::Opaque, {14, 4},
           ed.doc.file_name + std::string(".TXT 스크립트 오류 "_j) + std::to_string(errors.size()) + std::string("개"_j));
  for (int i = 0; i < shown; ++i) {
    const player::ScriptError& e = errors[size_t(i)];
    HanPrint(ed.han, {8, top + 2 + 2 * i}, PrintMode::Opaque, {15, 4},
             std::to_string(e.line) + std::string("번째 줄: "_j) + e.message);
    HanPrint(ed.han, {10, top + 3 + 2 * i}, PrintMode::Opaque, {7, 4}, e.text.substr(0, 60));
  }
  HanPrint(ed.han, {8, top + height - 2}, PrintMode::Opaque, {11, 4},
           "Enter: 그래도 실행   F4: 그 줄로   Esc: 돌아가기"_j);
  for (;;) {
    ed.p.FlushKeys();
    const std::string k = ed.p.WaitKey();
    if (k == key::Byte(key::kEnter)) return ErrorChoice::Play;
    if (k == key::Byte(key::kEsc)) return ErrorChoice::Back;
    if (key::ScanOf(k) == key::kF4) return ErrorChoice::EditLine;
  }
}

void Present(Platform& p, player::PlaySession& session, const std::string& editor_title) {
  session.Draw(p.screen);
  p.SetTitle(session.Title() + " — " + editor_title);
  p.Present();
}

// The play, until the player leaves it (Esc, then yes).
void RunPlay(MapEditor& ed, player::PlaySession& session, const std::string& editor_title) {
  Platform& p = ed.p;
  Present(p, session, editor_title);
  uint64_t last = p.Millis();
  while (!session.Left()) {
    if (!session.Reload().empty()) Present(p, session, editor_title);
    std::string k = p.InKey();
    if (k.empty()) p.SleepUnchanged(kPollMs);
    const uint64_t now = p.Millis();
    if (now > last) session.Tick(int(now - last));
    last = now;
    if (!k.empty()) session.Key({k, p.ShiftHeld()});
    if (session.Changed() || !k.empty()) Present(p, session, editor_title);
  }
}

}  // namespace

void PlayTestKey(MapEditor& ed) {
  const bool at_cursor = ed.p.ShiftHeld();
  Dos& dos = ed.p.dos;
  const std::string config = ed.config.name + ".CFG";
  player::FolderFiles folder(dos);
  const int stage = player::StageNumberOf(folder, config, ed.doc.file_name);
  if (stage == 0) {
    AskBox(ed.han, {15, 4}, AskKind::Message,
           ed.doc.file_name + std::string(" 맵은 "_j) + config + std::string("의 스테이지가 아닙니다."_j));
    return;
  }
  player::MemoryFiles stage_files;
  std::vector<player::ScriptError> errors;
  player::CompileEditedStage(ed.doc, ScriptInMemory(ed), [&dos](std::string_view name) { return dos.Exists(name); },
                             stage_files, errors);
  if (!errors.empty()) {
    switch (ShowScriptErrors(ed, errors)) {
      case ErrorChoice::Play: break;
      case ErrorChoice::Back: return;
      case ErrorChoice::EditLine: EditMapText(ed, errors.front().line); return;
    }
  }
  player::SessionOptions options;
  options.config = config;
  options.stage = stage;
  if (at_cursor) {
    options.column = ed.view.cursor_column;
    options.row = ed.view.MapRow();
  }
  options.watch = true;
  options.play_test = true;
  const std::string editor_title = ed.p.Title();
  {
    ScreenSave saved(ed.han);
    player::PlaySession session(dos, ed.music, options, std::move(stage_files));
    RunPlay(ed, session, editor_title);
  }
  ed.p.SetTitle(editor_title);
  ed.p.FlushKeys();
}

}  // namespace vex::map_editor
