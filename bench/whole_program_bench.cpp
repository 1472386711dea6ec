// Whole-program measurements of the three programs in the SDL window host
// (run it with SDL_VIDEODRIVER=dummy): start-up time, key-to-screen latency
// and idle CPU. The program body runs on the main thread exactly as its
// main() runs it; this driver only wraps the host and watches the frames.
//
//   whole_program_bench startup PROGRAM [RUNS]
//       Process start (taken by the parent just before fork) to the first
//       frame and to the main screen waiting for a key. Every pause of the
//       program (the start-up pause, fades, one-second messages) runs on a
//       virtual clock and is reported apart; a key wait during start-up is
//       answered at once.
//   whole_program_bench session PROGRAM
//       Keys pushed into SDL's event queue from a second thread while the
//       program waits; for each, the time until the next presented frame
//       that the host had to redraw. Idle CPU (getrusage, user + system, less the measuring thread)
//       over ten seconds of real time in the main loop, a dialog, Korean
//       input with its blinking cursor and a list; in vex-icon, the CPU while
//       the pointer moves 10 and 40 times a second; the peak memory.
//
// PROGRAM is vex-icon, vex-map, vex-conv or vex-play. Output lines start with RESULT
// and are read by tools/bench.sh. The frames are seen by wrapping two SDL
// calls: a definition in the executable takes the place of the library's,
// and calls the library's through dlsym(RTLD_NEXT). VEX_BENCH_FRAMES=1 in
// the environment prints how many rectangles each redrawn frame pushed.

#include <SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "converter/conv_state.h"
#include "icon_editor/icon_editor.h"
#include "map_editor/map_editor.h"
#include "platform/hosts/sound_kit.h"
#include "platform/hosts/host_sdl.h"
#include "platform/screen/platform.h"
#include "player/run_player.h"

namespace fs = std::filesystem;

namespace {

int64_t NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// What the frame hooks have seen, shared with the key thread.
struct FrameWatch {
  std::atomic<int64_t> last_frame_ns{0};  // last present of a redrawn frame
  std::atomic<int64_t> first_frame_ns{0};
  std::atomic<int> frames{0};
  // The program waits for a key on the graphics screen: inside a blocking
  // read now, or polling in an idle loop at last_idle_poll_ns.
  std::atomic<bool> in_blocking_read{false};
  std::atomic<int64_t> last_idle_poll_ns{0};
  // The host's wake-ups from waits and pauses so far.
  std::atomic<int64_t> wakeups{0};
};
FrameWatch g_watch;  // the hooks below have no other way to reach it

}  // namespace

// Every frame the host puts on the window passes through one of these two.
void SeenFrame(int rects) {
  if (std::getenv("VEX_BENCH_FRAMES")) std::fprintf(stderr, "frame: %d rectangles\n", rects);
  const int64_t now = NowNs();
  int64_t none = 0;
  g_watch.first_frame_ns.compare_exchange_strong(none, now);
  g_watch.last_frame_ns = now;
  ++g_watch.frames;
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int n) {
  using Fn = int (*)(SDL_Window*, const SDL_Rect*, int);
  static Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects"));
  const int r = real(window, rects, n);
  SeenFrame(n);
  return r;
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
  using Fn = int (*)(SDL_Window*);
  static Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface"));
  const int r = real(window);
  SeenFrame(1);
  return r;
}

