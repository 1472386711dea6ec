#include "converter/run_counters.h"

namespace vex::converter {

namespace {
constexpr uint64_t kFrameMs = 15;  // the window shows at most one frame in this time
}  // namespace

void RunCounters::Changed() {
  pending_ = true;
  if (!ever_drawn_ || now_ms_() - drawn_at_ >= kFrameMs) Show();
}

void RunCounters::Show() {
  if (!pending_ && !Moved()) return;
  if (version_) drawn_version_ = version_();
  draw_();
  pending_ = false;
  ever_drawn_ = true;
  drawn_at_ = now_ms_();
}

}  // namespace vex::converter
