#pragma once
// Platform services as the programs call them: screen, text screen,
// keyboard, sound, clock, random numbers, mouse and the DOS-style files.
// One Platform per program run, passed explicitly; no globals.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "platform/screen/console.h"
#include "platform/base/files.h"
#include "platform/screen/host.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/screen.h"

namespace vex {

enum class Note { G, C };

class Platform {
 public:
  Platform(Host& host, Dos dos);

  Host& host;
  Screen screen;
  TextConsole console;
  InputState input;
  Dos dos;

  // Screen modes. Setting the graphics screen clears it to colour 0.
  void SetGraphicsMode();
  void SetTextMode();
  bool InGraphicsMode() const { return graphics_; }

  // Non-blocking read: "", one byte, or "\0" + scan code. A loop that polls
  // must call Sleep() between polls; the headless host hands scripted keys
  // only to such idle loops (20 empty polls in a row, each after a pause)
  // and to WaitKey(). Reads in busy work get only type-ahead keys.
  std::string InKey();
  // Blocking read: waits (without spinning) for a key.
  std::string WaitKey();
  bool ShiftHeld();
  // Discards type-ahead keys.
  void FlushKeys();
  // A pause between polls, also used for pacing (fades, blinks).
  void Sleep(int ms);
  // One second, ended early by a key press; the key stays in the buffer.
  void PauseSecond();
  // Shows the current screen now (the host also presents when idle).
  void Present();

  // Console line input on the text screen: prompt, typed line with echo.
  std::string LineInput(std::string_view prompt);

  void Tone(Note note);  // 50 ms
  void Beep();

  double Rnd();  // [0, 1), seeded from the clock at start
  uint64_t Millis();
  int ClockSeconds();

  MouseState Mouse();
  void MouseShow(bool visible);

 private:
  void PumpFor(ReadKind kind);
  bool graphics_ = false;
  int empty_polls_ = 0;
  bool slept_since_poll_ = false;
  std::mt19937 rng_;
};

}  // namespace vex