namespace vex {
using converter::RunConverter;
using icon_editor::RunIconEditor;
using vex::MakeSoundKit;
using map_editor::RunMapEditor;
namespace {

// --- keys -----------------------------------------------------------------

struct SdlKey {
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  Uint16 mod = KMOD_NONE;
};

SdlKey ParseKey(const std::string& token) {
  SdlKey k;
  std::string name = token;
  auto take = [&](const char* prefix, Uint16 mod) {
    if (name.rfind(prefix, 0) == 0 && name.size() > std::strlen(prefix)) {
      k.mod = Uint16(k.mod | mod);
      name = name.substr(std::strlen(prefix));
    }
  };
  take("Ctrl+", KMOD_LCTRL);
  take("Alt+", KMOD_LALT);
  take("Shift+", KMOD_LSHIFT);
  static const std::pair<const char*, SDL_Scancode> kNamed[] = {
      {"Up", SDL_SCANCODE_UP},         {"Down", SDL_SCANCODE_DOWN},     {"Left", SDL_SCANCODE_LEFT},
      {"Right", SDL_SCANCODE_RIGHT},   {"Home", SDL_SCANCODE_HOME},     {"End", SDL_SCANCODE_END},
      {"PgUp", SDL_SCANCODE_PAGEUP},   {"PgDn", SDL_SCANCODE_PAGEDOWN}, {"Esc", SDL_SCANCODE_ESCAPE},
      {"Enter", SDL_SCANCODE_RETURN},  {"Space", SDL_SCANCODE_SPACE},   {"Tab", SDL_SCANCODE_TAB},
      {"Backspace", SDL_SCANCODE_BACKSPACE}, {"-", SDL_SCANCODE_MINUS}, {"=", SDL_SCANCODE_EQUALS},
  };
  for (const auto& [n, s] : kNamed)
    if (name == n) k.scancode = s;
  if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
    int f = std::atoi(name.c_str() + 1);
    k.scancode = f <= 10 ? SDL_Scancode(SDL_SCANCODE_F1 + f - 1) : f == 11 ? SDL_SCANCODE_F11 : SDL_SCANCODE_F12;
  } else if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
    k.scancode = SDL_Scancode(SDL_SCANCODE_A + (name[0] - 'a'));
  } else if (name.size() == 1 && name[0] >= '1' && name[0] <= '9') {
    k.scancode = SDL_Scancode(SDL_SCANCODE_1 + (name[0] - '1'));
  } else if (name == "0") {
    k.scancode = SDL_SCANCODE_0;
  }
  return k;
}

void PushKey(const SdlKey& k) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = k.scancode;
  e.key.keysym.sym = SDL_GetKeyFromScancode(k.scancode);
  e.key.keysym.mod = k.mod;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  e.key.keysym.mod = KMOD_NONE;
  SDL_PushEvent(&e);
}

// --- the wrapped host -----------------------------------------------------

// Forwards to the SDL host. In start-up mode every pause runs on a virtual
// clock (the program sees time pass, the process does not wait), a key wait
// is answered with Space at once, and the program ends the process when it
// first waits for a key on the graphics screen.
class MeasureHost : public Host {
 public:
  MeasureHost(std::unique_ptr<SdlHost> inner, bool startup, int64_t process_start_ns)
      : inner_(std::move(inner)), startup_(startup), process_start_ns_(process_start_ns) {}

  void Present(const Screen& screen, const TextConsole& console, bool graphics) override {
    graphics_ = graphics;
    inner_->Present(screen, console, graphics);
  }
  void Pump(InputState& input, ReadKind kind) override {
    if (startup_ && kind != ReadKind::Busy) {
      if (graphics_) ReportStartupAndExit();
      if (kind == ReadKind::Blocking && input.keys.Empty()) PushKey(ParseKey("Space"));
    }
    const bool waits = graphics_ && kind != ReadKind::Busy;
    if (waits && kind == ReadKind::Idle) g_watch.last_idle_poll_ns = NowNs();
    if (waits && kind == ReadKind::Blocking) g_watch.in_blocking_read = true;
    inner_->Pump(input, kind);
    g_watch.in_blocking_read = false;
    g_watch.wakeups = int64_t(inner_->Wakeups());
  }
  int WaitForInput(int slice_ms, int max_ms) override {
    if (startup_) {
      SleepMs(slice_ms);
      return slice_ms;
    }
    // A wait for input is the program waiting for a key, as a blocking read.
    if (graphics_) g_watch.in_blocking_read = true;
    const int waited = inner_->WaitForInput(slice_ms, max_ms);
    g_watch.in_blocking_read = false;
    g_watch.wakeups = int64_t(inner_->Wakeups());
    return waited;
  }
  uint64_t NowMs() override { return inner_->NowMs() + uint64_t(VirtualMs()); }
  void SleepMs(int ms) override {
    if (!startup_) return inner_->SleepMs(ms);
    inner_->SleepMs(0);
    (graphics_ ? graphics_virtual_ms_ : text_virtual_ms_) += ms;
  }
  void Tone(int hz, int ms) override {
    if (!startup_) return inner_->Tone(hz, ms);
    SleepMs(ms);
  }
  int ClockSeconds() override {
    if (!startup_) return inner_->ClockSeconds();
    auto wall = std::chrono::system_clock::now().time_since_epoch();
    int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(wall).count() + VirtualMs();
    return int((ms / 1000) % 60);
  }
  bool Headless() const override { return false; }

