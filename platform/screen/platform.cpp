#include "platform/screen/platform.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace vex {

namespace {
// A poll loop is idle once it has found the keyboard empty this many times in
// a row with a pause before each read; only then may a scripted key arrive.
constexpr int kIdlePolls = 20;
constexpr int kToneMs = 50;
}  // namespace

Platform::Platform(Host& h, Dos d) : host(h), dos(std::move(d)) {
  // Seeded from the clock: the wall clock in a window, the virtual one when
  // headless, so a scripted run draws the same numbers every time.
  rng_.seed(host.Headless() ? uint32_t(host.NowMs() + 1)
                            : uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
}

void Platform::SetGraphicsMode() {
  graphics_ = true;
  screen.Clear(0);
  host.Present(screen, console, graphics_);
}

void Platform::SetTextMode() {
  graphics_ = false;
  console.Clear();
  host.Present(screen, console, graphics_);
}

void Platform::PumpFor(ReadKind kind) {
  host.Pump(input, kind);
  // Busy work (a conversion between two lines) finishes its step first.
  if (input.quit_requested && kind != ReadKind::Busy) AnswerCloseButton();
}

void Platform::AnswerCloseButton() {
  input.quit_requested = false;
  if (closing_) return;  // a second click while the question is up
  if (!on_close) throw HostExit{0};
  closing_ = true;
  const bool left = on_close();
  closing_ = false;
  if (left) throw HostExit{0};
}

std::string Platform::InKey() {
  // Idle only when this read, too, comes after a pause: a burst of reads
  // without pausing (a type-ahead flush) is busy work even right after an
  // idle loop.
  bool idle = slept_since_poll_ && empty_polls_ >= kIdlePolls;
  if (idle) Present();  // a scripted key or `shot` answers what is on the screen now
  PumpFor(idle ? ReadKind::Idle : ReadKind::Busy);
  std::string k = input.keys.Pop();
  if (!k.empty()) {
    empty_polls_ = 0;
  } else if (slept_since_poll_) {
    ++empty_polls_;
  } else {
    empty_polls_ = 1;  // a read right after busy work starts a new run
  }
  slept_since_poll_ = false;
  return k;
}

std::string Platform::WaitKey() {
  Present();  // what the user answers must be on the screen
  for (;;) {
    PumpFor(ReadKind::Blocking);
    std::string k = input.keys.Pop();
    if (!k.empty()) {
      empty_polls_ = 0;
      slept_since_poll_ = false;
      return k;
    }
  }
}

bool Platform::ShiftHeld() {
  PumpFor(ReadKind::Busy);
  return input.shift;
}

void Platform::FlushKeys() {
  PumpFor(ReadKind::Busy);  // keys the host holds for the buffer count too
  // Only the run-on of a held key goes: a key pressed while the program
  // was busy is the user's next command and is never lost.
  input.keys.DropRepeats();
}

void Platform::Sleep(int ms) {
  host.Present(screen, console, graphics_);
  host.SleepMs(ms);
  slept_since_poll_ = true;
}

void Platform::SleepUnchanged(int ms) {
  host.SleepMs(ms);
  slept_since_poll_ = true;
}

int Platform::IdlePause(int slice_ms, int max_slices) {
  host.Present(screen, console, graphics_);
  const int max_ms = max_slices < 0 ? -1 : max_slices * slice_ms;
  const int waited = host.WaitForInput(slice_ms, max_ms);
  slept_since_poll_ = true;
  const int slices = waited / std::max(slice_ms, 1);
  return std::clamp(slices, 1, max_slices < 0 ? std::numeric_limits<int>::max() : std::max(max_slices, 1));
}

void Platform::PauseSecond() {
  uint64_t end = host.NowMs() + 1000;
  // Scripted keys are not handed over during the pause (it ends on its own
  // in virtual time); keys typed ahead, or in the window, end it early.
  // Nothing is drawn while it lasts, so the screen is handed over once.
  Present();
  while (host.NowMs() < end) {
    PumpFor(host.Headless() ? ReadKind::Busy : ReadKind::Idle);
    if (!input.keys.Empty()) break;  // the key stays in the buffer
    // A window sleeps until a key or the second's end; the virtual clock
    // steps 10 ms at a time as it always did.
    host.WaitForInput(10, int(end - std::min(end, host.NowMs())));
  }
  empty_polls_ = 0;
  Present();
}

void Platform::Present() { host.Present(screen, console, graphics_); }

void Platform::HoldFailureMessage() {
  if (host.Headless()) return;
  if (InGraphicsMode()) SetTextMode();
  console.Print("");
  console.Print("Press any key to close the window.");
  Present();
  WaitKey();
}

void Platform::SetTitle(const std::string& utf8) {
  if (utf8 == title_) return;
  title_ = utf8;
  host.SetTitle(utf8);
}

void Platform::SetInputMark(const InputMark& mark) {
  if (mark == mark_) return;
  mark_ = mark;
  host.SetInputMark(mark);
}

std::string Platform::LineInput(std::string_view prompt) {
  console.Print(prompt, false);
  Present();
  std::string line;
  for (;;) {
    std::string k = WaitKey();
    if (k.size() != 1) continue;
    unsigned char c = static_cast<unsigned char>(k[0]);
    if (c == key::kEnter) break;
    if (c == key::kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        console.Backspace();
      }
    } else if (c >= 32 && c < 127 && line.size() < 255) {
      line += char(c);
      console.PutChar(c);
    }
    Present();
  }
  console.Print("");
  return line;
}

void Platform::Tone(Note note) {
  // G and C of the octave above middle C (the default octave of the PC's
  // music strings), 1/40 of a whole note at 120 quarters a minute.
  host.Tone(note == Note::G ? 784 : 523, kToneMs);
}

void Platform::Beep() { host.Tone(800, 250); }

double Platform::Rnd() {
  // 53 random bits over 2^53: always below 1, which a distribution of
  // doubles does not promise on every library.
  const uint64_t high = rng_() >> 5, low = rng_() >> 6;
  return double(high * 67108864 + low) / 9007199254740992.0;
}

uint64_t Platform::Millis() { return host.NowMs(); }

int Platform::ClockSeconds() { return host.ClockSeconds(); }

MouseState Platform::Mouse() {
  PumpFor(ReadKind::Busy);
  return input.mouse;
}

int Platform::TakeWheel() {
  PumpFor(ReadKind::Busy);
  const int notches = input.mouse.wheel;
  input.mouse.wheel = 0;
  return notches;
}

void Platform::MouseShow(bool visible) { input.mouse.visible = visible; }

}  // namespace vex
