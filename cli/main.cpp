// vex: the toolchain from the command line.

#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "platform/base/memory_reuse.h"

int main(int argc, char** argv) {
  vex::KeepFreedMemoryForReuse();
  std::vector<std::string> args(argv + 1, argv + argc);
  return vex::cli::RunCli(args);
}
