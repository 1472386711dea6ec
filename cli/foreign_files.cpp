/*
 * Reads and writes the files a user names by path, which may lie inside the game folder or
 * elsewhere. A plain name found in the folder is read through the folder's own file layer; other
 * paths are checked for links and then go to the host's file functions. Failures become findings
 * under the name as typed, and the callers get only true or false. The small helpers at the end
 * serve the messages and extension tests of the subcommands.
 */
#include "cli/foreign_files.h"

#include <cstdio>

#include <algorithm>

#include "cli/game_folder.h"
#include "platform/base/host_files.h"
#include "platform/base/text.h"

namespace vex::cli {

namespace fs = std::filesystem;

fs::path ForeignPath(const CliState& s, const std::string& typed) {
  fs::path p(typed);
  return p.is_absolute() ? p : s.dos.GameDir() / p;
}

namespace {

// What is read may be found in any letter case, as the folder's own files.
std::optional<std::string> FolderName(const CliState& s, const std::string& typed) {
  std::error_code ec;
  if (!IsPlainFileName(typed)) return std::nullopt;
  auto found = s.dos.Resolve(typed);
  // symlink_status looks at the link itself, so a link with no target still counts as present and
  // is left to the folder's file layer to judge.
  if (!found || !fs::exists(fs::symlink_status(*found, ec))) return std::nullopt;
  return typed;
}

// Compares whole path components, so /game/ab is not within /game, while /game itself is. Both
// paths should be normalised first, as a ".." is compared like any other name.
bool Within(const fs::path& root, const fs::path& path) {
  auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return r == root.end();
}

// A relative path stays the game folder's business: no folder on its way
// below the game folder may be a link (it could lead anywhere), and a file
// read there may not be a link that brings one in from outside.
int CheckFolderPath(const CliState& s, const std::string& typed, bool reading) {
  if (fs::path(typed).is_absolute()) return dos_error::kNone;
  const fs::path root = s.dos.GameDir().lexically_normal();
  // Works on the text of the path alone, so art/../../x.png is known to lead out before the disk
  // is asked.
  const fs::path path = ForeignPath(s, typed).lexically_normal();
  if (!Within(root, path)) return dos_error::kNone;  // typed to lead out: the user's own choice
  fs::path at = root;
  std::error_code ec;
  auto rest = std::mismatch(root.begin(), root.end(), path.begin(), path.end()).second;
  // Stops before the last component: for a/b/c.png it tests a and a/b. The file itself is handled
  // below, where a link may be allowed.
  for (auto it = rest; it != path.end() && std::next(it) != path.end(); ++it) {
    at /= *it;
    if (fs::is_symlink(fs::symlink_status(at, ec))) return dos_error::kLinkRefused;
  }
  if (reading && fs::is_symlink(fs::symlink_status(path, ec))) {
    // The root is resolved too, since it may itself be reached through a link; comparing a
    // resolved file with an unresolved root would refuse files that are inside.
    fs::path real = fs::weakly_canonical(path, ec), real_root = fs::weakly_canonical(root, ec);
    if (ec || !Within(real_root, real)) return dos_error::kLinkRefused;
  }
  return dos_error::kNone;
}

std::string FailureWords(const CliState& s, const std::string& typed, int error) {
  if (error == dos_error::kSpecialFile || error == dos_error::kIsDirectory)
    return NotAFileWords(ForeignPath(s, typed));
  return DosErrorWords(error);
}

}  // namespace

// On failure the reason is in the report and `bytes` is left as it was, so callers just return.
bool ReadForeign(CliState& s, const std::string& typed, std::vector<uint8_t>& bytes) {
  Result<std::vector<uint8_t>> read;
  if (auto name = FolderName(s, typed))
    read = s.dos.ReadAll(*name);
  else if (int e = CheckFolderPath(s, typed, true))
    read.error = e;
  else
    read = ReadHostPath(ForeignPath(s, typed));
  if (!read.ok()) {
    std::string words = FailureWords(s, typed, read.error);
    if (read.error == dos_error::kTooLarge) words = "larger than 16 MB";
    if (read.error == dos_error::kDeviceIo || read.error == dos_error::kPermissionDenied)
      words = "could not be read: " + words;
    s.report.FileFailure(typed, words);
    return false;
  }
  bytes = std::move(read.value);
  return true;
}

// Goes through all the paths before the first write, so a refused link in the third file also
// keeps the first two from being written.
bool WriteForeignSet(CliState& s, const std::vector<ForeignFile>& files) {
  std::vector<HostFile> host;
  for (const ForeignFile& f : files) {
    if (int e = CheckFolderPath(s, f.typed, false)) {
      s.report.FileFailure(f.typed, "could not be written: " + DosErrorWords(e));
      return false;
    }
    host.push_back({ForeignPath(s, f.typed), f.bytes});
  }
  HostWrite written = WriteHostFiles(host, s.dos.faults);
  if (!written.ok()) {
    // The index fits `files` because `host` was filled from it one for one in the same order.
    const std::string& typed = files[written.file].typed;
    std::string words = "could not be written: " + FailureWords(s, typed, written.error);
    // With several files the user has to know what state the disk is in, so the message says
    // whether earlier ones are already in place.
    if (files.size() > 1)
      words += written.some_moved ? "; the files before it were written"
                                  : "; none of the " + std::to_string(files.size()) + " files was written";
    s.report.FileFailure(typed, words);
    return false;
  }
  return true;
}

std::string WithExtension(const std::string& typed, const std::string& extension) {
  fs::path p(typed);
  p.replace_extension(extension);
  return p.string();
}

// Gives the extension without its dot: a/b.png gives PNG. A name without one gives an empty
// string, and so does .png, which counts as a bare name.
std::string UpperExtension(const std::string& typed) {
  std::string ext = fs::path(typed).extension().string();
  return ext.empty() ? "" : UpperAscii(ext.substr(1));
}

// Adds a plain "s" for anything but 1, so 0 gives "0 lines"; `thing` must be a noun that takes it.
std::string Count(int n, const std::string& thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

void Wrote(const CliState& s, const std::string& files, const std::string& what) {
  if (s.options.quiet || s.options.json) return;
  const std::string line = "wrote " + files + " (" + what + ")\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
}

}  // namespace vex::cli
