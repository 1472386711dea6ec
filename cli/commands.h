#pragma once
// The subcommands. Each reports into the state's report and returns 0, or
// kExitUsage after printing a usage error itself.

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_state.h"
#include "cli/options.h"

namespace vex::cli {

int RunCheck(CliState& s);
int RunCompile(CliState& s);
int RunMessage(CliState& s);
int RunQuiz(CliState& s);
int RunBuild(CliState& s);
int RunLint(CliState& s);
int RunShow(CliState& s);
int RunExport(CliState& s);
int RunImport(CliState& s);
int RunText(CliState& s);
// vex play: replaces this process with vex-play on the folder; returns only
// when it cannot (an exit code, the reason printed).
int RunPlay(const Options& options, const std::filesystem::path& folder);

// Prints "vex: MESSAGE" and the subcommand's usage line on stderr.
int UsageError(const CliState& s, const std::string& message);
// The operands as base names; false (after a usage error) when one is not.
bool OperandBaseNames(const CliState& s, std::vector<std::string>& names);

}  // namespace vex::cli
