// The window host on SDL's dummy video driver: events in, PC keys, Shift,
// mouse and the close button out.

#include "platform/hosts/host_sdl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace vex {
namespace {

class SdlHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    host_ = SdlHost::Create("test", 2, error);
    if (!host_) GTEST_SKIP() << "no SDL dummy video: " << error;
  }
  void TearDown() override { host_.reset(); }

  static void Key(SDL_Scancode s, Uint16 mod, bool down = true, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = s;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<SdlHost> host_;
  InputState input_;
};

// A flush between two keys drops only a held key's repeats: every key
// pressed while the program was busy stays for it.
TEST_F(SdlHostTest, AFlushDropsRepeatsAndKeepsEveryKeyPressed) {
  Key(SDL_SCANCODE_Z, KMOD_NONE);
  Key(SDL_SCANCODE_DOWN, KMOD_NONE);
  Key(SDL_SCANCODE_DOWN, KMOD_NONE, true, true);
  Key(SDL_SCANCODE_DOWN, KMOD_NONE, true, true);
  Key(SDL_SCANCODE_Z, KMOD_NONE);
  host_->Pump(input_, ReadKind::Busy);
  input_.keys.DropRepeats();
  EXPECT_EQ(input_.keys.Pop(), "z");
  EXPECT_EQ(input_.keys.Pop(), key::Ext(key::kDown));
  EXPECT_EQ(input_.keys.Pop(), "z");
  EXPECT_TRUE(input_.keys.Empty());
}

TEST_F(SdlHostTest, KeyPressesArriveAsPcKeysWithTheShiftState) {
  Key(SDL_SCANCODE_H, KMOD_LSHIFT);
  Key(SDL_SCANCODE_I, KMOD_NONE);
  Key(SDL_SCANCODE_I, KMOD_NONE, true, true);  // held: the key repeats
  Key(SDL_SCANCODE_F, KMOD_LALT);
  host_->Pump(input_, ReadKind::Busy);
  EXPECT_EQ(input_.keys.Pop(), "H");
  EXPECT_EQ(input_.keys.Pop(), "i");
  EXPECT_EQ(input_.keys.Pop(), "i");
  EXPECT_EQ(input_.keys.Pop(), key::Ext(33));
  EXPECT_TRUE(input_.keys.Empty());
  Key(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
  host_->Pump(input_, ReadKind::Idle);
  EXPECT_TRUE(input_.shift);
  EXPECT_TRUE(input_.keys.Empty()) << "Shift alone is no key";
  Key(SDL_SCANCODE_LSHIFT, KMOD_NONE, false);
  host_->Pump(input_, ReadKind::Idle);
  EXPECT_FALSE(input_.shift);
}

TEST_F(SdlHostTest, CtrlLetterArrivesAsTheLettersControlByte) {
  Key(SDL_SCANCODE_Z, KMOD_LCTRL);
  Key(SDL_SCANCODE_Y, KMOD_RCTRL);
  Key(SDL_SCANCODE_A, KMOD_LCTRL | KMOD_LSHIFT);
  host_->Pump(input_, ReadKind::Busy);
  EXPECT_EQ(input_.keys.Pop(), key::Byte(key::kCtrlZ));
  EXPECT_EQ(input_.keys.Pop(), key::Byte(key::kCtrlY));
  EXPECT_EQ(input_.keys.Pop(), key::Byte(1));
  EXPECT_TRUE(input_.keys.Empty());
}

TEST_F(SdlHostTest, AltEnterIsTheWindowsAndNoKey) {
  Key(SDL_SCANCODE_RETURN, KMOD_LALT);
  Key(SDL_SCANCODE_RETURN, KMOD_NONE);
  host_->Pump(input_, ReadKind::Blocking);
  EXPECT_EQ(input_.keys.Pop(), key::Byte(key::kEnter));
  EXPECT_TRUE(input_.keys.Empty());
}

// Keys pressed while the program was busy (a start-up pause, a fade) pile
// up in the window's queue: one pump takes them all, never only the PC's
// fifteen. A key held meanwhile repeats only until fifteen keys wait.
TEST_F(SdlHostTest, EveryKeyPressedWhileBusyArrivesAndAHeldKeyStopsAtFifteen) {
  for (int i = 0; i < 20; ++i) Key(SDL_Scancode(SDL_SCANCODE_A + i), KMOD_NONE);
  for (int i = 0; i < 10; ++i) Key(SDL_SCANCODE_RIGHT, KMOD_NONE, true, i > 0);
  Key(SDL_SCANCODE_RIGHT, KMOD_NONE, false);
  Key(SDL_SCANCODE_RIGHT, KMOD_NONE);
  host_->Pump(input_, ReadKind::Busy);
  std::string got;
  for (std::string k; !(k = input_.keys.Pop()).empty();) got += k == key::Ext(key::kRight) ? ">" : k;
  EXPECT_EQ(got, "abcdefghijklmnopqrst>>");
}

TEST_F(SdlHostTest, TheCloseButtonAsksToQuitAndTypesNoKey) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  host_->Pump(input_, ReadKind::Blocking);
  EXPECT_TRUE(input_.quit_requested);
  EXPECT_TRUE(input_.keys.Empty());
}

