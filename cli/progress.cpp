/*
 * Keeps one terminal line up to date in place: Step overwrites it, Done erases it if one is
 * showing, and a disabled object writes nothing.
 */
#include "cli/progress.h"

#include <unistd.h>

#include <cstdio>

namespace vex::cli {

Progress Progress::ForStderr() { return Progress(::isatty(STDERR_FILENO) == 1); }

void Progress::Step(int step, int steps, std::string_view what) {
  if (!enabled_) return;
  // The view need not end in a null byte, so its length goes along through %.*s.
  std::fprintf(stderr, "\r\033[K[%d/%d] %.*s", step, steps, int(what.size()), what.data());
  std::fflush(stderr);
  shown_ = true;
}

void Progress::Done() {
  if (!enabled_ || !shown_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  shown_ = false;
}

}  // namespace vex::cli
