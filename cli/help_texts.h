#pragma once
// The usage texts of vex and of each subcommand, and the version line.

#include <string>
#include <string_view>

namespace vex::cli {

std::string_view VersionText();
// The whole program's help.
std::string_view MainHelp();
// One subcommand's help; empty for an unknown name.
std::string_view CommandHelp(std::string_view command);
// Its first line: "usage: vex ...".
std::string CommandUsage(std::string_view command);

}  // namespace vex::cli