TEST_F(SdlHostTest, MouseButtonsAndPositionInScreenPixels) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.state = SDL_PRESSED;
  e.button.windowID = host_->WindowId();  // the window's events come in its pixels
  e.button.x = 200;
  e.button.y = 100;
  SDL_PushEvent(&e);
  host_->Pump(input_, ReadKind::Busy);
  EXPECT_EQ(input_.mouse.buttons, 2);
  // The window is twice the screen's size: pixels are halved.
  EXPECT_EQ(input_.mouse.x, 100);
  EXPECT_EQ(input_.mouse.y, 50);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.state = SDL_RELEASED;
  SDL_PushEvent(&e);
  SDL_Delay(2);  // busy reads within one millisecond share one look at the events
  host_->Pump(input_, ReadKind::Busy);
  EXPECT_EQ(input_.mouse.buttons, 0);
}

TEST_F(SdlHostTest, PresentingAndWaitingWithAKeyReturnAtOnce) {
  Screen s;
  TextConsole c;
  c.SetEcho(false);
  c.Print("text screen");
  host_->Present(s, c, false);
  s.FillBox(0, 0, 100, 100, 4);
  host_->Present(s, c, true);
  Key(SDL_SCANCODE_ESCAPE, KMOD_NONE);
  host_->Pump(input_, ReadKind::Blocking);
  EXPECT_EQ(input_.keys.Pop(), key::Byte(key::kEsc));
  const uint64_t t = host_->NowMs();
  host_->Tone(392, 50);  // silent on the dummy driver, but it takes its time
  EXPECT_GE(host_->NowMs() - t, 50u);
}

// The icon editor reads the mouse between taking a key and drawing its
// answer; the answer must still be drawn at once, not a frame time later.
TEST_F(SdlHostTest, TheAnswerToAKeyIsDrawnAtOnceAfterReadsInBetween) {
  Screen s;
  TextConsole c;
  host_->Present(s, c, true);
  Key(SDL_SCANCODE_RIGHT, KMOD_NONE);
  host_->Pump(input_, ReadKind::Busy);
  ASSERT_EQ(input_.keys.Pop(), key::Ext(key::kRight));
  const uint64_t taken_at = host_->NowMs();
  host_->Pump(input_, ReadKind::Busy);  // a mouse read
  host_->Pump(input_, ReadKind::Busy);
  const uint64_t before = host_->FramesDrawn();
  s.FillBox(0, 0, 100, 100, 4);
  // The host paces frames from the moment it took the last one, which lies
  // after this reading: the second change below comes within a frame time
  // of it whenever it comes within a frame time of this reading (timed from
  // after the answer was drawn, a slow draw on a loaded machine made the
  // second change look early when the host rightly took it).
  const uint64_t answer_at = host_->NowMs();
  host_->Present(s, c, true);
  // A key's answer is due for a few frame times; on a machine so loaded
  // that the steps above took longer, the check says nothing.
  if (host_->NowMs() - taken_at < 40) {
    EXPECT_EQ(host_->FramesDrawn(), before + 1);
  }
  // Without a key taken, frames are paced: a second change at once waits
  // (checked only when the machine was quick enough for "at once").
  s.FillBox(0, 0, 100, 100, 5);
  host_->Present(s, c, true);
  if (host_->NowMs() - answer_at < uint64_t(SdlHost::kFrameMs)) {
    EXPECT_EQ(host_->FramesDrawn(), before + 1);
  }
}

