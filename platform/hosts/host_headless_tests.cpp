// The headless host with a Platform on top: when scripted events reach the
// program (the delivery rule), type-ahead, virtual time and the end of the
// script.

#include "platform/hosts/host_headless.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/hosts/key_script.h"
#include "platform/screen/platform.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("vex_headless_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A Platform over a headless host running `script`.
  Platform& Start(const std::string& script) {
    const ScriptParse parsed = ParseKeyScript(script);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    host_ = std::make_unique<HeadlessHost>(parsed.events);
    platform_ = std::make_unique<Platform>(*host_, Dos(dir_));
    platform_->console.SetEcho(false);
    return *platform_;
  }

  // An idle poll loop as the programs write it; returns the key and counts
  // the reads it took.
  static std::string PollLoop(Platform& p, int& reads, int pause_ms = 10) {
    reads = 0;
    for (;;) {
      ++reads;
      std::string k = p.InKey();
      if (!k.empty()) return k;
      p.Sleep(pause_ms);
    }
  }

  // The exit code a HostExit carries out of `f`, or -1 when none is thrown.
  template <typename F>
  static int ExitCodeOf(F f) {
    try {
      f();
    } catch (const HostExit& e) {
      return e.code;
    }
    return -1;
  }

  fs::path dir_;
  std::unique_ptr<HeadlessHost> host_;
  std::unique_ptr<Platform> platform_;
};

TEST_F(HeadlessTest, BusyReadsNeverReceiveAScriptedKey) {
  Platform& p = Start("\"ab\"");
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(p.InKey(), "") << i;
  EXPECT_EQ(p.WaitKey(), "a");
  for (int i = 0; i < 100; ++i) ASSERT_EQ(p.InKey(), "");
  EXPECT_EQ(p.WaitKey(), "b");
}

TEST_F(HeadlessTest, AnIdleLoopGetsTheKeyAfterTwentyEmptyPausedReads) {
  Platform& p = Start("\"ab\"");
  int reads = 0;
  EXPECT_EQ(PollLoop(p, reads), "a");
  EXPECT_EQ(reads, 21);
  // The count starts again after each key.
  EXPECT_EQ(PollLoop(p, reads), "b");
  EXPECT_EQ(reads, 21);
}

TEST_F(HeadlessTest, AReadWithoutAPauseStartsTheCountAgain) {
  Platform& p = Start("\"a\"");
  for (int i = 0; i < 19; ++i) {
    ASSERT_EQ(p.InKey(), "");
    p.Sleep(10);
  }
  // A burst of reads without pausing (a type-ahead flush) right after a
  // nearly idle loop: busy reads, no key, and the count starts over.
  for (int i = 0; i < 16; ++i) ASSERT_EQ(p.InKey(), "") << i;
  int reads = 0;
  EXPECT_EQ(PollLoop(p, reads), "a");
  EXPECT_EQ(reads, 21);
}

TEST_F(HeadlessTest, AheadKeysReachBusyReadsAndAFlushKeepsThem) {
  Platform& p = Start("ahead Esc ahead \"x\"");
  EXPECT_EQ(p.InKey(), key::Byte(key::kEsc));
  EXPECT_EQ(p.InKey(), "x");
  // Keys pressed are never flushed away: only a held key's repeats are.
  Platform& q = Start("ahead Esc ahead \"x\"");
  q.FlushKeys();
  EXPECT_EQ(q.InKey(), key::Byte(key::kEsc));
  EXPECT_EQ(q.InKey(), "x");
  EXPECT_EQ(ExitCodeOf([&] { q.WaitKey(); }), 3);
}

TEST_F(HeadlessTest, AnAheadKeyIsTypedRightAfterTheKeyBeforeIt) {
  // Enter starts some busy work; Esc is pressed while it runs.
  Platform& p = Start("Enter ahead Esc \"c\"");
  EXPECT_EQ(p.WaitKey(), key::Byte(key::kEnter));
  EXPECT_EQ(p.InKey(), key::Byte(key::kEsc));
  EXPECT_EQ(p.InKey(), "");
  EXPECT_EQ(p.WaitKey(), "c");
}

