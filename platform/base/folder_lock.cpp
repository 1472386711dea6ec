// The game folder's lock: an advisory lock (flock) on the folder itself, so
// that no file has to be made for it and nothing planted in the folder can
// stand in its way. The host releases it when its process ends, however it
// ends, so a killed run never leaves the folder locked.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/base/files.h"
#include "platform/base/files_internal.h"
#include "platform/base/process.h"

namespace vex {
namespace {

// The process /proc/locks names as holding a flock on this folder, if any
// but our own.
std::string HolderOf(int dir_fd) {
  struct stat st;
  if (::fstat(dir_fd, &st) != 0) return {};
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    // "1: FLOCK  ADVISORY  WRITE 4711 08:02:1234567 0 EOF"
    std::istringstream words(line);
    std::string number, kind, advisory, mode, device;
    long pid = 0;
    if (!(words >> number >> kind)) continue;
    if (kind == "->") words >> kind;  // a waiter's line
    if (kind != "FLOCK" || !(words >> advisory >> mode >> pid >> device)) continue;
    size_t last = device.rfind(':');
    if (last == std::string::npos || pid == CurrentProcessId()) continue;
    std::string inode = device.substr(last + 1);
    if (inode != std::to_string(st.st_ino)) continue;
    std::string name;
    std::ifstream(std::string("/proc/") + std::to_string(pid) + "/comm") >> name;
    return (name.empty() ? std::string("a program") : name) + " (process " + std::to_string(pid) + ")";
  }
  return {};
}

}  // namespace

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    owner_ = other.owner_;
    other.owner_ = nullptr;
  }
  return *this;
}

void FolderLock::Release() {
  if (!owner_) return;
  Dos::LockSlot& slot = owner_->lock_;
  owner_ = nullptr;
  if (--slot.depth > 0) return;
  if (slot.fd >= 0) ::close(slot.fd);  // closing the folder lets the lock go
  slot.fd = -1;
  slot.held = false;
}

Dos::LockSlot& Dos::LockSlot::operator=(LockSlot&& o) noexcept {
  if (this != &o) {
    if (fd >= 0) ::close(fd);
    fd = o.fd, depth = o.depth, mode = o.mode, held = o.held;
    o.fd = -1, o.depth = 0;
  }
  return *this;
}

Dos::LockSlot::~LockSlot() {
  if (fd >= 0) ::close(fd);
}

Result<FolderLock> Dos::LockFolder(LockMode mode) {
  if (lock_.depth > 0) {
    // Inside a hold of our own: a writer's hold serves a reader; a reader's
    // is made a writer's (the host converts it in place).
    if (mode == LockMode::Write && lock_.mode == LockMode::Read && lock_.held) {
      if (::flock(lock_.fd, LOCK_EX | LOCK_NB) != 0) return {{}, dos_error::kFolderBusy};
      lock_.mode = LockMode::Write;
    }
    ++lock_.depth;
    return {FolderLock(this)};
  }
  const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    // No folder to lock (gone, or not ours to open): granted, and the
    // operation meets the trouble itself and reports it in its own terms.
    lock_.depth = 1;
    lock_.mode = mode;
    lock_.held = false;
    return {FolderLock(this)};
  }
  const int how = mode == LockMode::Write ? LOCK_EX : LOCK_SH;
  bool held = false;
  bool told = false;
  const auto until = std::chrono::steady_clock::now() + lock_wait;
  for (;;) {
    if (::flock(fd, how | LOCK_NB) == 0) {
      held = true;
      break;
    }
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) break;  // no locks on this host's file system: granted
    last_holder_ = HolderOf(fd);
    if (!told && on_lock_wait) on_lock_wait(LockHolder());
    told = true;
    if (std::chrono::steady_clock::now() >= until) {
      ::close(fd);
      return {{}, dos_error::kFolderBusy};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  lock_.fd = fd;
  lock_.depth = 1;
  lock_.mode = mode;
  lock_.held = held;
  return {FolderLock(this)};
}

std::string Dos::LockHolder() const { return last_holder_.empty() ? std::string("another program") : last_holder_; }

int Dos::HoldForWrite(FolderLock& hold) {
  auto lock = LockFolder(LockMode::Write);
  if (!lock.ok()) return lock.error;
  hold = std::move(lock.value);
  return dos_error::kNone;
}

}  // namespace vex
