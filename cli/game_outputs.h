#pragma once
// The files the converter makes for a game and what each is made from:
// the messages and quizzes the config and the stage scripts name (when
// their NAME.TXT is in the folder) and every stage's NAME.INX and NAME.VEX.
// Build brings the stale ones up to date, like make; lint reports them.

#include <set>
#include <string>
#include <vector>

#include "converter/core/config_file.h"
#include "platform/base/files.h"

namespace vex::cli {

enum class OutputKind { Message, Quiz, Stage };

struct GameOutput {
  OutputKind kind = OutputKind::Stage;
  std::string base;                  // upper-cased
  std::vector<std::string> outputs;  // NAME.MSG / NAME.DAT / NAME.INX, NAME.VEX
  std::vector<std::string> inputs;   // NAME.TXT (and NAME.POS for a stage)
  bool left_errors = false;          // a stage whose NAME.ERR is there
};

// In the order they must be made: messages and quizzes first, because the
// script checker looks for them.
std::vector<GameOutput> GameOutputs(Dos& dos, const GameConfig& config);
// The upper-case names of every NAME.ERR of the folder, the empty ones
// too: one listing for a run over many stages. The folder is held locked
// for the whole command, so no run of the toolset adds or removes one
// meanwhile.
std::set<std::string> ErrorFileNames(Dos& dos);

enum class Freshness { UpToDate, Missing, Older, LeftErrors };
// A stage that left NAME.ERR behind is never up to date, so its errors show
// again on every build. An output older than its sources is up to date when
// compiling them again gives the same bytes (a copied game keeps no times).
Freshness FreshnessOf(Dos& dos, const GameOutput& output);

}  // namespace vex::cli
