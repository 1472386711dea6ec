#include "platform/hosts/run_program.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/base/data_dirs.h"
#include "platform/hosts/host_headless.h"
#include "platform/hosts/host_sdl.h"
#include "platform/hosts/key_script.h"


namespace vex {

namespace {

struct Options {
  bool headless = false;
  std::string keys_file;
  std::string screenshot;
  int scale = 0;
  std::string argument;
  std::string error;
};

std::string Trim(std::string s) {
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!s.empty() && blank(static_cast<unsigned char>(s.back()))) s.pop_back();
  size_t i = 0;
  while (i < s.size() && blank(static_cast<unsigned char>(s[i]))) ++i;
  return s.substr(i);
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  std::string rest;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        o.error = a + " needs a value";
        return;
      }
      out = argv[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--keys") {
      value(o.keys_file);
    } else if (a == "--screenshot") {
      value(o.screenshot);
    } else if (a == "--scale") {
      std::string v;
      value(v);
      const auto r = std::from_chars(v.data(), v.data() + v.size(), o.scale);
      if (r.ec != std::errc() || r.ptr != v.data() + v.size() || o.scale < 1 || o.scale > 8)
        o.error = "--scale takes a whole number from 1 to 8";
    } else if (a.rfind("--", 0) == 0) {
      // No game or file name starts so; a mistyped option is not an argument.
      o.error = "unknown option " + a + " (options: --headless --keys FILE --screenshot FILE.png --scale N)";
    } else {
      if (!rest.empty()) rest += ' ';
      rest += a;
    }
  }
  if (o.error.empty() && !o.headless && (!o.keys_file.empty() || !o.screenshot.empty()))
    o.error = "--keys and --screenshot are for --headless runs";
  std::transform(rest.begin(), rest.end(), rest.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  o.argument = Trim(rest);
  return o;
}

Dos MakeDos() {
  Dos dos;
  AddToolsetDataDirs(dos);
  return dos;
}

int RunHeadless(const Options& o, const ProgramBody& body) {
  std::vector<ScriptEvent> events;
  if (!o.keys_file.empty()) {
    std::ifstream in(o.keys_file, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read key script %s\n", o.keys_file.c_str());
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    ScriptParse parsed = ParseKeyScript(text.str());
    if (!parsed.ok()) {
      std::fprintf(stderr, "%s:%s\n", o.keys_file.c_str(), parsed.error.c_str());
      return 2;
    }
    events = std::move(parsed.events);
  }
  HeadlessHost host(std::move(events));
  host.SetScreenshot(o.screenshot);
  Platform p(host, MakeDos());
  int code;
  try {
    code = body(p, o.argument);
  } catch (const HostExit& e) {
    code = e.code;
  }
  p.Present();
  if (std::string err = host.WriteShot(o.screenshot); !err.empty()) std::fprintf(stderr, "%s\n", err.c_str());
  return code;
}

int RunWindow(std::string_view name, const Options& o, const ProgramBody& body) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    std::fprintf(stderr,
                 "%.*s: no display available. Run it on a desktop, or headless:\n"
                 "  %.*s --headless --keys FILE --screenshot FILE.png   (see docs/headless.md)\n",
                 int(name.size()), name.data(), int(name.size()), name.data());
    return 1;
  }
  std::string error;
  auto host = SdlHost::Create(std::string(name), o.scale, error);
  if (!host) {
    std::fprintf(stderr, "%.*s: cannot open a window: %s\n", int(name.size()), name.data(), error.c_str());
    return 1;
  }
  Platform p(*host, MakeDos());
  try {
    return body(p, o.argument);
  } catch (const HostExit& e) {
    return e.code;
  }
}

}  // namespace

int RunProgram(int argc, char** argv, std::string_view program_name, const ProgramBody& body) {
  Options o = ParseOptions(argc, argv);
  if (!o.error.empty()) {
    std::fprintf(stderr, "%.*s: %s\n", int(program_name.size()), program_name.data(), o.error.c_str());
    return 2;
  }
  return o.headless ? RunHeadless(o, body) : RunWindow(program_name, o, body);
}

}  // namespace vex
