#pragma once
// The command line of vex: global options (-C DIR, --json, --help,
// --version) anywhere, then a subcommand with its operands and its own
// options (compile --all, build --no-convert, export -o FILE ...).

#include <string>
#include <vector>

namespace vex::cli {

struct Options {
  std::string command;  // empty when none was given
  std::vector<std::string> operands;
  std::string directory;  // -C
  bool json = false;
  bool quiet = false;  // --quiet: nothing said of the files written
  bool help = false;
  bool version = false;
  bool all = false;         // compile --all
  bool no_convert = false;  // build --no-convert
  bool no_play = false;     // lint --no-play: no exploration under the player's rules
  bool force = false;       // build --force: the game directory even when the game has errors
  bool web = false;         // build --web [OUT.html]: the game as one web page
  std::string web_output;   // OUT.html ("" for NAME.html in the game directory)
  std::string output;       // export, text: -o FILE
  std::string palette;      // export, import: --palette FILE.pal
  bool remap = false;       // import --remap
  bool marks = false;       // export --marks
  bool to_utf8 = false, to_johab = false;  // text
  std::string error;        // a usage error, in words
};

Options ParseOptions(const std::vector<std::string>& args);

// The subcommands, in the order the help lists them.
const std::vector<std::string>& CommandNames();

}  // namespace vex::cli
