#pragma once
// The player: a loaded game, its state and the step function. Keys and
// clock ticks go in; the state changes, the view model is rebuilt, and
// sound requests and problems come out. Deterministic: the same game, seed
// and inputs give the same states, views and sounds, so a key script
// replays exactly. No screen: vex-play, the map editor's play-test and the
// web page draw the view.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hangul/text/hangul_automaton.h"
#include "player/core/game_data.h"
#include "player/core/play_state.h"
#include "player/core/play_view.h"
#include "player/core/problems.h"

namespace vex::player {

struct SoundRequest {
  enum class Kind { kMusic, kStopMusic, kVoice };
  Kind kind = Kind::kStopMusic;
  std::string file;  // "NAME.AMF" for music, "NAME.VOC" for a voice
  friend bool operator==(const SoundRequest&, const SoundRequest&) = default;
};

struct StartOptions {
  uint64_t seed = 1;        // the generator's seed (##랜덤, ##문제)
  int stage = 0;            // 0: the title screen; 1-n: that stage at once, no start message
  int column = 0, row = 0;  // with a stage: the hero's cell; 0: the start marker
  bool walk_through = false;  // solid tiles stop nothing (a play-test switch)
};

class Player {
 public:
  // Loads NAME.CFG (config_name, e.g. "DEMO.CFG") and what it names from
  // `files`, which must outlive the player.
  Player(GameFiles& files, std::string_view config_name, StartOptions options = {});
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // One key: a character byte or 0 + scan code (platform/base/key_codes.h);
  // shift as held (Korean typing).
  void Key(const KeyEvent& key);
  // The clock moved on by `ms` milliseconds.
  void Tick(int ms);

  const PlayView& View() const;
  const PlayState& State() const;
  const Game& Loaded() const;
  // Sounds asked for since the last call, in order.
  std::vector<SoundRequest> TakeSounds();
  // Every problem met so far (loading and playing), in order.
  const Problems& AllProblems() const;

  // A game is saved and loaded on the map screen only (no section running).
  bool CanSave() const;
  std::vector<uint8_t> Save() const;
  // false (and nothing changed) for bytes that are not a save of this game.
  bool Restore(const std::vector<uint8_t>& bytes);

  // Reads stage n's files again (after an edit): its changes in play are
  // dropped, and a hero on it stays on his cell when he could still enter
  // it, else goes to the start marker. false for a stage the config does
  // not list.
  bool ReloadStage(int n);

  void SetWalkThrough(bool on);
  bool WalkThrough() const;

  // The final-state summary as JSON (UTF-8): stage, position, variables,
  // items, sections run, ending reached, problems.
  std::string SummaryJson() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vex::player
