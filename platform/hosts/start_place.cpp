/*
 * Turns a path into a folder to open and, for some programs, a name to pass on. ResolveStartPlace
 * settles failures and folders first, then picks the argument by program name and upper-cased
 * extension; a file that matches no case still opens its folder, with an empty argument.
 */
#include "platform/hosts/start_place.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "platform/base/text.h"

namespace vex {

namespace fs = std::filesystem;

namespace {

std::string Upper(std::string s) {
  // The lambda takes unsigned char because toupper is undefined for negative char values, which
  // bytes above 127 can be.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return s;
}

std::vector<std::string> ConfigBaseNames(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code passed, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const fs::path name = entry.path().filename();
    if (Upper(name.extension().string()) == ".CFG") names.push_back(name.stem().string());
  }
  return names;
}

std::string MapEditorArgument(const fs::path& folder, const fs::path& file) {
  const std::string ext = Upper(file.extension().string());
  const std::string base = file.stem().string();
  if (ext == ".CFG") return base;
  if (ext != ".MAP" && ext != ".POS" && ext != ".TXT") return {};
  // With several configs the editor asks which one; the stage waits for F3.
  const auto configs = ConfigBaseNames(folder);
  // With DEMO.CFG alone beside STAGE1.MAP this gives "DEMO STAGE1"; with no config, or two, it
  // gives an empty string.
  return configs.size() == 1 ? configs.front() + " " + base : std::string();
}

}  // namespace

bool IsPathArgument(std::string_view word) { return word.find('/') != std::string_view::npos; }

StartPlace ResolveStartPlace(std::string_view program, const fs::path& path) {
  StartPlace place;
  std::error_code ec;
  const fs::path full = fs::absolute(path, ec);
  const auto status = fs::status(full, ec);
  // A status error, such as a denied folder, gets the same message as a missing path.
  if (ec || !fs::exists(status)) {
    place.error = "no such file or folder: " + path.string();
    return place;
  }
  if (fs::is_directory(status)) {
    place.folder = full;
    return place;
  }
  place.folder = full.parent_path();
  if (program == "vex-map") place.argument = MapEditorArgument(place.folder, full.filename());
  // The player plays the config it was given.
  if (program == "vex-play" && UpperAscii(full.extension().string()) == ".CFG")
    place.argument = UpperAscii(full.stem().string());
  // The icon editor opens the sheet it was given.
  if (program == "vex-icon" && UpperAscii(full.extension().string()) == ".ICN")
    place.argument = UpperAscii(full.stem().string());
  return place;
}

}  // namespace vex
