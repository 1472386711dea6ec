#pragma once
// Where vex-play keeps a saved game, and how it writes one: in the user's
// data folder (platform/base/data_dirs.h), never in the game folder, one
// file per game folder and config, written beside itself and moved into
// place so that a failed save leaves the last one whole.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vex::player {

// <user data>/saves/NAME-HASH.SAV: NAME the config's base name, HASH 16 hex
// digits of the game folder's absolute path (two copies of a game keep
// their own saves). Empty when there is no user data folder.
std::filesystem::path SaveFilePath(const std::filesystem::path& user_dir, const std::filesystem::path& game_folder,
                                   std::string_view config_base);

// Empty, or in words why the save could not be written.
std::string WriteSaveFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
// Empty, or in words why it could not be read ("no saved game" for none).
std::string ReadSaveFile(const std::filesystem::path& file, std::vector<uint8_t>& bytes);

}  // namespace vex::player
