#pragma once
// Host-side pieces of the file layer shared by its source files; not for
// the programs.

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/files.h"

namespace vex::files_detail {

int ErrnoToDos(int e);
// The error for a file of this kind where a regular file was wanted; 0 for
// a regular file.
int KindError(mode_t mode);
// The entry of `dir` named `name` in any case (exact spelling first).
std::optional<std::string> FindEntry(const std::filesystem::path& dir, std::string_view name);

// What may be written over: nothing, a regular file we may write, or a link
// (replaced, never followed).
int CheckWriteTarget(const std::filesystem::path& target);
// Writes the bytes into a new temporary file beside the target (flushed to
// the disk when `durable`), named so that a later start can tell its owner.
Result<std::filesystem::path> WriteTemp(const std::filesystem::path& target, const uint8_t* data,
                                        size_t length, bool durable);
// A name the toolset gives a file of a folder itself: an 8.3 name, or a
// plain name of the game directory's launchers (NAME.sh, NAME.desktop): no
// folder part, no leading dot, no blank or control byte, at most 64 bytes.
bool IsPlainEntryName(std::string_view name);
// ".TARGET.vex.PID.N.tmp"
std::string TempName(std::string_view target_name, int pid, unsigned serial);
unsigned NextSerial();
// A serial number no one can guess, for a name someone else took first.
unsigned UnguessableSerial();
// A temporary's name for `target` that no entry of `dir` has (something
// planted at one is left alone), or nullopt after many tries.
std::optional<std::string> UnusedTempName(const std::filesystem::path& dir, std::string_view target);
// The parts of a temporary file name of exactly the form TempName writes
// (an 8.3 target, no folder part, numbers as written), or nullopt.
struct TempParts {
  std::string target;
  int pid = 0;
  unsigned serial = 0;
};
std::optional<TempParts> ParseTempName(std::string_view name);
// The owner's process number of a temporary file name, or nullopt when the
// name is not one of ours.
std::optional<int> TempOwner(std::string_view name);

}  // namespace vex::files_detail
