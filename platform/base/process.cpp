#include "platform/base/process.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace vex {

int CurrentProcessId() { return int(::getpid()); }

bool ProcessAlive(int pid) {
  if (pid <= 0) return false;
  // EPERM: the process exists but belongs to another user.
  return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

}  // namespace vex
