// vex lint: the whole game checked, nothing written.

#include "cli/commands.h"
#include "cli/game_folder.h"
#include "cli/lint.h"

namespace vex::cli {

// Runs the passes in a fixed order over one configuration: each listed stage, the folder, then the
// play pass unless no_play is set.
int RunLint(CliState& s) {
  ConfigChoice choice = ChooseConfig(s.dos, s.options.operands);
  if (!choice.error.empty()) return UsageError(s, choice.error);
  ConfigRead read = ReadGameConfig(s.dos, choice.base);
  // Without a configuration there is no stage list to walk, so the run ends here with this one
  // failure.
  if (!read.error.empty()) {
    s.report.FileFailure(choice.base + ".CFG", read.error);
    return 0;
  }
  const auto& stages = read.config.lists[kStageMapList];
  for (size_t k = 0; k < stages.size(); ++k) {
    s.progress.Step(int(k) + 1, int(stages.size()), stages[k]);
    // A bad name in the list becomes a finding and the loop goes on, so one wrong entry does not
    // hide the faults of later stages.
    if (auto base = BaseNameOf(stages[k]))
      LintStage(s, *base);
    else
      s.report.Add(FileFinding(choice.base + ".CFG", Severity::Error, kMissingFile,
                               "the stage list names " + stages[k] + ", which is no plain file name"));
  }
  s.progress.Done();
  LintFolder(s, read.config);
  if (!s.options.no_play) LintPlay(s, read.config, choice.base);
  // Has to stay last: findings added after it would not be seen by the silences.
  ApplySilences(s, read.config);
  return 0;
}

}  // namespace vex::cli
