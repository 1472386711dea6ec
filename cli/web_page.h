#pragma once
// vex build --web: the page maker of converter/core/web_page.h, its
// outcome told as the run's findings.

#include <string>

namespace vex {
struct GameConfig;
}
namespace vex::cli {
struct CliState;
// Writes the page of the game directory `base` just built: OUT.html when
// --web named one, else BASE.html inside it. Its failures are the run's
// findings (a missing web player is an I/O failure: exit 3).
void WriteWebPage(CliState& s, const std::string& base, const GameConfig& config);
}  // namespace vex::cli
