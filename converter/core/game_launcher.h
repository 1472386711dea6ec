#pragma once
// The launchers a game directory gets beside NAME.bat, so that the game
// starts on a machine of today: NAME.sh, a shell script that runs vex-play
// (the one in the game directory, else the one on PATH) on NAME.CFG beside
// it, wherever the directory has been moved; and NAME.desktop, a desktop
// entry that runs NAME.sh where the directory was built. NAME.bat stays the
// one line the DOS player is started with.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

// NAME is the config's base name, upper-cased as the game directory is: an
// 8.3 name, which may hold $ ` ' ! & and Johab bytes, so every text made
// from it quotes it for the reader it is meant for.
std::string LauncherScriptName(std::string_view base);  // NAME.sh
std::string DesktopEntryName(std::string_view base);    // NAME.desktop

std::vector<uint8_t> LauncherScript(std::string_view base);
// title: the game's title from the config (Johab, as stored): the entry's
// name, or NAME when the title is empty. game_dir: the game directory's
// absolute path, which the entry's Exec line names (desktop entries know no
// relative paths). nullopt when that path cannot be written in a desktop
// entry (not UTF-8, or a control character in it): no entry is made then.
std::optional<std::vector<uint8_t>> DesktopEntry(std::string_view base, std::string_view title,
                                                 const std::filesystem::path& game_dir);

}  // namespace vex
