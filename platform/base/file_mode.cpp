#include "platform/base/file_mode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/files.h"

namespace vex {

int MakeExecutable(const std::filesystem::path& path) {
  // O_NOFOLLOW: the mode is changed on the file itself, never on what a
  // link put in its place points to; O_NONBLOCK: a FIFO is not waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP) return dos_error::kLinkRefused;
    if (errno == ENOENT) return dos_error::kFileNotFound;
    return dos_error::kPermissionDenied;
  }
  struct stat st;
  int result = dos_error::kNone;
  if (::fstat(fd, &st) != 0) result = dos_error::kDeviceIo;
  else if (!S_ISREG(st.st_mode)) result = dos_error::kSpecialFile;
  else {
    const mode_t mode = st.st_mode & 07777;
    const mode_t readers = mode & (S_IRUSR | S_IRGRP | S_IROTH);
    if (::fchmod(fd, mode | (readers >> 2)) != 0) result = dos_error::kPermissionDenied;
  }
  ::close(fd);
  return result;
}

}  // namespace vex
