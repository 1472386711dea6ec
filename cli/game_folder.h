#pragma once
// The game folder as the subcommands see it: names typed on the command
// line, file probes that change nothing, modification times, the config
// and the reasons of the file layer's error codes in words.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "converter/core/config_file.h"
#include "platform/base/files.h"

namespace vex::cli {

// The toolset's data folders, searched for fonts as the programs do.
void AddDataDirs(Dos& dos);

// A base name typed on the command line ("stage1", "STAGE1.TXT"): cut
// before its first ".", upper-cased; nullopt when it is no plain name.
std::optional<std::string> BaseNameOf(std::string_view typed);

// Is there a non-empty regular file of that name? Unlike Dos::Exists an
// empty file is left where it is: checking writes nothing.
bool HasFile(const Dos& dos, std::string_view name);
std::optional<std::filesystem::file_time_type> ModTime(const Dos& dos, std::string_view name);

// The reason of a file-layer error code, in words.
std::string DosErrorWords(int code);
// What stands at a host path where a file was wanted, in words ("a named
// pipe (FIFO), not a file"); "no such file" when nothing or an empty file.
std::string NotAFileWords(const std::filesystem::path& path);
// The same for a name of the game folder that HasFile does not find.
std::string MissingFileWords(const Dos& dos, std::string_view name);

// The config of the folder: the one named, or the only NAME.CFG there.
struct ConfigChoice {
  std::string base;   // upper-cased
  std::string error;  // a usage error when it cannot be told
};
ConfigChoice ChooseConfig(const Dos& dos, const std::vector<std::string>& operands);

// Reads NAME.CFG without writing it back; a file without the signature is
// refused instead of read as a config (error text in `error`).
struct ConfigRead {
  GameConfig config;
  std::string error;
};
ConfigRead ReadGameConfig(Dos& dos, std::string_view base);

}  // namespace vex::cli
