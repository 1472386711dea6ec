#pragma once
// The whole run of vex: the command line in, findings on stdout, the exit
// code out.

#include <string>
#include <vector>

#include "platform/base/files.h"

namespace vex::cli {

int RunCli(const std::vector<std::string>& args);
// The same with the file layer's test switch set (a full disk at the Nth
// write), for tests that run vex in their own process.
int RunCli(const std::vector<std::string>& args, const FileFaults& faults);

struct CliState;
// Runs one command on the state; whatever it throws becomes a finding that
// says so (and kExitFindings), never an abort.
int RunCatching(CliState& s, int (*command)(CliState&));

}  // namespace vex::cli
