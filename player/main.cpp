/*
 * Starts the player from the command line. The player's own options are taken out first, and what
 * remains goes to the common start, which calls back with a platform and the argument to open. The
 * callback makes the sound kit and runs the game, and its result becomes the result of the common
 * start.
 */
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/data_dirs.h"
#include "platform/base/files.h"
#include "platform/base/memory_reuse.h"
#include "platform/hosts/run_program.h"
#include "platform/hosts/sound_kit.h"
#include "player/run_player.h"

namespace {

// The player's own options come out before the common start sees the rest:
// --state FILE and --seed N. A bare folder or NAME.CFG (no "/") is given a
// "./" so that the common start opens it as a place, keeping its spelling.
bool TakePlayerOptions(std::vector<std::string>& args, vex::player::PlayerOptions& options, std::string& error) {
  // Collects what is passed on; args is replaced only on success, so an error leaves it as it
  // came.
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--watch") {
      options.watch = true;
      continue;
    }
    if (a == "--stage") {
      if (i + 1 >= args.size()) {
        error = "--stage needs a stage number or map name";
        return false;
      }
      const std::string& v = args[++i];
      int n = 0;
      const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
      // The number must use up the whole value: "12" is stage 12, while "12a" stops at the "a" and
      // is tried as a map name.
      if (r.ec == std::errc() && r.ptr == v.data() + v.size()) {
        if (n < 1) {
          error = "--stage counts from 1";
          return false;
        }
        options.stage = n;
      } else if (vex::Dos::IsValid83(v + ".MAP")) {
        options.stage_name = v;
      } else {
        error = "--stage takes a stage number or a map name";
        return false;
      }
      continue;
    }
    if (a == "--state" || a == "--seed") {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      const std::string& v = args[++i];
      if (a == "--state") {
        std::error_code ec;
        // Made absolute now, so that a later change of working directory does not move the file.
        options.state_file = std::filesystem::absolute(v, ec).string();
      } else {
        const auto r = std::from_chars(v.data(), v.data() + v.size(), options.seed);
        if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
          error = "--seed takes a whole number";
          return false;
        }
      }
      continue;
    }
    // A word right after one of these three options is its value, not a place: in "--keys demo"
    // the word stays as it is even if a folder demo exists.
    const bool word = !a.empty() && a[0] != '-' && (rest.empty() || (rest.back() != "--keys" && rest.back() != "--screenshot" && rest.back() != "--scale"));
    std::error_code ec;
    if (word && a.find('/') == std::string::npos && std::filesystem::exists(a, ec)) {
      rest.push_back("./" + a);
      continue;
    }
    rest.push_back(a);
  }
  args = std::move(rest);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  vex::KeepFreedMemoryForReuse();
  std::vector<std::string> args(argv + 1, argv + argc);
  vex::player::PlayerOptions options;
  std::string error;
  if (!TakePlayerOptions(args, options, error)) {
    std::fprintf(stderr, "vex-play: %s\n", error.c_str());
    return 2;
  }
  options.user_dir = vex::UserDataDir();
  // These pointers lead into the strings of args, which must stay alive and unchanged until
  // RunProgram returns.
  std::vector<char*> rest = {argv[0]};
  for (auto& a : args) rest.push_back(a.data());
  return vex::RunProgram(int(rest.size()), rest.data(), "vex-play", [&](vex::Platform& p, const std::string& argument) {
    std::unique_ptr<vex::MusicKit> sound = vex::MakeSoundKit(p);
    return vex::player::RunPlayer(p, *sound, argument, options);
  });
}
