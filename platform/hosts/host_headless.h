#pragma once
// The headless host: no window, a virtual clock, keys from a script. A key
// reaches the program only when it waits for one or polls in an idle loop,
// so a script reads like what a person types when the screen waits.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/hosts/key_script.h"
#include "platform/screen/host.h"

namespace vex {

class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(std::vector<ScriptEvent> events = {});

  void Present(const Screen& screen, const TextConsole& console, bool graphics) override;
  void Pump(InputState& input, ReadKind kind) override;
  uint64_t NowMs() override { return now_ms_; }
  void SleepMs(int ms) override { now_ms_ += uint64_t(ms > 0 ? ms : 0); }
  void Tone(int, int ms) override { SleepMs(ms); }
  int ClockSeconds() override { return int((start_seconds_ + now_ms_ / 1000) % 60); }
  bool Headless() const override { return true; }
  void SetTitle(const std::string& utf8) override { title_ = utf8; }
  const std::string& Title() const { return title_; }

  // Where "shot" and the final screenshot are written ("" for none).
  void SetScreenshot(std::string path) { screenshot_ = std::move(path); }
  const std::string& Screenshot() const { return screenshot_; }
  // Writes the last presented (or given) screen as PNG; "" or the error.
  std::string WriteShot(const std::string& path) const;
  bool ScriptDone() const { return next_ >= events_.size(); }
  // Virtual time has not yet reached the end of a scripted `wait`.
  bool Waiting() const;

  // The screen as last presented (tests read it).
  const Screen& LastScreen() const { return screen_; }
  bool LastWasGraphics() const { return graphics_; }

 private:
  void Deliver(InputState& input);
  void PushAhead(InputState& input);
  void PushKey(InputState& input, const ScriptEvent& ev);
  void SyncShift(InputState& input);

  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
  std::deque<bool> key_shifts_;  // Shift of each key the host put in the buffer
  uint64_t now_ms_ = 0;
  uint64_t wait_until_ = 0;
  uint64_t start_seconds_ = 0;
  std::string screenshot_;
  Screen screen_;
  TextConsole console_;
  bool graphics_ = false;
  std::string title_;
};

}  // namespace vex
