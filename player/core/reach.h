#pragma once
// What the hero can reach: the game explored under the player's rules
// (rules.h) without playing it. Every place the hero can stand on, from the
// first stage's start and from every way into a stage (warps, ##가다),
// together with what changes where he can go: tiles a script changes
// (##교환, ##생성), cells taken away (##삭제, coins, the attribute words)
// and the items a ##조건 asks for.
//
// The exploration over-approximates: a cell is open when any tile or text
// it can come to hold lets the hero in, an item once taken counts as held
// wherever a test asks for it, and a test of a number takes both ways. So
// what it calls unreachable can never be reached, and a place it calls a
// dead end truly leads to no ending. `vex lint` reports its findings and
// vex-map shows its cells.

#include <bitset>
#include <string>
#include <vector>

#include "player/core/game_data.h"

namespace vex::player {

enum class ReachKind {
  kUnreachableSection,  // a cell naming a section the hero can never run
  kUnreachableCell,     // a coin, warp or attribute cell he can never reach
  kWarpIntoSolid,       // a warp cell whose target he cannot stand on
  kStageNeverEntered,   // a stage no way leads into
  kEndingUnreachable,   // no ##엔딩 can run from the start
  kDeadEnd,             // the first cell of a region that leads to no ending
  kMissingStage,        // ##가다 to a stage the config does not list
};

struct ReachFinding {
  ReachKind kind = ReachKind::kUnreachableCell;
  int stage = 0;            // 1-based into Game::stages
  int column = 0, row = 0;  // the cell; 0 for a whole stage
  int record = 0;           // kMissingStage: the NAME.VEX record (1-based)
  int number = 0;           // kMissingStage: the stage asked for; kWarpIntoSolid: target column
  int target_row = 0;       // kWarpIntoSolid: target row
  int cells = 0;            // kDeadEnd: how many cells the region holds
  std::string text;         // the cell's text (Johab), or the line
  friend bool operator==(const ReachFinding&, const ReachFinding&) = default;
};

using CellSet = std::bitset<kCells>;  // bit (row - 1) * 36 + column - 1

struct ReachStage {
  CellSet standing;     // cells the hero can stand on
  CellSet touched;      // cells he can enter, or whose section he can run
  CellSet dead;         // places he can stand on from which no ending runs
  bool entered = false;
};

struct ReachResult {
  std::vector<ReachStage> stages;     // one per stage of the config
  std::vector<ReachFinding> findings; // stage by stage, cells row by row
  int start_stage = 0;                // the stage the game starts on; 0: none loads
  bool ending_reachable = false;
  bool numbers_both_ways = false;     // a number decided a test the hero can meet
  int passes = 0;                     // rounds until nothing more could change
};

// From the start of `start_stage` (1-based), or of the first stage that
// loads when it is 0 (the game's own start).
ReachResult AnalyseReach(const Game& game, int start_stage = 0);

inline int CellBit(int column, int row) { return (row - 1) * kMapColumns + column - 1; }

}  // namespace vex::player
