#pragma once
// A program started with a path (a desktop entry's file or folder, or
// "vex-map ../game/DEMO.CFG") opens in that file's folder: every program
// works on the files of the current folder, so the path becomes a folder to
// change to and, where the program takes one, a name in it.

#include <filesystem>
#include <string>
#include <string_view>

namespace vex {

// Words without a "/" keep their old meaning (base names, "DEMO STAGE1").
bool IsPathArgument(std::string_view word);

struct StartPlace {
  std::filesystem::path folder;
  std::string argument;  // what the program gets in place of the path
  std::string error;     // empty when the path was usable
  bool ok() const { return error.empty(); }
};

// A folder opens with no argument; a file opens its folder, and the map
// editor gets the config it belongs to: NAME.CFG itself, or for a stage's
// NAME.MAP, NAME.POS or NAME.TXT the folder's only config and the stage.
StartPlace ResolveStartPlace(std::string_view program, const std::filesystem::path& path);

}  // namespace vex
