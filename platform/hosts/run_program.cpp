/*
 * Takes a program from its command line to its exit code. Options are parsed first, and --version
 * and --help are answered before anything is opened. Then the start folder is entered, the data
 * folder is checked, and the body runs on either a headless or a window host. The order matters
 * because entering the folder changes the current directory of the whole process. Bad options, an
 * unusable start folder and a bad key script give 2, and no data or no display gives 1; otherwise
 * the code comes from the body or from the HostExit it threw.
 */
#include "platform/hosts/run_program.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/base/data_dirs.h"
#include "platform/hosts/host_headless.h"
#include "platform/hosts/host_sdl.h"
#include "platform/hosts/key_script.h"
#include "platform/hosts/program_help.h"
#include "platform/hosts/start_place.h"

namespace vex {

namespace {

struct Options {
  bool headless = false;
  std::string keys_file;
  std::string screenshot;
  // 0 means not given, as --scale itself accepts only 1 to 8.
  int scale = 0;
  bool help = false;
  bool version = false;
  std::vector<std::string> words;  // the argument's words as typed
  std::string error;
};

std::string Trim(std::string s) {
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!s.empty() && blank(static_cast<unsigned char>(s.back()))) s.pop_back();
  size_t i = 0;
  while (i < s.size() && blank(static_cast<unsigned char>(s[i]))) ++i;
  // For a string of blanks only, the first loop has already emptied it, and substr(0) of an empty
  // string is valid.
  return s.substr(i);
}

// Never stops at an error: it goes on through the arguments and leaves the message in error, which
// the caller must check before using the other fields.
Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        o.error = a + " needs a value";
        return;
      }
      // Moves the outer loop's index too, so the value is not read again as an option or a word.
      out = argv[++i];
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--keys") {
      value(o.keys_file);
    } else if (a == "--screenshot") {
      value(o.screenshot);
    } else if (a == "--scale") {
      std::string v;
      value(v);
      const auto r = std::from_chars(v.data(), v.data() + v.size(), o.scale);
      // The end check refuses trailing characters: 2x parses as 2 but stops at the x.
      if (r.ec != std::errc() || r.ptr != v.data() + v.size() || o.scale < 1 || o.scale > 8)
        o.error = "--scale takes a whole number from 1 to 8";
    } else if (a.rfind("--", 0) == 0) {
      // No game or file name starts so; a mistyped option is not an argument.
      o.error = "unknown option " + a +
                " (options: --headless --keys FILE --screenshot FILE.png --scale N --help --version)";
    } else {
      o.words.push_back(a);
    }
  }
  // Checked after the loop so that --headless may come before or after the options that need it.
  // An earlier error is kept.
  if (o.error.empty() && !o.headless && (!o.keys_file.empty() || !o.screenshot.empty()))
    o.error = "--keys and --screenshot are for --headless runs";
  return o;
}

// The words joined, upper-cased and trimmed, as every program takes them.
std::string ArgumentText(const std::vector<std::string>& words) {
  std::string rest;
  for (const auto& w : words) {
    // The blank goes in only between words, so the words demo and 3 become DEMO 3.
    if (!rest.empty()) rest += ' ';
    rest += w;
  }
  std::transform(rest.begin(), rest.end(), rest.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  return Trim(rest);
}

// A first word with a path moves the run into that folder; the options'
// files stay where they were named from. Empty or why not.
std::string EnterStartPlace(std::string_view program, Options& o) {
  std::vector<std::string>& words = o.words;
  // Without a path in the first word, the run stays in the current folder and the words are left
  // alone.
  if (words.empty() || !IsPathArgument(words.front())) return {};
  StartPlace place = ResolveStartPlace(program, words.front());
  if (!place.ok()) return place.error;
  std::error_code ec;
  // Has to come before the folder change, or relative names would be looked up in the new folder.
  // Started in /work, --keys a.txt becomes /work/a.txt.
  for (std::string* file : {&o.keys_file, &o.screenshot})
    if (!file->empty()) *file = std::filesystem::absolute(*file, ec).string();
  std::filesystem::current_path(place.folder, ec);
  if (ec) return "cannot open the folder " + place.folder.string() + ": " + ec.message();
  words.erase(words.begin());
  // The path gives way to the argument derived from it. When that is empty, the remaining words
  // move up.
  if (!place.argument.empty()) words.insert(words.begin(), place.argument);
  return {};
}

Dos MakeDos() {
  Dos dos;
  AddToolsetDataDirs(dos);
  return dos;
}

int RunHeadless(const Options& o, const std::string& argument, const ProgramBody& body) {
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
      // The parser's message already begins with the line number, so the output reads as
      // FILE:LINE: message.
      std::fprintf(stderr, "%s:%s\n", o.keys_file.c_str(), parsed.error.c_str());
      return 2;
    }
    events = std::move(parsed.events);
  }
  // The host is declared before the Platform built on it, so it is destroyed after it.
  HeadlessHost host(std::move(events));
  host.SetScreenshot(o.screenshot);
  Platform p(host, MakeDos());
  int code;
  // A HostExit ends the body from any depth of calls. Catching it here lets the final screen still
  // be presented and the screenshot written.
  try {
    code = body(p, argument);
  } catch (const HostExit& e) {
    code = e.code;
  }
  p.Present();
  // A screenshot that can't be written is reported but does not change the exit code.
  if (std::string err = host.WriteShot(o.screenshot); !err.empty()) std::fprintf(stderr, "%s\n", err.c_str());
  return code;
}

int RunWindow(std::string_view name, const Options& o, const std::string& argument, const ProgramBody& body) {
  // Any one of the three variables is enough, and only its presence counts. SDL_VIDEODRIVER lets a
  // run go on without a desktop.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    // The name is a string_view, which need not end in a zero byte, so it is printed with an
    // explicit length.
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
    // The return value is worked out inside the try, so a HostExit from the body is turned into
    // its code here as well.
    return body(p, argument);
  } catch (const HostExit& e) {
    return e.code;
  }
}

}  // namespace

int RunProgram(int argc, char** argv, std::string_view program_name, const ProgramBody& body) {
  Options o = ParseOptions(argc, argv);
  const int name_length = int(program_name.size());
  // Option errors win over --help and --version, even when those were given too.
  if (!o.error.empty()) {
    std::fprintf(stderr, "%.*s: %s\n", name_length, program_name.data(), o.error.c_str());
    return 2;
  }
  if (o.version) return std::fputs(VersionLine(program_name).c_str(), stdout), 0;
  // Answered before the start folder is entered, so a path on the same command line has no effect
  // on the folders shown.
  if (o.help) return std::fputs(HelpText(program_name, MakeDos()).c_str(), stdout), 0;
  if (std::string err = EnterStartPlace(program_name, o); !err.empty()) {
    std::fprintf(stderr, "%.*s: %s\n", name_length, program_name.data(), err.c_str());
    return 2;
  }
  // Said on the terminal before any window opens, where it can be read.
  if (const Dos dos = MakeDos(); !FindDataFolder(dos)) {
    std::fprintf(stderr, "%.*s: %s\n", name_length, program_name.data(), MissingDataMessage(dos).c_str());
    return 1;
  }
  // Taken only now, because EnterStartPlace may have replaced or removed the first word.
  const std::string argument = ArgumentText(o.words);
  return o.headless ? RunHeadless(o, argument, body) : RunWindow(program_name, o, argument, body);
}

}  // namespace vex
