#pragma once
// File modes the DOS world never had: a launcher script written into a game
// directory must be executable to be started from a file manager.

#include <filesystem>

namespace vex {

// Lets everyone who may read the regular file at `path` also run it. A link
// or anything but a regular file in its place is refused (kLinkRefused,
// kSpecialFile), never followed. Returns a DosError code.
[[nodiscard]] int MakeExecutable(const std::filesystem::path& path);

}  // namespace vex