TEST_F(HeadlessTest, WaitLetsVirtualTimePassBeforeTheNextEvent) {
  Platform& p = Start("wait 1500 \"a\" wait 300 ahead \"b\"");
  EXPECT_EQ(p.WaitKey(), "a");
  EXPECT_GE(p.Millis(), 1500u);
  const uint64_t at_a = p.Millis();
  // Busy work after the key: the wait has not begun, so neither has the
  // key typed ahead after it.
  p.Sleep(1000);
  EXPECT_EQ(p.InKey(), "");
  // The wait begins when the program is idle; the ahead key follows it.
  int reads = 0;
  const uint64_t idle_from = p.Millis() + 20 * 10;
  EXPECT_EQ(PollLoop(p, reads), "b");
  EXPECT_GE(p.Millis(), idle_from + 300);
  EXPECT_LT(p.Millis(), idle_from + 400);
  EXPECT_GT(p.Millis(), at_a);
}

TEST_F(HeadlessTest, AnIdleLoopSeesTheWaitPassInItsOwnPauses) {
  Platform& p = Start("wait 1000 \"a\"");
  int reads = 0;
  EXPECT_EQ(PollLoop(p, reads, 10), "a");
  EXPECT_GE(p.Millis(), 1000u);
  EXPECT_LT(p.Millis(), 1300u);
}

TEST_F(HeadlessTest, AUsedUpScriptEndsAWaitingProgramWithCodeThree) {
  Platform& p = Start("\"a\"");
  EXPECT_EQ(p.WaitKey(), "a");
  EXPECT_EQ(ExitCodeOf([&] { p.WaitKey(); }), 3);
  Platform& q = Start("");
  int reads = 0;
  EXPECT_EQ(ExitCodeOf([&] { PollLoop(q, reads); }), 3);
  EXPECT_EQ(reads, 21) << "only once the loop is idle";
  // Busy reads with nothing left are not waiting: they just find nothing.
  Platform& r = Start("");
  EXPECT_EQ(ExitCodeOf([&] { for (int i = 0; i < 100; ++i) r.InKey(); }), -1);
}

TEST_F(HeadlessTest, KeysInTheBufferAreReadBeforeTheScriptCountsAsUsedUp) {
  Platform& p = Start("ahead \"a\" ahead \"b\"");
  EXPECT_EQ(p.WaitKey(), "a");
  EXPECT_EQ(p.WaitKey(), "b");
  EXPECT_EQ(ExitCodeOf([&] { p.WaitKey(); }), 3);
}

TEST_F(HeadlessTest, AFinalWaitRunsOutBeforeTheEnd) {
  Platform& p = Start("wait 700");
  int reads = 0;
  EXPECT_EQ(ExitCodeOf([&] { PollLoop(p, reads); }), 3);
  EXPECT_GE(p.Millis(), 700u);
}

TEST_F(HeadlessTest, ShiftIsHeldForItsKeyOnly) {
  Platform& p = Start("Shift+A \"bC\"");
  EXPECT_EQ(p.WaitKey(), "A");
  EXPECT_TRUE(p.ShiftHeld());
  EXPECT_EQ(p.WaitKey(), "b");
  EXPECT_FALSE(p.ShiftHeld());
  EXPECT_EQ(p.WaitKey(), "C");
  EXPECT_TRUE(p.ShiftHeld());
  // Keys typed ahead each keep their own Shift state.
  Platform& q = Start("ahead Shift+R ahead \"k\" ahead Shift+Space");
  EXPECT_EQ(q.InKey(), "R");
  EXPECT_TRUE(q.ShiftHeld());
  EXPECT_EQ(q.InKey(), "k");
  EXPECT_FALSE(q.ShiftHeld());
  EXPECT_EQ(q.InKey(), " ");
  EXPECT_TRUE(q.ShiftHeld());
}