// The dummy driver cannot block on events, so the host waits in short
// slices there; a key that comes during the wait must still end it.
TEST_F(SdlHostTest, AKeyArrivingDuringABlockingWaitEndsIt) {
  Screen s;
  TextConsole c;
  host_->Present(s, c, true);
  std::thread typist([] {
    SDL_Delay(30);
    Key(SDL_SCANCODE_A, KMOD_NONE);
  });
  host_->Pump(input_, ReadKind::Blocking);
  typist.join();
  EXPECT_EQ(input_.keys.Pop(), "a");
}

// What the program drew reaches the window's surface, doubled, and a later
// change of a few rows leaves the others as they were.
TEST_F(SdlHostTest, TheFrameReachesTheWindowSurfaceScaled) {
  auto s = std::make_unique<Screen>();
  TextConsole c;
  s->FillBox(0, 0, 639, 479, 1);
  host_->Present(*s, c, true);
  Key(SDL_SCANCODE_A, KMOD_NONE);
  host_->Pump(input_, ReadKind::Blocking);
  ASSERT_EQ(input_.keys.Pop(), "a");  // taken: its answer is drawn at once
  SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(host_->WindowId()));
  ASSERT_TRUE(surface);
  ASSERT_EQ(surface->format->BytesPerPixel, 4);
  auto at = [&](int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x], surface->format, &r, &g, &b);
    return (r << 16) | (g << 8) | b;
  };
  const Rgb6 blue = s->palette[1];
  const int expected = ((blue.r * 255 + 31) / 63) << 16 | ((blue.g * 255 + 31) / 63) << 8 | ((blue.b * 255 + 31) / 63);
  EXPECT_EQ(at(0, 0), expected);
  EXPECT_EQ(at(1279, 959), expected);
  s->FillBox(0, 100, 639, 101, 0);
  host_->Present(*s, c, true);
  EXPECT_EQ(at(5, 200), 0);
  EXPECT_EQ(at(5, 203), 0);
  EXPECT_EQ(at(5, 199), expected);
  EXPECT_EQ(at(5, 204), expected);
}

// The one-pass conversion the window draws with must agree pixel for pixel
// with the two steps, for every colour in every pixel position.
// The compose table is switched off only while SDL starts: a program
// started later from the toolset must see the desktop's own setting.
TEST(SdlHostStart, LeavesTheComposeSettingAsItWas) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  for (const char* before : {static_cast<const char*>(nullptr), "/home/author/.XCompose"}) {
    if (before) ::setenv("XCOMPOSEFILE", before, 1);
    else ::unsetenv("XCOMPOSEFILE");
    std::string error;
    auto host = SdlHost::Create("test", 1, error);
    if (!host) GTEST_SKIP() << "no SDL dummy video: " << error;
    const char* after = std::getenv("XCOMPOSEFILE");
    if (before) {
      ASSERT_NE(after, nullptr);
      EXPECT_STREQ(after, before);
    } else {
      EXPECT_EQ(after, nullptr);
    }
  }
  ::unsetenv("XCOMPOSEFILE");
}

TEST(PlanesToPixels, MatchesIndexesThroughThePalette) {
  Screen s;
  std::mt19937 rng(7);
  for (auto& plane : s.planes)
    for (auto& b : plane) b = uint8_t(rng());
  for (int i = 0; i < 16; ++i) s.palette[size_t(i)] = {uint8_t(i * 4), uint8_t(63 - i * 3), uint8_t((i * 7) % 64)};
  std::vector<uint8_t> indexes(size_t(kScreenWidth) * kScreenHeight);
  std::vector<uint32_t> two_steps(indexes.size()), one_pass(indexes.size());
  PlanesToIndexBuffer(s, indexes.data());
  IndexesToPixels(indexes.data(), s.palette, two_steps.data());
  PlanesToPixels(s, s.palette, one_pass.data());
  EXPECT_EQ(one_pass, two_steps);
}

}  // namespace
}  // namespace vex
