#pragma once
// Where every program finds the toolset's own files (fonts, help files, the
// default icon sheet) after the game folder: <exe>/../share/vex-tools beside
// the installed binary, the source tree's data/ when the binary lives in the
// build tree it was built in, then the install prefix the build was
// configured for. An installed copy never reads the source tree, so it works
// the same once the build folder is gone.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/files.h"

namespace vex {

struct DataDirPlaces {
  std::filesystem::path exe;           // the running binary, links resolved; empty when unknown
  std::filesystem::path build_dir;     // the build tree the binary was made in
  std::filesystem::path source_data;   // that tree's source data/ folder
  std::filesystem::path install_data;  // <configured prefix>/share/vex-tools
};

// The places of this binary, as built.
DataDirPlaces ThisBuildsDataPlaces();
// The data folders in search order, without repeats.
std::vector<std::filesystem::path> ToolsetDataDirs(const DataDirPlaces& places);
void AddToolsetDataDirs(Dos& dos);

// The files without which no program can start.
inline constexpr const char* kEssentialDataFiles[] = {"han.fnt", "eng.fnt"};
// The folder the essential files come from, or nullopt when one of them is
// in no folder the Dos searches.
std::optional<std::filesystem::path> FindDataFolder(const Dos& dos);
// Says which file is missing and every folder that was searched for it.
std::string MissingDataMessage(const Dos& dos);

// The user's own folder for what the toolset keeps for them (saved games):
// $XDG_DATA_HOME/vex-tools, else ~/.local/share/vex-tools; never a game
// folder. Empty when neither variable gives an absolute path.
std::filesystem::path UserDataDir();
std::filesystem::path UserDataDir(const char* xdg_data_home, const char* home);

}  // namespace vex
