#pragma once
// The one fake host of the tests: hands scripted keys (each with its Shift
// state) to a program that waits for keys, one at a time, and keeps a
// virtual clock. It records what a test may want to look at: the palette
// of every presented frame, the tones, the screen before each key. When the
// program waits for a key the script does not have, the run ends with
// HostExit{out_of_keys}: a dialog that did not close cannot hang a test.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/screen/host.h"

namespace vex::test {

struct ScriptedKey {
  ScriptedKey(std::string k, bool shifted = false) : key(std::move(k)), shift(shifted) {}  // NOLINT: keys read as strings
  ScriptedKey(const char* k) : key(k) {}  // NOLINT
  std::string key;
  bool shift = false;
};

using Planes = std::array<std::array<uint8_t, kPlaneBytes>, 4>;

class TestHost : public Host {
 public:
  static constexpr int kOutOfKeys = 99;

  void Present(const Screen& s, const TextConsole&, bool) override { presented.push_back(s.palette); }
  void Pump(InputState& input, ReadKind kind) override {
    if (kind == ReadKind::Busy || !input.keys.Empty()) return;
    if (script.empty()) {
      // Some loops poll for a while before they block: allow that many.
      if (++starved > starve_limit) throw HostExit{out_of_keys};
      return;
    }
    if (screen) seen.push_back(screen->planes);
    if (on_key) on_key(script.front().key);
    input.keys.Push(script.front().key);
    input.shift = script.front().shift;
    script.pop_front();
  }
  uint64_t NowMs() override { return now_ms; }
  void SleepMs(int ms) override {
    now_ms += uint64_t(ms > 0 ? ms : 0);
    if (on_sleep) on_sleep();
  }
  void Tone(int hz, int) override { tones.push_back(hz); }
  int ClockSeconds() override {
    ++clock_readings;
    return clock_stuck ? 7 : int((start_second * 1000 + now_ms) / 1000 % 60);
  }
  bool Headless() const override { return true; }

  std::deque<ScriptedKey> script;
  int out_of_keys = kOutOfKeys;
  int starve_limit = 0;  // empty polls allowed once the script is used up
  int starved = 0;
  const Screen* screen = nullptr;  // when set, `seen` gets the screen before each key
  std::vector<Planes> seen;
  std::vector<Palette16> presented;
  std::vector<int> tones;
  std::function<void()> on_sleep;
  std::function<void(const std::string&)> on_key;  // just before a key goes in
  uint64_t now_ms = 0;
  uint64_t start_second = 0;
  bool clock_stuck = false;
  int clock_readings = 0;
};

}  // namespace vex::test
