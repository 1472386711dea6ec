#include "platform/audio/song_stream.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define VEX_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VEX_SANITIZED 1
#endif
#ifdef VEX_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace vex {

bool WriteToParent(int fd, const void* data, size_t length) {
  const auto* p = static_cast<const uint8_t*>(data);
  while (length > 0) {
    ssize_t n = ::write(fd, p, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    length -= size_t(n);
  }
  return true;
}

namespace {

// Waits until the pipe has bytes or has closed; false on timeout.
bool WaitReadable(int fd, int timeout_ms) {
  pollfd p{fd, POLLIN, 0};
  for (;;) {
    int r = ::poll(&p, 1, timeout_ms);
    if (r < 0 && errno == EINTR) continue;
    return r > 0;
  }
}

// A crash in the child is the expected end of a hostile song: it dies
// quietly, without the parent's crash handlers (a fuzzer's among them)
// reporting it as the parent's own.
void QuietCrashes() {
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::signal(sig, SIG_DFL);
#ifdef VEX_SANITIZED
  __sanitizer_set_death_callback([] { ::_exit(3); });
#endif
}

}  // namespace

int SongStream::Start(const std::function<int(int fd)>& child, int ready_ms) {
  Stop();
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return dos_error::kTooManyFiles;
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return dos_error::kTooManyFiles;
  }
  if (pid == 0) {
    ::close(fds[0]);
    ::signal(SIGPIPE, SIG_IGN);  // a parent that stops reading ends the child by EPIPE
    QuietCrashes();
    ::_exit(child(fds[1]));
  }
  ::close(fds[1]);
  pid_ = pid;
  fd_ = fds[0];
  uint8_t status = 0;
  if (!WaitReadable(fd_, ready_ms) || ::read(fd_, &status, 1) != 1 || status != 1) {
    Stop();
    return dos_error::kBadFileNumber;
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  return dos_error::kNone;
}

size_t SongStream::Read(int16_t* out, size_t count) {
  if (fd_ < 0 || count == 0) return 0;
  std::vector<uint8_t> bytes = std::move(pending_);
  pending_.clear();
  size_t have = bytes.size();
  bytes.resize(count * 2);
  while (have < bytes.size()) {
    ssize_t n = ::read(fd_, bytes.data() + have, bytes.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) {
      CloseStream();  // the child has ended: what came is all there is
      break;
    }
    if (n < 0) break;  // nothing more for now
    have += size_t(n);
  }
  size_t samples = have / 2;
  std::memcpy(out, bytes.data(), samples * 2);
  if (have % 2) pending_.push_back(bytes[have - 1]);
  return samples;
}

std::vector<int16_t> SongStream::ReadFor(size_t count, int timeout_ms) {
  std::vector<int16_t> out(count);
  size_t got = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (got < count && !Ended()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !WaitReadable(fd_, int(left.count()))) break;
    got += Read(out.data() + got, count - got);
  }
  out.resize(got);
  return out;
}

void SongStream::CloseStream() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void SongStream::Stop() {
  CloseStream();
  pending_.clear();
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
  }
  pid_ = -1;
}

}  // namespace vex
