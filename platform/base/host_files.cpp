/*
 * Reads and writes whole files by host path, handing host failures back as dos_error codes. A read
 * opens first and checks the kind on the open descriptor, so what was checked is what gets read. A
 * write runs in two passes over the set, temporaries first and renames second, with one cleanup
 * step that both passes share.
 */
#include "platform/base/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/base/files_internal.h"

namespace vex {
namespace fs = std::filesystem;
using files_detail::ErrnoToDos;

namespace {

// The same count as the file layer's own writes.
int WriteFault(FileFaults& faults) {
  // With fail_write_at at 3, the calls leave 2, 1, then 0, and the third fails; at 0 the countdown
  // is off.
  ++faults.writes_seen;
  if (faults.fail_write_at > 0 && --faults.fail_write_at == 0) return faults.write_error;
  return dos_error::kNone;
}

int ReadToEnd(int fd, std::vector<uint8_t>& out, size_t max_bytes) {
  constexpr size_t kStep = 64 * 1024;
  size_t done = 0;
  for (;;) {
    // One byte beyond the limit is asked for, so an oversized file shows itself: with a limit of 8
    // the buffer is 9 bytes, and a ninth byte read means too large.
    if (out.size() - done < kStep) out.resize(std::min(done + kStep, max_bytes + 1));
    if (done == out.size()) return dos_error::kTooLarge;
    ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrnoToDos(errno);
    if (n == 0) break;
    done += size_t(n);
    if (done > max_bytes) return dos_error::kTooLarge;
  }
  out.resize(done);
  return dos_error::kNone;
}

}  // namespace

Result<std::vector<uint8_t>> ReadHostPath(const fs::path& path, size_t max_bytes) {
  Result<std::vector<uint8_t>> out;
  // Without O_NONBLOCK, opening a FIFO that has no writer would wait here, before KindError could
  // refuse it.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    out.error = errno == ENOENT && !fs::is_directory(path.parent_path().empty() ? "." : path.parent_path())
                    ? dos_error::kPathNotFound
                    : ErrnoToDos(errno);
    return out;
  }
  struct stat st;
  out.error = ::fstat(fd, &st) != 0 ? ErrnoToDos(errno) : files_detail::KindError(st.st_mode);
  // Only an early refusal; ReadToEnd applies the limit again to the bytes that really arrive.
  if (out.ok() && uint64_t(st.st_size) > max_bytes) out.error = dos_error::kTooLarge;
  if (out.ok()) {
    out.value.reserve(size_t(st.st_size));
    out.error = ReadToEnd(fd, out.value, max_bytes);
  }
  ::close(fd);
  if (!out.ok()) out.value.clear();
  return out;
}

HostWrite WriteHostFiles(const std::vector<HostFile>& files, FileFaults& faults) {
  std::vector<fs::path> temps;
  // Temporaries before first_temp have already been renamed, so only the rest are unlinked.
  auto fail = [&](int error, size_t file, size_t first_temp) {
    for (size_t k = first_temp; k < temps.size(); ++k) ::unlink(temps[k].c_str());
    return HostWrite{error, file};
  };
  for (size_t k = 0; k < files.size(); ++k) {
    if (int e = files_detail::CheckWriteTarget(files[k].path)) return fail(e, k, 0);
    if (int e = WriteFault(faults)) return fail(e, k, 0);
    auto temp = files_detail::WriteTemp(files[k].path, files[k].bytes.data(), files[k].bytes.size(), false);
    if (!temp.ok()) return fail(temp.error, k, 0);
    temps.push_back(temp.value);
  }
  for (size_t k = 0; k < files.size(); ++k)
    if (::rename(temps[k].c_str(), files[k].path.c_str()) != 0) {
      HostWrite out = fail(ErrnoToDos(errno), k, k);
      out.some_moved = k > 0;
      return out;
    }
  return {};
}

}  // namespace vex
