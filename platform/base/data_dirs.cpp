/*
 * Works out which folders hold the toolset's shared data and words the complaint when a file is in
 * none of them. ThisBuildsDataPlaces gathers the raw paths, ToolsetDataDirs orders them, and
 * AddToolsetDataDirs hands them to a Dos. FindDataFolder and MissingDataMessage ask that Dos, so
 * folders count only once they have been added. UserDataDir stands apart and depends only on the
 * environment.
 */
#include "platform/base/data_dirs.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#ifndef VEX_DATA_DIR
#define VEX_DATA_DIR ""
#endif
#ifndef VEX_BUILD_DIR
#define VEX_BUILD_DIR ""
#endif
#ifndef VEX_INSTALL_DATA_DIR
#define VEX_INSTALL_DATA_DIR ""
#endif

namespace vex {

namespace fs = std::filesystem;

namespace {

// Compares whole path components after resolving links, so /a/build2 is not taken to be inside
// /a/build. An error while resolving counts as outside.
bool IsWithinFolder(const fs::path& folder, const fs::path& file) {
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(folder, ec);
  if (ec || root.empty()) return false;
  const fs::path inner = fs::weakly_canonical(file, ec);
  if (ec) return false;
  auto [r, f] = std::mismatch(root.begin(), root.end(), inner.begin(), inner.end());
  // A trailing slash leaves one empty component on the folder's side.
  return r == root.end() || (std::next(r) == root.end() && r->empty());
}

}  // namespace

DataDirPlaces ThisBuildsDataPlaces() {
  DataDirPlaces places;
  std::error_code ec;
  places.exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) places.exe.clear();
  places.build_dir = VEX_BUILD_DIR;
  places.source_data = VEX_DATA_DIR;
  places.install_data = VEX_INSTALL_DATA_DIR;
  return places;
}

std::vector<fs::path> ToolsetDataDirs(const DataDirPlaces& places) {
  std::vector<fs::path> dirs;
  auto add = [&](const fs::path& dir) {
    if (!dir.empty() && std::find(dirs.begin(), dirs.end(), dir) == dirs.end()) dirs.push_back(dir);
  };
  // Two steps up from the binary: /opt/x/bin/tool gives /opt/x/share/vex-tools.
  if (!places.exe.empty())
    add((places.exe.parent_path().parent_path() / "share" / "vex-tools").lexically_normal());
  // When the binary's own path is unknown, the source data is still offered.
  const bool in_build_tree = places.exe.empty() || IsWithinFolder(places.build_dir, places.exe);
  if (in_build_tree) add(places.source_data);
  add(places.install_data);
  return dirs;
}

fs::path UserDataDir(const char* xdg_data_home, const char* home) {
  // Relative values are ignored, as the XDG base directory rules say.
  if (xdg_data_home && fs::path(xdg_data_home).is_absolute()) return fs::path(xdg_data_home) / "vex-tools";
  if (home && fs::path(home).is_absolute()) return fs::path(home) / ".local" / "share" / "vex-tools";
  return {};
}

fs::path UserDataDir() { return UserDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

void AddToolsetDataDirs(Dos& dos) {
  for (const auto& dir : ToolsetDataDirs(ThisBuildsDataPlaces())) dos.AddDataDir(dir);
}

std::optional<fs::path> FindDataFolder(const Dos& dos) {
  std::optional<fs::path> folder;
  for (const char* name : kEssentialDataFiles) {
    auto file = dos.FindDataFile(name);
    if (!file) return std::nullopt;
    // The first essential file decides the answer; the others need only be found somewhere, not in
    // the same folder.
    if (!folder) folder = file->parent_path();
  }
  return folder;
}

std::string MissingDataMessage(const Dos& dos) {
  // Names the first missing file only, and returns an empty text when none is missing.
  for (const char* name : kEssentialDataFiles) {
    if (dos.FindDataFile(name)) continue;
    std::string text = std::string("the toolset's data is missing: no ") + name + " in the game folder " +
                       dos.GameDir().string();
    for (const auto& dir : dos.DataDirs()) text += ", nor in " + dir.string();
    return text + ". Reinstall vex-tools, or put its share/vex-tools folder beside the program's bin/.";
  }
  return {};
}

}  // namespace vex
