#pragma once
// The launchers a game directory gets beside NAME.bat, so that the game
// starts on a machine of today: NAME.sh, a shell script that runs vex-play
// (the one in the game directory, else the one on PATH) on NAME.CFG, and
// NAME.desktop, a desktop entry that runs NAME.sh from wherever the
// directory has been copied. NAME.bat stays the one line the DOS player
// is started with.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

// NAME is the config's base name, upper-cased as the game directory is.
std::string LauncherScriptName(std::string_view base);  // NAME.sh
std::string DesktopEntryName(std::string_view base);    // NAME.desktop

std::vector<uint8_t> LauncherScript(std::string_view base);
// title: the game's title from the config (Johab, as stored); the entry's
// name, or NAME when the title is empty.
std::vector<uint8_t> DesktopEntry(std::string_view base, std::string_view title);

}  // namespace vex
