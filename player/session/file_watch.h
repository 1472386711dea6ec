#pragma once
// The files of a game folder as they stood when last looked at (name,
// size, modification time), so that a session can tell which changed on
// disk since. Looked at once per step: the same inputs give the same
// reloads in a window and under a key script, and a folder of a game's
// few dozen files is listed in microseconds.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/base/files.h"

namespace vex::player {

class FileWatch {
 public:
  // Takes the folder's files as they are now.
  explicit FileWatch(const Dos& dos) { seen_ = Snapshot(dos); }
  // The names (upper-cased) written, made or removed since the last look.
  std::vector<std::string> Changed(const Dos& dos);

 private:
  struct Stamp {
    int64_t size = 0;
    std::filesystem::file_time_type time{};
    bool operator==(const Stamp&) const = default;
  };
  using Files = std::map<std::string, Stamp>;
  static Files Snapshot(const Dos& dos);
  Files seen_;
};

}  // namespace vex::player
