#pragma once
// Progress of a long run on stderr, only when stderr is a terminal, so that
// scripts and pipes see the findings alone.

#include <string_view>

namespace vex::cli {

class Progress {
 public:
  explicit Progress(bool enabled) : enabled_(enabled) {}
  static Progress ForStderr();

  // "[step/steps] what" over the previous progress line.
  void Step(int step, int steps, std::string_view what);
  // Clears the progress line.
  void Done();

 private:
  bool enabled_;
  bool shown_ = false;
};

}  // namespace vex::cli
