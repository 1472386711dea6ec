#include "player/run_player.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>

#include "hangul/text/johab.h"
#include "player/session/play_session.h"
#include "player/session/play_test.h"
#include "player/session/save_file.h"

namespace vex::player {
namespace {

// While a notice is counting down, the loop polls with this pause between
// reads (one frame of a 60 Hz screen); otherwise it waits for a key without
// waking, so a key is answered at once and an idle game costs nothing.
constexpr int kPollMs = 16;

// The config to play: the one named, else the folder's only NAME.CFG.
std::string ConfigOf(Dos& dos, const std::string& argument, std::string& error) {
  if (!argument.empty()) {
    std::string base = argument;
    if (const auto dot = base.find('.'); dot != std::string::npos) base.resize(dot);
    return base;
  }
  const auto configs = dos.Find("*.CFG", 0);
  if (configs.size() == 1) {
    std::string base = configs[0].name;
    if (const auto dot = base.find('.'); dot != std::string::npos) base.resize(dot);
    for (char& c : base) c = char(std::toupper(static_cast<unsigned char>(c)));
    return base;
  }
  error = configs.empty() ? "no NAME.CFG in " + dos.GameDir().string() + ": nothing to play"
                          : "several configs in " + dos.GameDir().string() + "; name the one to play";
  return {};
}

void WriteState(const std::string& file, const std::string& json) {
  if (file.empty()) return;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << json << "\n";
  if (!out) std::fprintf(stderr, "vex-play: cannot write %s\n", file.c_str());
}

void Present(Platform& p, PlaySession& session) {
  session.Draw(p.screen);
  p.Present();
}

int Play(Platform& p, PlaySession& session, bool watch) {
  p.SetGraphicsMode();
  Present(p, session);
  uint64_t last = p.Millis();
  for (;;) {
    std::string k;
    if (watch && !session.Reload().empty()) {
      p.SetTitle(session.Title() + " — vex-play");
      Present(p, session);
    }
    if (session.Timed() || watch) {
      k = p.InKey();
      if (k.empty()) p.SleepUnchanged(kPollMs);
    } else {
      k = p.WaitKey();
    }
    const uint64_t now = p.Millis();
    if (now > last) session.Tick(int(now - last));
    last = now;
    if (!k.empty()) session.Key({k, p.ShiftHeld()});
    if (session.Left()) return 0;
    if (session.Changed()) Present(p, session);
  }
}

}  // namespace

int RunPlayer(Platform& p, MusicKit& sound, const std::string& argument, const PlayerOptions& options) {
  std::string error;
  const std::string config = ConfigOf(p.dos, argument, error);
  if (config.empty()) {
    p.console.SetColour(7);
    p.console.Print("vex-play: " + error);
    std::fprintf(stderr, "vex-play: %s\n", error.c_str());
    p.HoldFailureMessage();
    return 1;
  }
  SessionOptions session_options;
  session_options.config = config + ".CFG";
  session_options.seed = options.seed;
  session_options.watch = options.watch;
  session_options.stage = options.stage;
  if (!options.stage_name.empty()) {
    FolderFiles folder(p.dos);
    session_options.stage = StageNumberOf(folder, session_options.config, options.stage_name);
    if (session_options.stage == 0) {
      const std::string words = "vex-play: " + options.stage_name + " is not a stage of " + session_options.config;
      p.console.SetColour(7);
      p.console.Print(words);
      std::fprintf(stderr, "%s\n", words.c_str());
      p.HoldFailureMessage();
      return 2;
    }
  }
  session_options.save_file = SaveFilePath(options.user_dir, p.dos.GameDir(), config);
  auto session = std::make_unique<PlaySession>(p.dos, sound, session_options);
  p.SetTitle(session->Title() + " — vex-play");
  // What could not be loaded is said on the terminal too, where it stays.
  for (const std::string& line : session->ProblemLines())
    std::fprintf(stderr, "vex-play: %s\n", JohabToUtf8(line).c_str());
  // The window's close button leaves at once; the state is written either way.
  CloseAnswer close(p, [] { return true; });
  int code = 0;
  try {
    code = Play(p, *session, options.watch);
  } catch (const HostExit&) {
    WriteState(options.state_file, session->StateJson());
    throw;
  }
  WriteState(options.state_file, session->StateJson());
  return code;
}

}  // namespace vex::player