 private:
  int64_t VirtualMs() const { return text_virtual_ms_ + graphics_virtual_ms_; }

  [[noreturn]] void ReportStartupAndExit() {
    const int64_t ready = NowNs();
    auto ms = [&](int64_t t) { return double(t - process_start_ns_) / 1e6; };
    std::printf("RESULT startup first_frame_ms=%.2f ready_ms=%.2f text_screen_pause_ms=%lld graphics_pause_ms=%lld\n",
                ms(g_watch.first_frame_ns.load()), ms(ready), static_cast<long long>(text_virtual_ms_),
                static_cast<long long>(graphics_virtual_ms_));
    std::fflush(stdout);
    std::_Exit(0);  // the parent removes the game folder
  }

  std::unique_ptr<SdlHost> inner_;
  bool startup_;
  int64_t process_start_ns_;
  bool graphics_ = false;
  int64_t text_virtual_ms_ = 0, graphics_virtual_ms_ = 0;
};

// --- scenarios ------------------------------------------------------------

// A step is a key to press (latency measured unless it starts with "!"),
// or "idle:NAME" to measure the idle cost where the program now waits.
struct Scenario {
  const char* program;
  const char* argument;
  bool needs_demo_game;
  std::vector<std::string> steps;
};

const std::vector<Scenario>& Scenarios() {
  static const std::vector<Scenario> kAll = {
      {"vex-icon", "", false,
       {"idle:main loop", "pointer:10", "pointer:40", "Right", "Down", "Left", "Up", "d", "s", "a", "w", "e", "q", "End", "Home", "2", "1",
        "=", "-", "Ctrl+Right", "Ctrl+Left", "Space", "F1", "!Esc", "F4", "!Esc", "F7", "!Esc", "F11", "!Esc",
        "F3", "idle:list (file browser)", "!Esc", "Alt+v", "idle:HanInput (name prompt)", "!Esc", "Esc",
        "idle:dialog (leave question)", "!n"}},
      {"vex-map", "DEMO", true,
       {"idle:main loop", "Right", "Down", "Left", "Up", "PgDn", "PgUp", "End", "Home", "Ctrl+Right", "Ctrl+Left",
        "Tab", "Tab", "Space", "F9", "!Esc", "F8", "!Esc", "F1", "!Esc", "F3", "idle:list (map list)", "!Esc",
        "Enter", "idle:HanInput (cell text)", "!Esc", "Esc", "idle:dialog (leave question)", "!n"}},
      {"vex-conv", "", true,
       {"idle:main loop (menu list)", "Down", "Down", "Up", "Up", "Enter", "idle:list (file list)", "Down", "Up",
        "!Esc", "Down", "Enter", "idle:HanInput (new config name)", "!Esc", "!Up", "Esc",
        "idle:dialog (leave question)", "!n"}},
      // The demo from its title through the start message onto the map.
      {"vex-play", "", true,
       {"idle:title screen", "Enter", "idle:message window (start message)", "Enter", "Enter", "Enter",
        "idle:map", "Up", "Down", "Left", "Right", "Left", "Right", "F1", "!Esc", "Esc",
        "idle:dialog (leave question)", "!n"}},
  };
  return kAll;
}

const Scenario* FindScenario(const std::string& program) {
  for (const Scenario& s : Scenarios())
    if (program == s.program) return &s;
  return nullptr;
}

