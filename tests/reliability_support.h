#pragma once
// Running a whole program in this process, so a test can reach its file
// layer: a headless host that arms a file fault when a chosen key reaches
// the program, and keeps the screen and chosen files as they were when a
// later key arrived. Also a finder for a text on a captured screen.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converter/conv_state.h"
#include "hangul/fonts.h"
#include "hangul/swap_files.h"
#include "hangul/text_draw.h"
#include "icon_editor/icon_editor.h"
#include "map_editor/map_editor.h"
#include "platform/hosts/sound_kit.h"
#include "platform/hosts/host_headless.h"
#include "platform/hosts/key_script.h"
#include "platform/screen/platform.h"

using vex::converter::RunConverter;
using vex::icon_editor::RunIconEditor;
using vex::MakeSoundKit;
using vex::map_editor::RunMapEditor;

namespace vex::reliability {
namespace fs = std::filesystem;

enum class Tool { Icon, Map, Conv };

inline std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file's bytes by DOS name in any case, nullopt when missing.
inline std::optional<std::string> GameFile(const fs::path& dir, std::string_view name) {
  Dos dos(dir);
  auto path = dos.Resolve(name);
  if (!path || !fs::is_regular_file(*path)) return std::nullopt;
  return ReadFile(*path);
}

// The colour index of every pixel, row by row.
inline std::vector<uint8_t> Pixels(const Screen& screen) {
  std::vector<uint8_t> out(size_t(kScreenWidth * kScreenHeight));
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) out[size_t(y * kScreenWidth + x)] = uint8_t(screen.Point(x, y));
  return out;
}

inline const HanFonts& ToolsetFonts() {
  static const HanFonts fonts = [] {
    HanFonts f;
    Dos dos(fs::temp_directory_path());
    dos.AddDataDir(fs::path(VEX_SOURCE_DIR) / "data");
    EXPECT_EQ(LoadHanFont(dos, "han.fnt", f), 0);
    EXPECT_EQ(LoadEngFont(dos, "eng.fnt", f), 0);
    return f;
  }();
  return fonts;
}

