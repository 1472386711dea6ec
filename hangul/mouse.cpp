#include "hangul/mouse.h"

#include <algorithm>

namespace vex {

int MouseButtons(HanLib& han) { return han.p.Mouse().buttons & 7; }

int MouseX(HanLib& han) { return std::clamp(han.p.Mouse().x, 0, kScreenWidth - 1); }

int MouseY(HanLib& han) { return std::clamp(han.p.Mouse().y, 0, kScreenHeight - 1); }

void MouseShow(HanLib& han, int flag) {
  if (flag == 1) han.p.MouseShow(true);
  if (flag == 0) han.p.MouseShow(false);
}

// Waits for the clock's seconds to change, then to change once more, so the
// program starts on a fresh second (between one and two seconds). Both waits
// share a budget of 30000 readings, so a clock that stands still cannot hold
// the start-up for ever. A reading every 10 ms is precise enough for a pause
// of whole seconds and keeps the waiting cheap.
void StartupPause(HanLib& han) {
  constexpr int kMaxReadings = 30000;
  constexpr int kReadingGapMs = 10;
  int readings = 0;
  int seconds = han.p.ClockSeconds();
  han.p.Present();  // the pause draws nothing
  for (int change = 0; change < 2; ++change) {
    while (readings < kMaxReadings) {
      han.p.SleepUnchanged(kReadingGapMs);
      ++readings;
      int now = han.p.ClockSeconds();
      if (now != seconds) {
        seconds = now;
        break;
      }
    }
  }
}

}  // namespace vex