fs::path SourceDataDir() { return fs::path(VEX_SOURCE_DIR) / "data"; }

// A fresh game folder for one run, made the current directory.
// A fresh copy of the demo game in a folder of its own. The start-up runs
// make it in the parent before the clock starts: copying a game is not part
// of any program's start.
fs::path MakeGameDir(const Scenario& s) {
  fs::path dir = fs::temp_directory_path() / ("vex_whole_program_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  if (s.needs_demo_game)
    for (const auto& entry : fs::directory_iterator(SourceDataDir() / "demo"))
      if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
  return dir;
}

int RunBody(const Scenario& s, Platform& p) {
  std::string program = s.program;
  if (program == "vex-icon") return RunIconEditor(p);
  if (program == "vex-conv") return RunConverter(p);
  std::unique_ptr<MusicKit> music = MakeSoundKit(p);
  if (program == "vex-play") return player::RunPlayer(p, *music, s.argument, {});
  return RunMapEditor(p, *music, s.argument);
}

// The process's CPU time less this measuring thread's own (it wakes to push
// pointer moves, which is not the program's cost).
double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  timespec own{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &own);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6 -
         (double(own.tv_sec) + double(own.tv_nsec) / 1e9);
}

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool WaitsForKey() {
  return g_watch.in_blocking_read || NowNs() - g_watch.last_idle_poll_ns.load() < 100'000'000;
}

// Waits until the program waits for a key and no frame has been redrawn
// for `quiet_ms` (at most `limit_ms`; a blinking cursor redraws on its own).
void WaitQuiet(int quiet_ms, int limit_ms = 3000) {
  const int64_t give_up = NowNs() + int64_t(limit_ms) * 1'000'000;
  while (NowNs() < give_up &&
         (!WaitsForKey() || NowNs() - g_watch.last_frame_ns.load() < int64_t(quiet_ms) * 1'000'000))
    SleepMs(5);
}

// One line of /proc/self/status as a number ("VmHWM", "Threads").
long StatusField(const char* name) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long value = -1;
  const size_t n = std::strlen(name);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, name, n) == 0 && line[n] == ':') value = std::atol(line + n + 1);
  std::fclose(f);
  return value;
}

// The pointer moved over the window `per_second` times a second for the
// given time, across the drawing area and back.
void MovePointer(int per_second, int seconds) {
  const int moves = per_second * seconds;
  for (int i = 0; i < moves; ++i) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100 + (i * 7) % 300;
    e.motion.y = 100 + (i * 3) % 200;
    e.motion.xrel = 7;
    e.motion.yrel = 3;
    SDL_PushEvent(&e);
    SleepMs(1000 / per_second);
  }
}