// Is the text drawn anywhere on the screen (at a byte column, any pixel
// row), in one colour on another, whatever the two colours are?
inline bool ScreenShows(const std::vector<uint8_t>& pixels, std::string_view text) {
  Screen pattern;
  pattern.Clear(0);
  HanPrintTo(pattern, ToolsetFonts(), {0, 0}, PrintMode::OpaqueAtPixelRow, {1, 0}, text);
  const int width = int(text.size()) * 8, height = 16;
  std::vector<uint8_t> ink(size_t(width * height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) ink[size_t(y * width + x)] = pattern.Point(x, y) == 1;
  for (int top = 0; top + height <= kScreenHeight; ++top)
    for (int left = 0; left + width <= kScreenWidth; left += 8) {
      int fg = -1, bg = -1;
      bool match = true;
      for (int y = 0; y < height && match; ++y)
        for (int x = 0; x < width && match; ++x) {
          int c = pixels[size_t((top + y) * kScreenWidth + left + x)];
          int& want = ink[size_t(y * width + x)] ? fg : bg;
          if (want < 0) want = c;
          match = want == c;
        }
      if (match && fg != bg && fg >= 0 && bg >= 0) return true;
    }
  return false;
}

// The headless host with two hooks counted in keys handed to the program:
// after key `arm_after` the fault is set; when key `look_at` is handed
// over, the screen and the watched files are kept.
class FaultHost : public Host {
 public:
  explicit FaultHost(std::vector<ScriptEvent> events) : inner_(std::move(events)) {}

  void Present(const Screen& s, const TextConsole& c, bool g) override { inner_.Present(s, c, g); }
  void Pump(InputState& input, ReadKind kind) override {
    size_t before = input.keys.Size();
    if (before == 0 && delivered_ + 1 == look_at && platform && !looked && kind != ReadKind::Busy) {
      // The screen the user sees when pressing that key.
      looked = true;
      seen = Pixels(platform->screen);
      for (const auto& name : watched) seen_files[name] = GameFile(platform->dos.GameDir(), name);
      if (at_look) at_look();
    }
    inner_.Pump(input, kind);
    size_t after = input.keys.Size();
    if (after > before) {
      delivered_ += after - before;
      if (!armed && arm_after > 0 && delivered_ >= arm_after && platform) {
        armed = true;
        platform->dos.faults = fault;
        for (const auto& name : watched) armed_files[name] = GameFile(platform->dos.GameDir(), name);
      }
    }
  }
  uint64_t NowMs() override { return inner_.NowMs(); }
  void SleepMs(int ms) override { inner_.SleepMs(ms); }
  void Tone(int hz, int ms) override { inner_.Tone(hz, ms); }
  int ClockSeconds() override { return inner_.ClockSeconds(); }
  bool Headless() const override { return !window; }
  void SetTitle(const std::string& utf8) override { titles.push_back(utf8); }
  bool ScriptDone() const { return inner_.ScriptDone(); }
  size_t Delivered() const { return delivered_; }

  Platform* platform = nullptr;
  bool window = false;  // behave as a window host (scripted keys all the same)
  size_t arm_after = 0;
  FileFaults fault;
  bool armed = false;
  size_t look_at = 0;
  bool looked = false;
  std::function<void()> at_look;  // run while the program waits for that key
  std::vector<std::string> watched;
  std::vector<std::string> titles;  // every window title, in order
  std::vector<uint8_t> seen;
  std::map<std::string, std::optional<std::string>> seen_files;
  std::map<std::string, std::optional<std::string>> armed_files;  // when the fault was set

 private:
  HeadlessHost inner_;
  size_t delivered_ = 0;
};

struct RunResult {
  int exit_code = -1;
  bool script_done = false;
  bool fault_fired = false;
  std::vector<uint8_t> seen;  // the screen at key `look_at` (empty if never)
  std::map<std::string, std::optional<std::string>> seen_files;
  std::map<std::string, std::optional<std::string>> armed_files;
  std::vector<std::string> leftover;  // files matching "*.$$$" and swap files after the run
  std::string console;                // the text screen at the end, rows joined by LF
  std::vector<std::string> titles;    // the window titles the program set, in order
  size_t keys_delivered = 0;
};

inline std::string ConsoleText(const TextConsole& console) {
  std::string out;
  for (const auto& row : console.Cells()) {
    std::string line;
    for (const auto& cell : row) line += char(cell.ch);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

// Runs one program over the key script in `dir`.
inline RunResult RunTool(Tool tool, const fs::path& dir, const std::string& keys, const std::string& argument,
                         const std::function<void(FaultHost&)>& setup = {}) {
  RunResult out;
  ScriptParse parse = ParseKeyScript(keys);
  EXPECT_TRUE(parse.ok()) << parse.error;
  FaultHost host(parse.events);
  if (setup) setup(host);
  {
    Platform p(host, Dos(dir));
    p.dos.AddDataDir(fs::path(VEX_SOURCE_DIR) / "data");
    host.platform = &p;
    try {
      switch (tool) {
        case Tool::Icon: out.exit_code = RunIconEditor(p); break;
        case Tool::Map: {
          std::unique_ptr<MusicKit> music = MakeSoundKit(p);
          out.exit_code = RunMapEditor(p, *music, argument);
          break;
        }
        case Tool::Conv: out.exit_code = RunConverter(p); break;
      }
    } catch (const HostExit& exit) {
      out.exit_code = exit.code;
    }
    // The count runs down to 0 when the chosen write has failed.
    out.fault_fired = host.armed && host.fault.fail_write_at > 0 && p.dos.faults.fail_write_at == 0;
    out.console = ConsoleText(p.console);
    host.platform = nullptr;
  }
  out.script_done = host.ScriptDone();
  out.keys_delivered = host.Delivered();
  out.seen = std::move(host.seen);
  out.seen_files = std::move(host.seen_files);
  out.armed_files = std::move(host.armed_files);
  out.titles = std::move(host.titles);
  for (const auto& e : Dos(dir).Find("*.$$$", 0)) out.leftover.push_back(e.name);
  for (const auto& e : fs::directory_iterator(dir))
    if (SwapFileOwner(e.path().filename().string()) != 0)
      out.leftover.push_back(e.path().filename().string());
  return out;
}

// Number of keys in a script (what the host counts).
inline size_t KeyCount(const std::string& keys) {
  ScriptParse parse = ParseKeyScript(keys);
  size_t n = 0;
  for (const auto& e : parse.events) n += e.kind == ScriptEvent::Key;
  return n;
}

}  // namespace vex::reliability
