#pragma once
// Files of a game named by a path (`vex show ~/game/FIELD.ICN`), as the
// editors take them from a file manager: the path's folder becomes the game
// folder and the operand its plain name.

#include <string>

#include "cli/options.h"

namespace vex::cli {

// Moves the folder of the first operand that names a game file by a path
// into options.directory (unless -C gave one) and leaves the operands as
// plain names. Every path among them must lie in that one folder. An error
// in words, or "".
std::string TakePathOperands(Options& options);

}  // namespace vex::cli
