// The counters of a run are drawn at most once a frame time, and always
// when shown before something else on the screen.

#include "converter/run_counters.h"

#include <gtest/gtest.h>

#include <vector>

#include <string>

namespace vex::converter {
namespace {

// Steps: "c" a change, "s" a Show, a number the clock moving on by that many
// milliseconds. The draws are recorded as the value drawn.
TEST(RunCounters, DrawnAtMostOnceAFrameAndWhenShown) {
  struct Case { const char* steps; const char* draws; };
  const Case cases[] = {
      {"c", "1"},                      // the first change shows at once
      {"c c c", "1"},                  // then changes within a frame wait
      {"c c c s", "1 3"},              // a Show draws the latest
      {"c c 15 c", "1 3"},             // a frame time later a change draws
      {"c 10 c 4 c 1 c", "1 4"},       // 15 ms since the last draw, not since the change
      {"c s s", "1"},                  // nothing new: nothing drawn again
      {"s", ""},                       // nothing changed yet
  };
  for (const Case& c : cases) {
    uint64_t now = 1000;
    int value = 0;
    std::string draws;
    RunCounters counters([&] { return now; }, [&] { draws += (draws.empty() ? "" : " ") + std::to_string(value); });
    std::string step;
    for (const char* p = c.steps;; ++p) {
      if (*p && *p != ' ') {
        step += *p;
        continue;
      }
      if (step == "c") {
        ++value;
        counters.Changed();
      } else if (step == "s") {
        counters.Show();
      } else if (!step.empty()) {
        now += uint64_t(std::stoi(step));
      }
      step.clear();
      if (!*p) break;
    }
    EXPECT_EQ(draws, c.draws) << c.steps;
  }
}

// Values the run keeps live, without a Changed, are drawn by the next Show
// once they moved, and only then.
TEST(RunCounters, LiveValuesAreDrawnByShowWhenTheyMoved) {
  int draws = 0, live = 0;
  RunCounters counters([] { return uint64_t(0); }, [&] { ++draws; }, [&] { return live; });
  counters.Show();
  EXPECT_EQ(draws, 0) << "nothing moved yet";
  live = 3;
  counters.Show();
  counters.Show();
  EXPECT_EQ(draws, 1);
  live = 4;
  counters.Changed();
  EXPECT_EQ(draws, 1) << "a change within the frame time waits";
  counters.Show();
  EXPECT_EQ(draws, 2);
}

}  // namespace
}  // namespace vex::converter