// The key thread: plays the scenario, prints the figures, ends the process.
void PlayScenario(const Scenario& s, fs::path dir, int idle_seconds) {
  WaitQuiet(400, 20000);  // start-up, pause and fade done
  for (const std::string& step : s.steps) {
    if (step.rfind("pointer:", 0) == 0) {
      WaitQuiet(300);
      const int per_second = std::atoi(step.c_str() + 8);
      const int frames0 = g_watch.frames;
      const double cpu0 = CpuSeconds();
      const int64_t t0 = NowNs();
      MovePointer(per_second, idle_seconds);
      const double cpu = CpuSeconds() - cpu0;
      const double wall = double(NowNs() - t0) / 1e9;
      std::printf("RESULT pointer %s moves_per_second=%d cpu_percent=%.3f frames=%d seconds=%.1f\n", s.program,
                  per_second, 100.0 * cpu / wall, g_watch.frames - frames0, wall);
      std::fflush(stdout);
      continue;
    }
    if (step.rfind("idle:", 0) == 0) {
      WaitQuiet(300);
      const int frames0 = g_watch.frames;
      const int64_t wakeups0 = g_watch.wakeups;
      const double cpu0 = CpuSeconds();
      const int64_t t0 = NowNs();
      SleepMs(idle_seconds * 1000);
      const double cpu = CpuSeconds() - cpu0;
      const double wall = double(NowNs() - t0) / 1e9;
      std::printf("RESULT idle %s \"%s\" cpu_percent=%.3f frames=%d seconds=%.1f wakeups_per_second=%.1f\n",
                  s.program, step.substr(5).c_str(), 100.0 * cpu / wall, g_watch.frames - frames0, wall,
                  double(g_watch.wakeups - wakeups0) / wall);
      std::fflush(stdout);
      continue;
    }
    const bool measure = step[0] != '!';
    const std::string token = measure ? step : step.substr(1);
    WaitQuiet(measure ? 250 : 150);
    const int64_t before = g_watch.last_frame_ns;
    const int64_t pushed = NowNs();
    PushKey(ParseKey(token));
    const int64_t deadline = pushed + 1'000'000'000;
    // The frame's time is taken by the hook, so this thread need not spin.
    while (g_watch.last_frame_ns.load() == before && NowNs() < deadline) SleepMs(1);
    const int64_t shown = g_watch.last_frame_ns;
    if (!measure) continue;
    if (shown == before) std::printf("RESULT latency %s %s none\n", s.program, token.c_str());
    else std::printf("RESULT latency %s %s ms=%.3f\n", s.program, token.c_str(), double(shown - pushed) / 1e6);
    std::fflush(stdout);
  }
  // Threads counts this measuring thread too.
  std::printf("RESULT memory %s peak_kb=%ld threads=%ld\n", s.program, StatusField("VmHWM"), StatusField("Threads"));
  std::fflush(stdout);
  std::error_code ec;
  fs::remove_all(dir, ec);
  std::_Exit(0);
}

int RunChild(const Scenario& s, bool startup, int64_t process_start_ns, int idle_seconds, fs::path dir) {
  fs::current_path(dir);
  std::string error;
  auto sdl = SdlHost::Create(s.program, 1, error);
  if (!sdl) {
    std::fprintf(stderr, "cannot open a window: %s\n", error.c_str());
    return 1;
  }
  MeasureHost host(std::move(sdl), startup, process_start_ns);
  Dos dos(dir);
  dos.AddDataDir(SourceDataDir());
  Platform platform(host, std::move(dos));
  if (!startup) std::thread(PlayScenario, std::cref(s), dir, idle_seconds).detach();
  int code = 0;
  try {
    code = RunBody(s, platform);
  } catch (const HostExit& e) {
    code = e.code;
  }
  std::fprintf(stderr, "%s ended before the measurement was done (code %d)\n", s.program, code);
  fs::remove_all(dir);
  return 1;
}

// Runs this executable again as the start-up child, `runs` times.
int RunStartups(const Scenario& s, int runs, const char* self) {
  for (int k = 0; k < runs; ++k) {
    const fs::path dir = MakeGameDir(s);
    std::fflush(stdout);
    const int64_t t0 = NowNs();
    pid_t pid = fork();
    if (pid == 0) {
      std::string start = std::to_string(t0);
      execl(self, self, "--startup-child", s.program, start.c_str(), dir.c_str(), static_cast<char*>(nullptr));
      std::_Exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
  }
  return 0;
}

}  // namespace
}  // namespace vex

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s startup|session PROGRAM [RUNS|IDLE_SECONDS]\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  const vex::Scenario* s = vex::FindScenario(argv[2]);
  if (!s) {
    std::fprintf(stderr, "unknown program %s\n", argv[2]);
    return 2;
  }
  if (mode == "startup") return vex::RunStartups(*s, argc > 3 ? std::atoi(argv[3]) : 10, "/proc/self/exe");
  if (mode == "--startup-child" && argc > 4) return vex::RunChild(*s, true, std::atoll(argv[3]), 0, argv[4]);
  if (mode == "session") return vex::RunChild(*s, false, 0, argc > 3 ? std::atoi(argv[3]) : 10, vex::MakeGameDir(*s));
  std::fprintf(stderr, "unknown mode %s\n", argv[1]);
  return 2;
}
