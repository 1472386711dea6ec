#pragma once
// The SDL2 window host: the 640 x 480 screen scaled by a whole factor,
// keys by physical position (never the desktop's layout or input method),
// the mouse in screen pixels, tones through the sound card. It waits on
// events rather than spinning, so a program waiting for a key costs nothing.
// Frames go to the window's own surface, only the rows that changed: no
// renderer, so a machine without a GPU loads no OpenGL rasteriser, and the
// pointer is the desktop's cursor, so moving it redraws nothing.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/hosts/planes_to_pixels.h"
#include "platform/hosts/pointer_cursor.h"
#include "platform/hosts/window_frame.h"
#include "platform/screen/host.h"

namespace vex {

class SdlHost : public Host {
 public:
  static constexpr int kFrameMs = 15;  // at most one frame in this time, unless a key is waiting
  // scale 0 picks the largest factor that fits the desktop (2 when it fits).
  static std::unique_ptr<SdlHost> Create(const std::string& title, int scale, std::string& error);
  ~SdlHost() override;

  void Present(const Screen& screen, const TextConsole& console, bool graphics) override;
  void Pump(InputState& input, ReadKind kind) override;
  uint64_t NowMs() override;
  void SleepMs(int ms) override;
  int WaitForInput(int slice_ms, int max_ms) override;
  void Tone(int hz, int ms) override;
  int ClockSeconds() override;
  bool Headless() const override { return false; }
  void SetTitle(const std::string& utf8) override;
  void SetInputMark(const InputMark& mark) override;
  // Frames put on the window so far (for tests and measurements).
  uint64_t FramesDrawn() const { return frames_drawn_; }
  // Times the host woke from a wait or a pause (for the idle benchmark).
  uint64_t Wakeups() const { return wakeups_; }
  Uint32 WindowId() const { return SDL_GetWindowID(window_); }

 private:
  SdlHost() = default;
  void HandleEvent(const SDL_Event& e, InputState& input);
  void Draw(bool force);
  // The frame's changed rows into pixels_, marked in changed_.
  void ConvertChangedRows();
  // pixels_' changed rows (all after a resize) onto the window.
  void PushToWindow();
  void ToggleFullScreen();
  void FitToWindow();
  void QueueTone(int hz, int ms);
  // The rows under the mark, to be put on the window again.
  void MarkRowsChanged(const InputMark& mark);
  // Lays the mark over the window where its rows were just copied.
  void DrawMark(SDL_Surface* surface, const ChangedRows& copied);
  // Copies the program's screen into pending_ when it changed.
  void TakeFrame();
  // The program has taken a key whose answer is not on the window yet.
  bool KeyConsumed() const;
  void SeeKeys();
  // Waits for an event; true with one in `e`.
  bool WaitForEvent(SDL_Event& e);
  // Waits until an event is queued (left in the queue) or max_ms pass
  // (max_ms < 0: no limit).
  void WaitForQueuedEvent(int max_ms);

  SDL_Window* window_ = nullptr;
  SDL_AudioDeviceID audio_ = 0;
  // What the window shows, one pixel per screen pixel.
  std::vector<uint32_t> pixels_;
  std::vector<uint8_t> indexes_;
  std::vector<uint32_t> console_pixels_;
  std::vector<SDL_Rect> rects_;
  // Rows of pending_ not yet in pixels_, and of pixels_ not yet on the window.
  ChangedRows stale_;
  ChangedRows changed_;
  bool palette_changed_ = true;
  bool whole_window_ = true;  // after a resize, a full-screen switch or an expose
  FrameFit fit_;
  PointerCursor cursor_;
  // The last frame taken from the program (drawn, or waiting to be drawn).
  Screen pending_;
  TextConsole pending_console_;
  bool pending_graphics_ = false;
  bool dirty_ = true;
  bool ever_drawn_ = false;
  MouseState mouse_;
  MouseState shown_mouse_;
  uint64_t last_draw_ms_ = 0;
  // The program's screen as handed to the last Present (it lives in Platform).
  const Screen* source_screen_ = nullptr;
  const TextConsole* source_console_ = nullptr;
  bool source_graphics_ = false;
  uint64_t last_take_ms_ = 0;
  uint64_t last_events_ms_ = ~uint64_t(0);
  const InputState* input_ = nullptr;  // the program's, seen at each Pump
  size_t keys_seen_ = 0;
  bool answer_due_ = false;
  uint64_t answer_due_ms_ = 0;
  uint64_t frames_drawn_ = 0;
  uint64_t wakeups_ = 0;
  InputMark mark_;
  bool mark_stale_ = false;
  bool events_can_wait_ = true;  // the video driver blocks in SDL_WaitEvent
  bool audio_failed_ = false;
};

// The key a PC keyboard sends for this physical key and modifier state
// ("" for keys it has no code for, and for Alt+Enter, which the window takes).
std::string PcKeyFor(const SDL_Keysym& key);

}  // namespace vex
