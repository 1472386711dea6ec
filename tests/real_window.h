#pragma once
// A real X server for the faults the headless host cannot show: Xvfb on a
// display it picks itself, a program in a real SDL window on it (the x11
// video driver, not dummy), keys typed into that window, and the window's
// pixels and title as the X server holds them.
//
//   RealDisplay x;
//   if (!x.ok()) GTEST_SKIP() << x.error();
//   WindowedProgram p(x, dir, {bin + "/vex-map", "--scale", "1", "DEMO"});
//   auto id = x.FindWindow("vex-map");
//   x.Type(*id, {"space"});
//   auto shot = x.Grab(*id);
//   // or: wait for the headless host's screenshot of the same keys
//   auto got = WaitForPicture(x, *id, ReadPng(dir / "want.png"), 15);
//
// Tools: Xvfb (xvfb), xwd (x11-apps), xprop and xwininfo (x11-utils),
// xdotool (xdotool); tools/install-deps.sh installs them.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/screen/png_read.h"

namespace vex::testing {

// The window's pixels as 0xRRGGBB, row by row.
struct WindowPixels {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  uint32_t At(int x, int y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
};

namespace real_window_detail {

inline std::string Output(const std::string& command) {
  std::string out;
  if (FILE* f = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    ::pclose(f);
  }
  return out;
}

inline uint32_t Big32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
         uint32_t(uint8_t(b[at + 3]));
}

// An XWD dump of a TrueColor window (24 or 32 bits a pixel), as xwd
// writes it: a header of big-endian words, the colour map, the rows.
inline std::optional<WindowPixels> DecodeXwd(const std::string& b) {
  if (b.size() < 100) return std::nullopt;
  const uint32_t header = Big32(b, 0), width = Big32(b, 16), height = Big32(b, 20);
  const uint32_t byte_order = Big32(b, 28), bits = Big32(b, 44), row_bytes = Big32(b, 48);
  const uint32_t red_mask = Big32(b, 56), green_mask = Big32(b, 60), blue_mask = Big32(b, 64);
  const uint32_t colours = Big32(b, 76);
  if ((bits != 24 && bits != 32) || width == 0 || height == 0 || width > 8192 || height > 8192) return std::nullopt;
  const size_t start = size_t(header) + size_t(colours) * 12;
  if (b.size() < start + size_t(row_bytes) * height || row_bytes < width * (bits / 8)) return std::nullopt;
  auto channel = [](uint32_t v, uint32_t mask) {
    if (mask == 0) return 0u;
    int shift = 0;
    while (!(mask >> shift & 1)) ++shift;
    return (v & mask) >> shift;
  };
  WindowPixels out{int(width), int(height), std::vector<uint32_t>(size_t(width) * height)};
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const size_t at = start + size_t(y) * row_bytes + size_t(x) * (bits / 8);
      uint32_t v = 0;
      for (uint32_t k = 0; k < bits / 8; ++k) {
        const uint32_t byte = uint8_t(b[at + k]);
        v |= byte_order == 0 ? byte << (8 * k) : byte << (8 * (bits / 8 - 1 - k));
      }
      out.rgb[size_t(y) * width + x] =
          channel(v, red_mask) << 16 | channel(v, green_mask) << 8 | channel(v, blue_mask);
    }
  return out;
}

}  // namespace real_window_detail

class RealDisplay {
 public:
  RealDisplay() {
    for (const char* tool : {"Xvfb", "xwd", "xprop", "xwininfo", "xdotool"})
      if (real_window_detail::Output(std::string("command -v ") + tool).empty()) {
        error_ = std::string("no ") + tool + " on this machine (tools/install-deps.sh installs it)";
        return;
      }
    int fds[2];
    if (::pipe(fds) != 0) {
      error_ = "no pipe for Xvfb";
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
      const std::string fd = std::to_string(fds[1]);
      // -noreset: the server stays as it is when its last client leaves.
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && ::poll(&p, 1, 10000) > 0) {
      char c[16];
      const ssize_t n = ::read(fds[0], c, sizeof c);
      if (n <= 0) break;
      number.append(c, size_t(n));
    }
    ::close(fds[0]);
    if (number.empty() || number.find('\n') == std::string::npos) {
      error_ = "Xvfb could not start (is the xvfb package installed?)";
      Stop();
      return;
    }
    name_ = ":" + number.substr(0, number.find('\n'));
  }
  ~RealDisplay() { Stop(); }
  RealDisplay(const RealDisplay&) = delete;
  RealDisplay& operator=(const RealDisplay&) = delete;

