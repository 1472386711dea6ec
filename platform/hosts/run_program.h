#pragma once
// Common start of every program: picks the host from the command line
// (--headless [--keys FILE] [--screenshot FILE.png] | [--scale N]), answers
// --help and --version on the terminal, moves into the folder of a path
// argument, refuses to start without the toolset's data, builds the Platform
// with the game directory and the data folders, runs the program body and
// turns a HostExit into the process exit code.

#include <functional>
#include <string>
#include <string_view>

#include "platform/screen/platform.h"

namespace vex {

// argument: the text after the program name (host options removed),
// upper-cased with leading and trailing blanks removed.
using ProgramBody = std::function<int(Platform& platform, const std::string& argument)>;

int RunProgram(int argc, char** argv, std::string_view program_name, const ProgramBody& body);

}  // namespace vex
