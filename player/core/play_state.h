#pragma once
// The state of a game in play: where the hero is, the variables, the items,
// what the scripts changed on each stage, and what has happened so far.
// Everything a saved game holds; the step function changes nothing else
// that lasts.

#include <array>
#include <bitset>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "player/core/game_data.h"

namespace vex::player {

// The hero's facing; the numbers are the hero sheet's icons (masks 7 on).
enum class Facing : uint8_t { kDown = 1, kUp = 2, kLeft = 3, kRight = 4 };

inline constexpr int kStartStrength = 10;
inline constexpr int kStartMaximum = 10;
inline constexpr int kMaxItems = 12;
inline constexpr int kNumberVariables = 10;

struct Variables {
  int temp = 0;      // ##임시: what the last choice, answer, draw or test gave
  int use = 0;       // ##사용
  int coins = 0;     // ##동전: never below 0
  int strength = kStartStrength;  // ##체력: 0 to maximum
  int maximum = kStartMaximum;    // ##최대: never below 0
  std::array<int, kNumberVariables> numbers{};   // ##수-0 .. ##수-9
  std::array<bool, kNumberVariables> shown{};    // set by a line: on the board
  int stake = 0;     // coins put down by ##배팅, paid back by ##환불
  friend bool operator==(const Variables&, const Variables&) = default;
};

// What the scripts and the hero changed on one stage.
struct StageChanges {
  bool touched = false;                 // anything below differs from the map
  std::array<int16_t, kCells> tiles{};  // the tiles now (valid when touched)
  std::bitset<kCells> text_gone;        // cell texts taken away
  friend bool operator==(const StageChanges&, const StageChanges&) = default;
};

struct PlayState {
  int stage = 0;                 // 1-based; 0 before the first stage
  int column = 1, row = 1;       // the hero's cell
  Facing facing = Facing::kDown;
  Variables vars;
  std::vector<std::string> items;           // Johab names, in the order taken
  std::vector<StageChanges> changes;        // one per stage of the config
  std::vector<std::string> sections_run;    // "STAGE1:촌장" (Johab), first runs in order
  bool ending_reached = false;
  bool game_over = false;
  uint64_t random = 0;           // the generator's state (##랜덤, ##문제)
  int64_t ticks_ms = 0;          // play time
  int steps = 0;                 // cells walked
  friend bool operator==(const PlayState&, const PlayState&) = default;
};

// The saved-game file (docs/player.md): "VEXSAVE1", then the fields.
std::vector<uint8_t> EncodeSave(const PlayState& state);
// nullopt for bytes that are not a saved game of a game with
// `stage_count` stages (a save of another game is refused, not guessed at).
std::optional<PlayState> DecodeSave(const std::vector<uint8_t>& bytes, size_t stage_count);

}  // namespace vex::player
