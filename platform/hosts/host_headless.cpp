#include "platform/hosts/host_headless.h"

#include <algorithm>
#include <cstdio>

#include "platform/screen/png_write.h"

namespace vex {

HeadlessHost::HeadlessHost(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

void HeadlessHost::Present(const Screen& screen, const TextConsole& console, bool graphics) {
  // Keep a copy so screenshots show what a window would show.
  screen_.planes = screen.planes;
  screen_.palette = screen.palette;
  console_ = console;
  graphics_ = graphics;
}

std::string HeadlessHost::WriteShot(const std::string& path) const {
  if (path.empty()) return {};
  if (graphics_) return WriteScreenPng(path, screen_);
  return WriteConsolePng(path, console_, nullptr);
}

bool HeadlessHost::Waiting() const { return now_ms_ < wait_until_; }

// `ahead` keys go into the type-ahead buffer as soon as the script reaches
// them (after any `wait` before them has run out), whatever the program does.
void HeadlessHost::PushAhead(InputState& input) {
  while (!Waiting() && next_ < events_.size() && events_[next_].ahead) {
    const ScriptEvent& ev = events_[next_++];
    PushKey(input, ev);
  }
}

// The key goes into the buffer; its Shift state is remembered with it and
// becomes the Shift state when the program takes the key (SyncShift), so
// keys typed ahead each keep their own.
void HeadlessHost::PushKey(InputState& input, const ScriptEvent& ev) {
  if (input.keys.Push(ev.key)) key_shifts_.push_back(ev.shift);
}

void HeadlessHost::SyncShift(InputState& input) {
  while (key_shifts_.size() > input.keys.Size()) {
    input.shift = key_shifts_.front();
    key_shifts_.pop_front();
  }
}

// Hands over the next scripted event: one key, or one mouse, wait or shot.
void HeadlessHost::Deliver(InputState& input) {
  PushAhead(input);
  if (next_ >= events_.size() || Waiting()) return;
  const ScriptEvent& ev = events_[next_++];
  switch (ev.kind) {
    case ScriptEvent::Key:
      PushKey(input, ev);
      break;
    case ScriptEvent::Mouse:
      // As a mouse driver reports it: always on the screen, three buttons.
      input.mouse.x = std::clamp(ev.x, 0, kScreenWidth - 1);
      input.mouse.y = std::clamp(ev.y, 0, kScreenHeight - 1);
      input.mouse.buttons = ev.buttons & 7;
      break;
    case ScriptEvent::Wheel: input.mouse.wheel += ev.notches; break;
    case ScriptEvent::Wait:
      wait_until_ = now_ms_ + uint64_t(ev.ms);
      break;
    case ScriptEvent::Shot:
      if (std::string err = WriteShot(ev.file); !err.empty()) std::fprintf(stderr, "%s\n", err.c_str());
      break;
    case ScriptEvent::Close:
      input.quit_requested = true;
      break;
  }
  PushAhead(input);
}

void HeadlessHost::Pump(InputState& input, ReadKind kind) {
  SyncShift(input);
  PushAhead(input);
  if (kind == ReadKind::Busy || !input.keys.Empty()) return;
  if (kind == ReadKind::Idle) {
    if (Waiting()) return;  // the program's own pauses let the time pass
    if (ScriptDone()) throw HostExit{3};  // waiting with nothing left to type
    Deliver(input);
    return;
  }
  // Blocking: time passes until something arrives; a used-up script ends the run.
  while (input.keys.Empty()) {
    if (Waiting()) now_ms_ = wait_until_;
    PushAhead(input);
    if (!input.keys.Empty()) break;
    if (ScriptDone()) throw HostExit{3};
    Deliver(input);
    if (input.quit_requested) break;  // the program answers the close button
  }
}

}  // namespace vex
