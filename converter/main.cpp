#include "platform/run_program.h"

int main(int argc, char** argv) {
  return vex::RunProgram(argc, argv, "vex-conv", [](vex::Platform& p, const std::string&) {
    p.console.Print("vex-conv");
    return 0;
  });
}
