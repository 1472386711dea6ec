/*
 * Checks the mouse wrappers against input set by hand, and the start-up pause against a fake clock
 * that either runs or stands still.
 */
#include "hangul/mouse.h"

#include <gtest/gtest.h>

#include "hangul/fake_clock_host.h"

namespace vex {
namespace {
using MouseTest = test::LibraryTest;

TEST_F(MouseTest, MouseWrappers) {
  platform_->input.mouse = {100, 200, 5, false};
  EXPECT_EQ(MouseX(*han_), 100);
  EXPECT_EQ(MouseY(*han_), 200);
  EXPECT_EQ(MouseButtons(*han_), 5);
  MouseShow(*han_, 1);
  EXPECT_TRUE(platform_->Mouse().visible);
  // Other flags are tried once while the pointer is shown and once while it is hidden, because one
  // state alone could not tell an ignored flag from one that sets that state.
  MouseShow(*han_, 2);
  MouseShow(*han_, -1);
  EXPECT_TRUE(platform_->Mouse().visible);
  MouseShow(*han_, 0);
  EXPECT_FALSE(platform_->Mouse().visible);
  MouseShow(*han_, 3);
  EXPECT_FALSE(platform_->Mouse().visible);
}

TEST_F(MouseTest, StartupPauseWaitsForTheSecondChangeOfTheClock) {
  host_.now_ms = 400;  // 58.4 s: changes at 59 and 0
  host_.clock_readings = 0;
  StartupPause(*han_);
  // Starting at 400 ms, the seconds change at 1000 and at 2000.
  EXPECT_GE(host_.now_ms, 2000u);
  EXPECT_LT(host_.now_ms, 2100u);
  EXPECT_LT(host_.clock_readings, 30000);
}

TEST_F(MouseTest, StartupPauseGivesUpOnAStoppedClock) {
  host_.clock_stuck = true;
  host_.clock_readings = 0;
  StartupPause(*han_);
  EXPECT_GE(host_.clock_readings, 30000);
  EXPECT_LE(host_.clock_readings, 30002);
}

}  // namespace
}  // namespace vex
