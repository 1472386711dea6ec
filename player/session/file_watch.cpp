/*
 * Tells which files of a folder differ between two listings, the one kept in seen_ and one taken
 * at the call. Each call makes its own listing the new baseline, so a change is reported once.
 */
#include "player/session/file_watch.h"

#include <cctype>
#include <system_error>

namespace vex::player {

FileWatch::Files FileWatch::Snapshot(const Dos& dos) {
  Files files;
  for (const DirEntry& e : dos.Find("*.*", 0)) {
    std::string name = e.name;
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    std::error_code ec;
    // With an error code the call does not throw; an unreadable time comes back as the smallest
    // file time.
    Stamp stamp{e.size, std::filesystem::last_write_time(dos.GameDir() / e.name, ec)};
    files[name] = stamp;
  }
  return files;
}

std::vector<std::string> FileWatch::Changed(const Dos& dos) {
  Files now = Snapshot(dos);
  std::vector<std::string> changed;
  for (const auto& [name, stamp] : now) {
    const auto it = seen_.find(name);
    if (it == seen_.end() || !(it->second == stamp)) changed.push_back(name);
  }
  for (const auto& [name, stamp] : seen_)
    if (!now.count(name)) changed.push_back(name);
  seen_ = std::move(now);
  return changed;
}

}  // namespace vex::player
