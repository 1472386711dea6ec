#pragma once
// Files named by a host path the user typed: other programs' files, beside
// or outside the game folder (vex export, import and text). They keep the
// game folder's guarantees: a read takes only a regular file, never waits
// on a FIFO, and reports a failed read as an error; a write goes into a
// new temporary beside its target, created exclusively and never through
// a link, and is moved into place, so the old file stays whole on error.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/base/files.h"

namespace vex {

// The whole file, at most max_bytes (else kTooLarge). The length the host
// states is not trusted: a file of the kernel's that says 0 bytes is read
// to its end, and one that fails on reading is an error, not an empty file.
[[nodiscard]] Result<std::vector<uint8_t>> ReadHostPath(const std::filesystem::path& path,
                                                        size_t max_bytes = kReadLimitBytes);

struct HostFile {
  std::filesystem::path path;
  std::vector<uint8_t> bytes;
};

// The files as one set: every temporary is written before the first is
// moved into place, so an error while writing (a full disk, a FIFO or a
// folder where a file goes) changes none of the targets. `faults` is the
// game folder's test switch: each file is one write operation.
struct HostWrite {
  int error = dos_error::kNone;
  size_t file = 0;        // which file failed
  bool some_moved = false;  // files before it were moved into place already (a rename failed)
  bool ok() const { return error == dos_error::kNone; }
};
[[nodiscard]] HostWrite WriteHostFiles(const std::vector<HostFile>& files, FileFaults& faults);

}  // namespace vex