  bool ok() const { return !name_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& name() const { return name_; }

  // The first top-level window of this X class, waiting up to `seconds`.
  std::optional<std::string> FindWindow(const std::string& window_class, double seconds = 10) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
      const std::string tree = Run("xwininfo -root -children");
      const std::string tag = "(\"" + window_class + "\" \"" + window_class + "\")";
      for (size_t at = tree.find(tag); at != std::string::npos; at = tree.find(tag, at + 1)) {
        const size_t line = tree.rfind('\n', at);
        const size_t id = tree.find("0x", line == std::string::npos ? 0 : line);
        if (id != std::string::npos && id < at) return tree.substr(id, tree.find(' ', id) - id);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
  }

  std::optional<WindowPixels> Grab(const std::string& window) const {
    return real_window_detail::DecodeXwd(Run("xwd -silent -id " + window));
  }

  // Waits until two grabs `pause_ms` apart are the same (a fade or a
  // redraw has ended), up to `seconds`; false when it never settled.
  bool WaitUntilStill(const std::string& window, int pause_ms = 250, double seconds = 10) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::optional<WindowPixels> last = Grab(window);
    while (std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
      std::optional<WindowPixels> now = Grab(window);
      if (now && last && now->rgb == last->rgb) return true;
      last = std::move(now);
    }
    return false;
  }

  // The title a desktop shows: the UTF-8 one.
  std::string Title(const std::string& window) const { return Run("xprop -notype -id " + window + " _NET_WM_NAME"); }

  // X key names ("space", "Escape", "y") typed into the window in turn.
  void Type(const std::string& window, const std::vector<std::string>& keys) const {
    for (const std::string& k : keys) Run("xdotool key --window " + window + " " + k);
  }

  std::string Run(const std::string& command) const {
    return real_window_detail::Output("DISPLAY=" + name_ + " " + command + " 2>/dev/null");
  }

 private:
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  std::string name_, error_;
};

// A program running in a real window on the display, in `dir`; its output
// goes to dir/window-out.txt. Killed when still running at the end.
class WindowedProgram {
 public:
  WindowedProgram(const RealDisplay& display, const std::filesystem::path& dir, std::vector<std::string> argv) {
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(dir.c_str()) != 0) ::_exit(126);
      const int out = ::open("window-out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, 1);
      ::dup2(out, 2);
      ::setenv("DISPLAY", display.name().c_str(), 1);
      ::setenv("SDL_VIDEODRIVER", "x11", 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
#ifdef VEX_SOURCE_DIR
      // Under the sanitizers: the desktop libraries' own allocations kept
      // until exit are no leak of the program's.
      ::setenv("LSAN_OPTIONS", "suppressions=" VEX_SOURCE_DIR "/tests/real_window.supp:print_suppressions=0", 0);
#endif
      std::vector<char*> args;
      for (std::string& a : argv) args.push_back(a.data());
      args.push_back(nullptr);
      ::execv(args[0], args.data());
      ::_exit(127);
    }
  }
  ~WindowedProgram() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  WindowedProgram(const WindowedProgram&) = delete;
  WindowedProgram& operator=(const WindowedProgram&) = delete;

  // The exit code, or nullopt when it has not ended within `seconds`.
  std::optional<int> Wait(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (pid_ > 0) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      if (std::chrono::steady_clock::now() >= end) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
  }

 private:
  pid_t pid_ = -1;
};

// Whether the window shows the palette PNG a headless run wrote, pixel for
// pixel (a window at scale 1).
inline bool ShowsPicture(const WindowPixels& got, const PngImage& want) {
  if (got.width != want.width || got.height != want.height) return false;
  for (int y = 0; y < want.height; ++y)
    for (int x = 0; x < want.width; ++x) {
      const png_color& c = want.palette[size_t(want.At(x, y))];
      if (got.At(x, y) != (uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue)) return false;
    }
  return true;
}

// The window's pixels once they are the picture's, or the last grab.
inline std::optional<WindowPixels> WaitForPicture(const RealDisplay& x, const std::string& id,
                                                  const PngImage& want, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::optional<WindowPixels> got;
  do {
    got = x.Grab(id);
    if (got && ShowsPicture(*got, want)) return got;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < end);
  return got;
}

// Writes what the window showed beside the test's files, for the one who
// looks into a failure; returns the file's path.
inline std::filesystem::path KeepWindowPicture(const WindowPixels& got, const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / "window.ppm";
  if (FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fprintf(f, "P6\n%d %d\n255\n", got.width, got.height);
    for (uint32_t v : got.rgb) {
      const unsigned char rgb[3] = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
      std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
  }
  return file;
}

// Runs `program` (vex-map, vex-icon...) on the headless host in `dir` with
// the key script `keys`; its exit code (3 when the script ran out).
inline int RunHeadless(const std::filesystem::path& dir, const std::string& program, const std::string& keys,
                       const std::string& arguments) {
  if (FILE* f = std::fopen((dir / "keys.txt").c_str(), "w")) {
    std::fprintf(f, "%s\n", keys.c_str());
    std::fclose(f);
  }
  const std::string command = "cd '" + dir.string() + "' && '" + program + "' --headless --keys keys.txt " +
                              arguments + " > out.txt 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace vex::testing
