#pragma once
// What went wrong while loading or playing, in words: the file, the record
// (the line of a stage's NAME.VEX, counted from 1) and its text when a line
// could not run. Plain ASCII words; `line` is the script line in Johab.

#include <string>
#include <vector>

namespace vex::player {

enum class ProblemKind {
  kMissingFile,   // a file the game needs is not there
  kBrokenFile,    // a file is there but does not read as its format
  kLineSkipped,   // a script line that cannot run was skipped
  kGameStopped,   // nothing left to play (no stage at all)
};

struct Problem {
  ProblemKind kind = ProblemKind::kMissingFile;
  std::string file;   // e.g. "STAGE1.VEX"
  int record = 0;     // the script line's record, or 0
  std::string line;   // the script line (Johab), or ""
  std::string words;  // why, e.g. "no stage 9 in the config"
};

// "STAGE1.VEX:12: ##가다 9: no stage 9 in the config (skipped)" and the like,
// in Johab (the line) and ASCII.
std::string ProblemText(const Problem& problem);

using Problems = std::vector<Problem>;

}  // namespace vex::player
