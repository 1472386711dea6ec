#pragma once
// Platform services as the programs call them: screen, text screen,
// keyboard, sound, clock, random numbers, mouse and the DOS-style files.
// One Platform per program run, passed explicitly; no globals.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "platform/base/files.h"
#include "platform/screen/console.h"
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
  // Discards the type-ahead repeats of held keys; keys pressed are kept.
  void FlushKeys();
  // A pause between polls, also used for pacing (fades, blinks).
  void Sleep(int ms);
  // A pause in which the program draws nothing, after it showed the screen
  // with Present(): the host is not handed the same screen again (the
  // headless host copies it for its screenshots at every hand-over).
  void SleepUnchanged(int ms);
  // The pause of a poll loop that has nothing due before max_slices pauses
  // of slice_ms (kUntilInput: nothing due at all). In a window it ends at the
  // first event, so an idle program sleeps instead of waking a hundred
  // times a second; on the headless host's virtual clock it is Sleep(slice_ms).
  // Returns how many pauses passed, from 1 to max_slices.
  static constexpr int kUntilInput = -1;
  int IdlePause(int slice_ms, int max_slices);
  // One second, ended early by a key press; the key stays in the buffer.
  void PauseSecond();
  // Shows the current screen now (the host also presents when idle).
  void Present();
  // After a start-up failure printed on the text screen: in a window the
  // message stays until a key, or the window would close before it can be
  // read. Headless runs end at once (the terminal and the screenshot keep
  // the message, and no script has to answer it).
  void HoldFailureMessage();
  // The window title; the host hears only of changes.
  void SetTitle(const std::string& utf8);
  const std::string& Title() const { return title_; }
  // The mark over the window (host.h); the host hears only of changes.
  void SetInputMark(const InputMark& mark);
  const InputMark& Mark() const { return mark_; }

  // Console line input on the text screen: prompt, typed line with echo.
  std::string LineInput(std::string_view prompt);

  void Tone(Note note);  // 50 ms
  void Beep();

  double Rnd();  // [0, 1), seeded from the clock at start
  uint64_t Millis();
  int ClockSeconds();

  MouseState Mouse();
  // The wheel notches turned since the last call (+ towards the user).
  int TakeWheel();
  void MouseShow(bool visible);

  // The window's close button, answered wherever the program waits: the
  // program's leave question with its save questions. True when the
  // program has left (the run then ends with code 0), false to carry on
  // where it was. Without an answer (start-up) the run ends at once.
  std::function<bool()> on_close;

 private:
  void PumpFor(ReadKind kind);
  void AnswerCloseButton();
  bool closing_ = false;
  bool graphics_ = false;
  std::string title_;
  InputMark mark_;
  int empty_polls_ = 0;
  bool slept_since_poll_ = false;
  std::mt19937 rng_;
};

// Installs the answer to the close button for as long as it lives, so the
// answer never outlives the state it asks about.
class CloseAnswer {
 public:
  CloseAnswer(Platform& p, std::function<bool()> answer) : p_(p) { p_.on_close = std::move(answer); }
  ~CloseAnswer() { p_.on_close = nullptr; }
  CloseAnswer(const CloseAnswer&) = delete;
  CloseAnswer& operator=(const CloseAnswer&) = delete;

 private:
  Platform& p_;
};

}  // namespace vex
