/*
 * Names, writes and reads saved games. A save is written to a temporary and then renamed over the
 * last one; reading accepts only a regular file of limited size. Failures come back as words, and
 * an empty string means success.
 */
#include "player/session/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cctype>
#include <cstring>

#include "platform/base/files.h"

namespace vex::player {

namespace fs = std::filesystem;

namespace {

// 1048576 bytes; a file of exactly this size is still accepted, one byte more is refused before
// memory is set aside for it.
constexpr size_t kLargestSave = size_t(1) << 20;

// 64-bit FNV-1a. The result is part of the file name, so a change here would leave existing saves
// unfound.
uint64_t Fnv1a(std::string_view bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

// Call this straight after the failed call: closing or unlinking first could overwrite errno.
std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

fs::path SaveFilePath(const fs::path& user_dir, const fs::path& game_folder, std::string_view config_base) {
  if (user_dir.empty()) return {};
  std::error_code ec;
  // Resolving links and dots gives one folder reached by different paths the same hash; the folder
  // need not exist.
  fs::path folder = fs::weakly_canonical(fs::absolute(game_folder, ec), ec);
  if (ec) folder = game_folder;
  folder = folder.lexically_normal();
  if (!folder.has_filename() && folder.has_parent_path()) folder = folder.parent_path();  // "/games/one/"
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(folder.string())));
  std::string name;
  // Separators and dots become underscores, so the name stays a single path part: "../../x" gives
  // "______x".
  for (char c : config_base) name += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
  if (name.empty()) name = "GAME";
  return user_dir / "saves" / (name + "-" + hash + ".SAV");
}

std::string WriteSaveFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) return "cannot make the folder " + file.parent_path().string() + ": " + ec.message();
  // The temporary sits in the save's own folder, because a rename replaces a file in one step only
  // within one file system.
  std::string temp = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return Errno("cannot write in " + file.parent_path().string());
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take fewer bytes than offered; done keeps the place and the loop offers the
    // rest.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string why = Errno("cannot write " + file.string());
      ::close(fd);
      ::unlink(temp.c_str());
      return why;
    }
    done += size_t(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const std::string why = Errno("cannot write " + file.string());
    ::unlink(temp.c_str());
    return why;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const std::string why = Errno("cannot write " + file.string());
    ::unlink(temp.c_str());
    return why;
  }
  return {};
}

std::string ReadSaveFile(const fs::path& file, std::vector<uint8_t>& bytes) {
  bytes.clear();
  // Without O_NONBLOCK, opening a FIFO that has no writer would hang; O_NOFOLLOW refuses a
  // symbolic link as the file itself.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? "no saved game" : Errno("cannot read " + file.string());
  struct stat st {};
  // Asked of the open descriptor, so the file tested is the very one read below.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || size_t(st.st_size) > kLargestSave) {
    ::close(fd);
    return file.string() + " is not a saved game";
  }
  bytes.resize(size_t(st.st_size));
  int error = dos_error::kNone;
  const size_t done = ReadFully(fd, bytes.data(), bytes.size(), error);
  ::close(fd);
  // A file that came up short is treated as unreadable, and no partial bytes reach the caller.
  if (done != bytes.size()) {
    bytes.clear();
    return "cannot read " + file.string();
  }
  return {};
}

}  // namespace vex::player
