#pragma once
// The counters of a conversion run. They change on every line, and drawing
// them cost more than converting the line, so they are drawn at most once a
// frame time; Show draws the latest at once, before anything else on the
// screen is to be looked at (a line's message, a pause, the end of the run).

#include <cstdint>
#include <functional>

namespace vex::converter {

class RunCounters {
 public:
  // `draw` prints the latest values; `now_ms` is the program's clock.
  // `version`, when given, tells how far values kept live by the run (not
  // reported through Changed) have moved: a count that grows with them.
  RunCounters(std::function<uint64_t()> now_ms, std::function<void()> draw,
              std::function<int()> version = {})
      : now_ms_(std::move(now_ms)), draw_(std::move(draw)), version_(std::move(version)) {}
  // The values changed: drawn now if a frame time has passed.
  void Changed();
  // Drawn now, if they changed since they were last drawn.
  void Show();

 private:
  bool Moved() const { return version_ && version_() != drawn_version_; }

  std::function<uint64_t()> now_ms_;
  std::function<void()> draw_;
  std::function<int()> version_;
  int drawn_version_ = 0;
  bool pending_ = false;
  bool ever_drawn_ = false;
  uint64_t drawn_at_ = 0;
};

}  // namespace vex::converter
