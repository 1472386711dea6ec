#pragma once
// vex-play's one state object: the game in play (the player core), what it
// is drawn with, and the program's own keys over the core's: F1 the keys,
// F2 save, F3 load, Esc the leave question. Host-neutral: keys and clock
// ticks come in, a screen and sound requests go out, so a window, a key
// script or a web page can run it.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hangul/text/hangul_automaton.h"
#include "platform/base/files.h"
#include "platform/screen/music.h"
#include "platform/screen/screen.h"
#include "player/core/game_files.h"
#include "player/core/player.h"
#include "player/session/file_watch.h"
#include "player/session/scene_of.h"
#include "player/view/play_art.h"
#include "player/view/play_scene.h"

namespace vex::player {

struct SessionOptions {
  std::string config{};                 // "DEMO.CFG"
  uint64_t seed = 1;
  std::filesystem::path save_file{};    // empty: saving is not offered
  int stage = 0;                        // 0: the title screen; else that stage at once
  int column = 0, row = 0;              // with a stage: the hero's cell (0: the start marker)
  bool watch = false;                   // files changed on disk are read again at each step
  bool play_test = false;               // played from an editor: F5 walks through solid tiles
};

class PlaySession {
 public:
  // `preset`: files played instead of the folder's (a stage compiled from
  // an editor's memory).
  PlaySession(Dos& dos, MusicKit& sound, SessionOptions options, MemoryFiles preset = {});
  ~PlaySession();

  // One key as the platform reads it.
  void Key(const KeyEvent& key);
  // The clock moved on.
  void Tick(int ms);
  // The screen needs drawing again (a key or a tick changed something).
  bool Changed() const { return changed_; }
  // Something on the screen changes with time alone (a notice counting
  // down): the caller must tick even when no key comes.
  bool Timed() const { return notice_ms_ > 0 || !player_->View().notice.empty(); }
  void Draw(Screen& screen);
  // The player said yes to the leave question.
  bool Left() const { return left_; }

  const Player& Core() const { return *player_; }
  // With the watch on: reads again what changed on disk since the last
  // step (a stage's map, cell texts or script, a message or quiz text, a
  // sheet or the config). Returns the names read again, "" for none.
  std::string Reload();
  // The names the last reload read ("" before any).
  const std::string& LastReload() const { return last_reload_; }
  // The window's title while playing: the game, and for a play-test the
  // hero's stage and cell, whether he walks through walls, and the last
  // reload (UTF-8).
  std::string Title() const;
  // Problems met so far in words, and the final state (docs/player.md).
  std::vector<std::string> ProblemLines() const;
  std::string StateJson() const { return player_->SummaryJson(); }

 private:
  void ProgramKey(uint8_t scan);
  void Save();
  void Load();
  void Notice(std::string johab);
  void PlaySounds();
  bool ReloadStageFiles(int n, const std::vector<std::string>& changed);
  void RestartKeepingPlace();

  Dos& dos_;
  MusicKit& sound_;
  SessionOptions options_;
  FolderFiles folder_;
  OverlayFiles files_;
  std::unique_ptr<Player> player_;
  std::unique_ptr<FileWatch> watch_;
  bool restart_pending_ = false;  // a sheet or the config changed while a section ran
  std::string last_reload_;
  std::unique_ptr<view::PlayArt> art_;
  SceneMaker maker_;
  view::PlayScene scene_;
  enum class Box { None, Keys, Leave } box_ = Box::None;
  std::vector<std::string> key_lines_;  // the F1 box, from vex-play.hlp
  std::string notice_;                  // the program's own notice (Johab)
  int notice_ms_ = 0;                   // how long it stays
  bool changed_ = true;
  bool left_ = false;
};

// The F1 box's lines from the help file's bytes (Johab lines): its title
// and key lines, without the colour marks.
std::vector<std::string> KeyLinesOfHelp(const std::vector<std::string>& help_lines);

}  // namespace vex::player