TEST_F(HeadlessTest, MouseEventsArriveOnePerIdleRead) {
  Platform& p = Start("mouse 100 200 1 mouse 300 50 0 \"x\"");
  int reads = 0;
  for (int i = 0; i < 21; ++i) {
    p.InKey();
    p.Sleep(10);
  }
  // The 21st read was idle and took the first mouse event.
  EXPECT_EQ(p.Mouse().x, 100);
  EXPECT_EQ(p.Mouse().y, 200);
  EXPECT_EQ(p.Mouse().buttons, 1);
  p.InKey();
  EXPECT_EQ(p.Mouse().x, 300);
  EXPECT_EQ(p.Mouse().buttons, 0);
  EXPECT_EQ(PollLoop(p, reads), "x");
  // Positions are kept on the screen and buttons to the three bits.
  Platform& q = Start("mouse 9000 -5 15");
  EXPECT_EQ(ExitCodeOf([&] { q.WaitKey(); }), 3);
  EXPECT_EQ(q.Mouse().x, 639);
  EXPECT_EQ(q.Mouse().y, 0);
  EXPECT_EQ(q.Mouse().buttons, 7);
}

TEST_F(HeadlessTest, WheelNotchesAddUpUntilTheProgramTakesThem) {
  Platform& p = Start("wheel 2 wheel -3 \"x\"");
  int reads = 0;
  EXPECT_EQ(PollLoop(p, reads), "x");
  EXPECT_EQ(p.TakeWheel(), -1);
  EXPECT_EQ(p.TakeWheel(), 0);
}

TEST_F(HeadlessTest, PauseSecondEndsOnItsOwnOrOnATypedAheadKeyThatStays) {
  Platform& p = Start("\"a\"");
  p.PauseSecond();
  EXPECT_GE(p.Millis(), 1000u);
  EXPECT_TRUE(p.input.keys.Empty()) << "a scripted key is for the screen after the pause";
  Platform& q = Start("ahead \"z\"");
  q.PauseSecond();
  EXPECT_LT(q.Millis(), 1000u);
  EXPECT_EQ(q.InKey(), "z");
}

// Keys typed ahead while the program is busy all wait their turn: none is
// dropped past the PC's fifteen.
TEST_F(HeadlessTest, TypeAheadKeepsEveryKeyPressed) {
  std::string script;
  for (int i = 0; i < 20; ++i) script += "ahead byte:" + std::to_string(65 + i) + " ";
  Platform& p = Start(script);
  std::string got;
  for (std::string k; !(k = p.InKey()).empty();) got += k;
  EXPECT_EQ(got, "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(HeadlessTest, LineInputReadsScriptedKeysWithEcho) {
  Platform& p = Start("\"ab\" Backspace \"c\" Left Enter");
  p.SetTextMode();
  const std::string line = p.LineInput("Name? ");
  EXPECT_EQ(line, "ac");
  std::string row;
  for (const auto& cell : p.console.Cells()[0]) row += char(cell.ch);
  EXPECT_EQ(row.substr(0, 8), "Name? ac");
  EXPECT_EQ(p.console.Row(), 2);
}

TEST_F(HeadlessTest, SettingTheGraphicsScreenClearsIt) {
  Platform& p = Start("");
  p.screen.FillBox(0, 0, 639, 479, 9);
  p.SetGraphicsMode();
  EXPECT_TRUE(p.InGraphicsMode());
  EXPECT_EQ(p.screen.Point(320, 240), 0);
  EXPECT_TRUE(host_->LastWasGraphics());
  p.SetTextMode();
  EXPECT_FALSE(host_->LastWasGraphics());
}

TEST_F(HeadlessTest, RandomNumbersLieInTheHalfOpenUnitRange) {
  Platform& p = Start("");
  double lo = 1, hi = 0;
  for (int i = 0; i < 10000; ++i) {
    const double r = p.Rnd();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  EXPECT_LT(lo, 0.01);
  EXPECT_GT(hi, 0.99);
  // Headless runs draw the same numbers every time.
  const double first = Start("").Rnd();
  EXPECT_EQ(Start("").Rnd(), first);
}

}  // namespace
}  // namespace vex
