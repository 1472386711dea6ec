/*
 * Runs one game from keys and clock ticks, and draws it on request. A key goes to the open box
 * first, then to the program's own keys, and last to the core; the sounds the core asks for are
 * taken after each step that may have made some. The core reads through a layer of memory files
 * over the game folder, which is where a preset stage and freshly compiled texts go. Reload
 * refreshes that layer and the stages, and swaps the whole core only when a sheet, walk table or
 * config changed. changed_ is raised by whatever alters the picture and lowered by Draw.
 */
#include "player/session/play_session.h"

#include <algorithm>

#include "hangul/text/johab.h"
#include "platform/audio/song_decoder.h"
#include "platform/audio/voc_file.h"
#include "platform/base/key_codes.h"
#include "player/session/play_test.h"
#include "player/session/save_file.h"
#include "converter/core/stage_compiler.h"
#include "player/view/play_view.h"

namespace vex::player {
namespace {

// How long the program's own notices stay under the map.
constexpr int kNoticeMs = 2500;

// A missing or unreadable help file becomes the one line of the box, so F1 still has something to
// show.
std::vector<std::string> ReadKeyLines(const Dos& dos) {
  const auto file = dos.FindDataFile("vex-play.hlp");
  if (!file) return {std::string("vex-play.hlp: not found")};
  Dos folder(file->parent_path());
  auto lines = folder.ReadLines(file->filename().string());
  if (!lines.ok()) return {std::string("vex-play.hlp: cannot be read")};
  return KeyLinesOfHelp(lines.value);
}

}  // namespace

// Keeps "##" titles and "#:" keys and drops the other lines, save the words taken from the line
// after a key. "#: F1" followed by "    Help" gives "F1", spaces up to 24 bytes, then "Help".
std::vector<std::string> KeyLinesOfHelp(const std::vector<std::string>& help_lines) {
  auto trim = [](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    size_t k = 0;
    while (k < s.size() && s[k] == ' ') ++k;
    return s.substr(k);
  };
  std::vector<std::string> out;
  for (size_t i = 0; i < help_lines.size(); ++i) {
    const std::string& line = help_lines[i];
    if (line.rfind("##", 0) == 0) {
      out.push_back(trim(line.substr(2)));
    } else if (line.rfind("#:", 0) == 0) {
      // A key and the first line of its words, in two columns.
      std::string keys = trim(line.substr(2)) + "  ";
      // Keys of up to 22 bytes are padded so that the words line up; longer ones are not cut and
      // keep the two spaces as their gap.
      if (keys.size() < 24) keys.resize(24, ' ');
      // The next line counts as words only when it is indented by four spaces; a key on the last
      // line, or followed by another mark, stands alone.
      const bool words = i + 1 < help_lines.size() && help_lines[i + 1].rfind("    ", 0) == 0;
      out.push_back(keys + (words ? trim(help_lines[i + 1]) : std::string()));
    }
  }
  return out;
}

PlaySession::PlaySession(Dos& dos, MusicKit& sound, SessionOptions options, MemoryFiles preset)
    : dos_(dos), sound_(sound), options_(std::move(options)), folder_(dos), files_(folder_) {
  // The memory files must be in place before the core is made, since it is built from files_.
  files_.Top() = std::move(preset);
  if (options_.watch) {
    // The listing is taken before the texts are compiled, so a file edited during the compile
    // still shows as changed at the next look.
    watch_ = std::make_unique<FileWatch>(dos_);
    CompileNewerTexts(dos_, files_.Top());
  }
  StartOptions start;
  start.seed = options_.seed;
  start.stage = options_.stage;
  start.column = options_.column;
  start.row = options_.row;
  player_ = std::make_unique<Player>(files_, options_.config, start);
  art_ = std::make_unique<view::PlayArt>();
  view::LoadPlayFonts(dos_, *art_, "");
  key_lines_ = ReadKeyLines(dos_);
  PlaySounds();
}

PlaySession::~PlaySession() { sound_.Stop(); }

// A new notice replaces the one showing and starts the full time again.
void PlaySession::Notice(std::string johab) {
  notice_ = std::move(johab);
  notice_ms_ = kNoticeMs;
  changed_ = true;
}

void PlaySession::Save() {
  if (options_.save_file.empty()) return Notice(std::string("저장할 곳이 없습니다 (HOME)."_j));
  if (!player_->CanSave()) return Notice(std::string("지도 위에서만 저장할 수 있습니다."_j));
  const std::string error = WriteSaveFile(options_.save_file, player_->Save());
  Notice(error.empty() ? std::string("게임을 저장했습니다."_j) : std::string("저장하지 못했습니다: "_j) + error);
}

// The sounds are taken only after a restore that succeeded; each refusal ends in a notice and
// returns before that.
void PlaySession::Load() {
  if (options_.save_file.empty()) return Notice(std::string("저장한 게임이 없습니다."_j));
  std::vector<uint8_t> bytes;
  const std::string error = ReadSaveFile(options_.save_file, bytes);
  if (!error.empty()) return Notice(std::string("저장한 게임이 없습니다."_j));
  if (!player_->Restore(bytes)) return Notice(std::string("이 게임의 저장 파일이 아닙니다."_j));
  Notice(std::string("저장한 게임을 불러왔습니다."_j));
  PlaySounds();
}

void PlaySession::ProgramKey(uint8_t scan) {
  switch (scan) {
    case key::kF1: box_ = Box::Keys; break;
    case key::kF2: Save(); break;
    case key::kF3: Load(); break;
    default: break;
  }
  changed_ = true;
}

// The order of the tests is the order of precedence: an open box swallows the key, so the key that
// closes it never moves the hero or opens another box.
void PlaySession::Key(const KeyEvent& k) {
  if (k.key.empty()) return;
  changed_ = true;
  if (box_ == Box::Keys) {  // any key closes the list of keys
    box_ = Box::None;
    return;
  }
  if (box_ == Box::Leave) {
    // Setting bit 0x20 folds the case: 'Y' (0x59) becomes 'y' (0x79). A key of more than one byte
    // gives 0, which answers nothing, and the question stays open.
    const char c = k.key.size() == 1 ? char(k.key[0] | 0x20) : 0;
    if (c == 'y') left_ = true;
    if (c == 'y' || c == 'n' || k.key == key::Byte(key::kEsc)) box_ = Box::None;
    return;
  }
  if (k.key == key::Byte(key::kEsc)) {
    box_ = Box::Leave;
    return;
  }
  const uint8_t scan = key::ScanOf(k.key);
  if (scan == key::kF1 || scan == key::kF2 || scan == key::kF3) return ProgramKey(scan);
  // Outside a play-test F5 is not taken here and goes on to the core like other keys.
  if (options_.play_test && scan == key::kF5) {
    player_->SetWalkThrough(!player_->WalkThrough());
    return;
  }
  player_->Key(k);
  PlaySounds();
}

// Counts down the program's notice, then moves the core on. With 2500 ms left, ticks of 1000 leave
// 1500, then 500, and the third clears the notice.
void PlaySession::Tick(int ms) {
  if (ms <= 0) return;
  if (notice_ms_ > 0) {
    notice_ms_ -= ms;
    if (notice_ms_ <= 0) {
      notice_.clear();
      changed_ = true;
    }
  }
  // Copied before the tick so that it can be compared afterwards; a redraw is asked for only when
  // the core's notice or screen differs, which keeps idle ticks from drawing.
  const std::string before = player_->View().notice;
  const PlayScreen screen = player_->View().screen;
  player_->Tick(ms);
  if (player_->View().notice != before || player_->View().screen != screen) changed_ = true;
  PlaySounds();
}

// Empties the core's queue of sound requests and carries them out in order.
void PlaySession::PlaySounds() {
  for (const SoundRequest& s : player_->TakeSounds()) {
    switch (s.kind) {
      case SoundRequest::Kind::kMusic:
        (void)sound_.LoadAndPlay(dos_, s.file);
        break;
      case SoundRequest::Kind::kStopMusic:
        sound_.Stop();
        break;
      case SoundRequest::Kind::kVoice: {
        VocRead voice = ReadVocFile(dos_, s.file);
        // A voice that cannot be read becomes a notice; the break leaves only the switch, so the
        // requests after it are still served.
        if (!voice.ok()) {
          Notice(voice.error);
          break;
        }
        sound_.PlayVoice(VoiceSamples(voice.voice, kAudioRate));
        break;
      }
    }
  }
}

void PlaySession::Draw(Screen& screen) {
  maker_.Make(player_->View(), *art_, scene_);
  // Set after Make, so the program's notice covers the core's own for as long as it lasts.
  if (!notice_.empty()) scene_.notice = notice_;
  // scene_ is kept between draws, so the overlay of a box closed since must be cleared here.
  scene_.overlay = {};
  if (box_ == Box::Keys) scene_.overlay = {true, key_lines_};
  if (box_ == Box::Leave) scene_.overlay = {true, {std::string("게임을 그만둘까요? (Y/N)"_j)}};
  view::DrawPlayScreen(screen, *art_, scene_);
  changed_ = false;
}

namespace {

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

// A stage's files changed on disk: its map is read from the folder again,
// and its index and script compiled in memory from the cell texts and the
// script when those are newer than what the folder holds compiled.
bool PlaySession::ReloadStageFiles(int n, const std::vector<std::string>& changed) {
  // Stage numbers start at 1 and the list at 0; n must lie between 1 and the number of stages.
  const std::string base = player_->Loaded().stages[size_t(n - 1)].name;
  const char* parts[] = {".MAP", ".POS", ".TXT", ".INX", ".VEX"};
  bool touched = false;
  for (const char* part : parts) touched = touched || Has(changed, base + part);
  if (!touched) return false;
  MemoryFiles& top = files_.Top();
  // Memory copies hide the folder's files, so they go first; this also drops a preset for the
  // stage.
  top.Remove(base + ".MAP");
  top.Remove(base + ".INX");
  top.Remove(base + ".VEX");
  // Compiled only when the cell texts or the script are among the changed names. A run with a
  // fault puts nothing, and the stage is then read from what the folder holds.
  if (Has(changed, base + ".POS") || Has(changed, base + ".TXT")) {
    StageBytes bytes;
    const StageFileRun run = CompileStageInMemory(dos_, base, {}, bytes);
    if (!run.file_error && !run.text_fault && run.run.end == RunEnd::Done) {
      top.Put(base + ".INX", std::move(bytes.inx));
      top.Put(base + ".VEX", std::move(bytes.vex));
    }
  }
  player_->ReloadStage(n);
  return true;
}

// A sheet, walk table or the config changed: the game is loaded again and
// the play goes on from a save of it, where the hero stands.
void PlaySession::RestartKeepingPlace() {
  // Without a save there is no place to return to, so the restart is put off; the flag makes later
  // calls of Reload try again even when no file has changed.
  if (!player_->CanSave()) {
    restart_pending_ = true;
    return;
  }
  restart_pending_ = false;
  const std::vector<uint8_t> saved = player_->Save();
  StartOptions start;
  start.seed = options_.seed;
  // Walking through walls is handed over as a start option. The stage and cell are not set here,
  // because the restored save brings the place.
  start.walk_through = player_->WalkThrough();
  auto fresh = std::make_unique<Player>(files_, options_.config, start);
  (void)fresh->Restore(saved);
  // The old core stays in use until the new one is built and has been given the save.
  player_ = std::move(fresh);
  // What the scene maker and the art held belongs to the old core, so both start anew, and the
  // fonts must be loaded into the new art.
  maker_ = SceneMaker{};
  art_ = std::make_unique<view::PlayArt>();
  view::LoadPlayFonts(dos_, *art_, "");
}

// Works in a fixed order: stale memory copies out, newer texts compiled, stages reloaded, and the
// restart last, so that a new core is built over files already up to date.
std::string PlaySession::Reload() {
  if (!watch_) return {};
  // This look moves the baseline, so the names must be dealt with in this call; the next one will
  // not report them again.
  std::vector<std::string> changed = watch_->Changed(dos_);
  if (changed.empty() && !restart_pending_) return {};
  std::vector<std::string> read;
  bool restart = restart_pending_;
  for (const std::string& name : changed) {
    if (name.ends_with(".ICN") || name.ends_with(".WLK") || name.ends_with(".CFG")) {
      restart = true;
      read.push_back(name);
    }
    // Dropped before the compile below, which puts a copy back only where the text is still newer
    // than the folder's file.
    if (name.ends_with(".MSG") || name.ends_with(".DAT")) files_.Top().Remove(name);
  }
  // Message and quiz texts: compiled again when newer than their files.
  for (const std::string& name : CompileNewerTexts(dos_, files_.Top()))
    if (Has(changed, name.substr(0, name.size() - 4) + ".TXT")) read.push_back(name);
  // Adds the compiled files that changed by themselves; those already listed through their text
  // are not named twice.
  for (const std::string& name : changed)
    if ((name.ends_with(".MSG") || name.ends_with(".DAT")) && !Has(read, name)) read.push_back(name);
  const int stages = int(player_->Loaded().stages.size());
  for (int n = 1; n <= stages; ++n)
    if (ReloadStageFiles(n, changed)) read.push_back(player_->Loaded().stages[size_t(n - 1)].name);
  if (restart) RestartKeepingPlace();
  if (read.empty()) return {};
  last_reload_ = Joined(read);
  changed_ = true;
  PlaySounds();
  return last_reload_;
}

std::string PlaySession::Title() const {
  const std::string& title = player_->Loaded().config.title;
  std::string base = options_.config;
  // Cut at the first dot: "DEMO.CFG" gives "DEMO", used when the config has no title of its own.
  if (const auto dot = base.find('.'); dot != std::string::npos) base.resize(dot);
  std::string out = title.empty() ? base : JohabToUtf8(title);
  if (options_.play_test) {
    const PlayState& st = player_->State();
    // The bounds are tested before the list is indexed; a stage number of 0 or past the list shows
    // no place in the title.
    if (st.stage >= 1 && st.stage <= int(player_->Loaded().stages.size()))
      out += " — " + player_->Loaded().stages[size_t(st.stage - 1)].name + " (" + std::to_string(st.column) + ", " +
             std::to_string(st.row) + ")";
    if (player_->WalkThrough()) out += " — walking through walls";
  }
  if (!last_reload_.empty()) out += " — reloaded " + last_reload_;
  return out;
}

std::vector<std::string> PlaySession::ProblemLines() const {
  std::vector<std::string> out;
  for (const Problem& p : player_->AllProblems()) out.push_back(ProblemText(p));
  return out;
}

}  // namespace vex::player
