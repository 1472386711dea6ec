#include "platform/run_program.h"

int main(int argc, char** argv) {
  return vex::RunProgram(argc, argv, "vex-map", [](vex::Platform& p, const std::string&) {
    p.console.Print("vex-map");
    return 0;
  });
}
