/*
 * Entry point of the converter: RunProgram gets RunConverter as its body, and its result is the
 * exit code.
 */
#include "converter/conv_state.h"
#include "platform/base/memory_reuse.h"
#include "platform/hosts/run_program.h"

int main(int argc, char** argv) {
  vex::KeepFreedMemoryForReuse();
  return vex::RunProgram(argc, argv, "vex-conv", [](vex::Platform& p, const std::string&) {
    return vex::converter::RunConverter(p);
  });
}
