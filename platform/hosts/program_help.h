#pragma once
// What the three interactive programs print for --help and --version, on the
// terminal and before any window opens.

#include <string>
#include <string_view>

#include "platform/base/files.h"

namespace vex {

std::string VersionLine(std::string_view program);
// Usage, options, the headless options, and where the program's help file
// and the toolset's data are found from the folder dos works on.
std::string HelpText(std::string_view program, const Dos& dos);

}  // namespace vex
