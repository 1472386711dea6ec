#pragma once
// The command line of vex: global options (-C DIR, --json, --help,
// --version) anywhere, then a subcommand with its operands and its own
// options (compile --all, build --no-convert).

#include <string>
#include <vector>

namespace vex::cli {

struct Options {
  std::string command;  // empty when none was given
  std::vector<std::string> operands;
  std::string directory;  // -C
  bool json = false;
  bool help = false;
  bool version = false;
  bool all = false;         // compile --all
  bool no_convert = false;  // build --no-convert
  std::string error;        // a usage error, in words
};

Options ParseOptions(const std::vector<std::string>& args);

// The subcommands, in the order the help lists them.
const std::vector<std::string>& CommandNames();

}  // namespace vex::cli
