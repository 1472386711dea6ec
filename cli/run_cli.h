#pragma once
// The whole run of vex: the command line in, findings on stdout, the exit
// code out.

#include <string>
#include <vector>

namespace vex::cli {

int RunCli(const std::vector<std::string>& args);

}  // namespace vex::cli
