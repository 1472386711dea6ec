#pragma once
// The one small seam between the programs and the machine they run on.
// Two hosts implement it: an SDL2 window and a headless, scripted host with
// a virtual clock (see docs/headless.md).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/screen/console.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/screen.h"

namespace vex {

struct MouseState {
  int x = 0, y = 0;
  int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
  int wheel = 0;    // notches turned since the program last took them; + towards the user
  bool visible = false;
};

// What the host must deliver into: the type-ahead buffer, the Shift state
// and the mouse.
struct InputState {
  KeyBuffer keys;
  bool shift = false;
  MouseState mouse;
  bool quit_requested = false;  // window close button
};

// How the program is reading the keyboard when it asks the host for events.
enum class ReadKind {
  Busy,      // a read in busy work: scripted keys are never delivered here
  Idle,      // a poll in an idle loop (the program pauses between polls)
  Blocking,  // the program waits for a key
};

// A small picture the window lays over its copy of the screen, never into
// the screen itself (screenshots and the program's pixels stay as they
// are): the input mode beside the field being typed in.
struct InputMark {
  bool shown = false;
  int x = 0, y = 0;  // screen pixels of its top left corner
  int width = 0, height = 0;
  std::vector<uint32_t> argb;  // width x height, row by row
  friend bool operator==(const InputMark&, const InputMark&) = default;
};

class Host {
 public:
  virtual ~Host() = default;

  // Show the graphics screen (graphics true) or the text screen.
  virtual void Present(const Screen& screen, const TextConsole& console, bool graphics) = 0;
  // Move pending events into `input`. For Blocking reads the host may wait
  // (sleeping, not spinning) until something arrives.
  virtual void Pump(InputState& input, ReadKind kind) = 0;
  // Milliseconds since the host started; virtual in the headless host.
  virtual uint64_t NowMs() = 0;
  virtual void SleepMs(int ms) = 0;
  // A poll loop's pause that may last longer when nothing is due sooner:
  // waits until input is pending or max_ms pass (max_ms < 0: until input)
  // and returns the milliseconds that passed. A host on a virtual clock lets
  // exactly one pause of slice_ms pass, as the poll loop's own pause did, so
  // a scripted run sees the same clock whatever the wait would allow.
  virtual int WaitForInput(int slice_ms, int max_ms) {
    (void)max_ms;
    SleepMs(slice_ms);
    return slice_ms;
  }
  virtual void Tone(int hz, int ms) = 0;
  // Wall-clock seconds (0-59), used for seeding and the start-up pause.
  virtual int ClockSeconds() = 0;
  virtual bool Headless() const = 0;
  // The window's title, in UTF-8. It lies outside the emulated screen, so
  // it can show state the screen keeps out of view (the input mode).
  virtual void SetTitle(const std::string& utf8) { (void)utf8; }
  // Shows (or hides) the mark over the window; hosts without a window
  // have nowhere to lay it.
  virtual void SetInputMark(const InputMark& mark) { (void)mark; }
};

// Thrown by a host to end the program from inside any loop (a used-up key
// script, a fatal host error). Caught by RunProgram, never by program code.
struct HostExit {
  int code;
};

}  // namespace vex
