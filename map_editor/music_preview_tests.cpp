#include "platform/audio/song_decoder.h"
#include "platform/audio/song_test_support.h"
#include "platform/hosts/sound_kit.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "converter/core/config_file.h"
#include "icon_editor/core/icon_file.h"
#include "map_editor/map_editor.h"
#include "platform/hosts/host_sdl.h"
#include "platform/screen/host.h"
#include "platform/screen/platform.h"

namespace vex::map_editor {
namespace {

namespace fs = std::filesystem;

using test::OneNoteSong;

std::vector<int16_t> Samples(const fs::path& file, size_t from_byte) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<int16_t> out;
  for (size_t k = from_byte & ~size_t(1); k + 1 < bytes.size(); k += 2)
    out.push_back(int16_t(uint8_t(bytes[k]) | (uint8_t(bytes[k + 1]) << 8)));
  return out;
}

bool Silent(const std::vector<int16_t>& samples) {
  for (int16_t s : samples)
    if (s != 0) return false;
  return true;
}

// The audio device writes on its own thread at its own pace, slower on a
// loaded machine: wait for what a test needs to see, not for a fixed time.
bool WaitFor(const std::function<bool()>& ready, int limit_ms = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

size_t SizeOf(const fs::path& file);

// The last `bytes` of the capture (empty while it is shorter).
std::vector<int16_t> Tail(const fs::path& file, size_t bytes) {
  const size_t size = SizeOf(file);
  return size < bytes ? std::vector<int16_t>{} : Samples(file, size - bytes);
}

size_t SizeOf(const fs::path& file) {
  std::error_code ec;
  const auto n = fs::file_size(file, ec);
  return ec ? 0 : size_t(n);
}

class MusicKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / (std::string("vex_music_kit_") + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    capture_ = dir_ / "capture.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture_.c_str(), 1);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_, capture_;
};

TEST_F(MusicKitTest, SongSoundsUntilStoppedThenSilence) {
  if (!HaveSongDecoder()) GTEST_SKIP() << "built without the AdLib player";
  auto kit = MakeSdlSoundKit();
  auto song = OneNoteSong();
  std::ofstream(dir_ / "SONG.AMF", std::ios::binary).write(reinterpret_cast<const char*>(song.data()), long(song.size()));
  Dos dos(dir_);
  // The child has a few seconds to say the song loaded; on a loaded machine
  // (or under the sanitizers) it may miss them now and then: three tries.
  int result = dos_error::kBadFileNumber;
  for (int tries = 0; tries < 3 && result == dos_error::kBadFileNumber; ++tries)
    result = kit->LoadAndPlay(dos, "song.amf");
  if (result == dos_error::kDeviceIo) GTEST_SKIP() << "no SDL disk audio driver";
  ASSERT_EQ(result, dos_error::kNone);
  EXPECT_TRUE(WaitFor([&] { return !Silent(Samples(capture_, 0)); })) << "nothing sounded while playing";
  kit->Stop();
  size_t stopped_at = SizeOf(capture_);
  // Skip a few buffers that may have been queued before the stop.
  const size_t from = stopped_at + 4 * 2048;
  ASSERT_TRUE(WaitFor([&] { return SizeOf(capture_) >= from + 4 * 2048; })) << "the device stopped writing";
  auto after = Samples(capture_, from);
  ASSERT_FALSE(after.empty()) << "the device stopped writing";
  EXPECT_TRUE(Silent(after));
}

TEST_F(MusicKitTest, MissingOrUnknownFilePlaysNothing) {
  if (!HaveSongDecoder()) GTEST_SKIP() << "built without the AdLib player";
  auto kit = MakeSdlSoundKit();
  Dos dos(dir_);
  EXPECT_EQ(kit->LoadAndPlay(dos, "NONE.amf"), dos_error::kFileNotFound);
  std::ofstream(dir_ / "JUNK.AMF", std::ios::binary) << "not music at all";
  EXPECT_NE(kit->LoadAndPlay(dos, "JUNK.amf"), dos_error::kNone);
  kit->Stop();  // stopping with nothing loaded is harmless
  SilentMusicKit silent;
  EXPECT_EQ(silent.LoadAndPlay(dos, "NONE.amf"), dos_error::kFileNotFound);
}

// The SDL window host itself, with key presses put into SDL's event queue
// when the program reads the keyboard and the key's delay has passed: the
// keys travel the way a person's do.
class SdlKeysHost : public Host {
 public:
  struct Step {
    int delay_ms;
    SDL_Scancode key;
    std::function<void()> before;
    std::function<bool()> ready = {};  // the key waits for this too (at most 10 s)
  };
  SdlKeysHost(SdlHost& real, std::deque<Step> steps) : real_(real), steps_(std::move(steps)) {}

  void Present(const Screen& screen, const TextConsole& console, bool graphics) override {
    real_.Present(screen, console, graphics);
  }
  void Pump(InputState& input, ReadKind kind) override {
    if (kind != ReadKind::Busy) {
      if (steps_.empty()) throw HostExit{3};
      auto due = last_ + std::chrono::milliseconds(steps_.front().delay_ms);
      if (kind == ReadKind::Blocking) std::this_thread::sleep_until(due);
      if (kind == ReadKind::Blocking && steps_.front().ready) WaitFor(steps_.front().ready);
      const bool ready = !steps_.front().ready || steps_.front().ready() ||
                         std::chrono::steady_clock::now() > due + std::chrono::seconds(10);
      if (std::chrono::steady_clock::now() >= due && ready) {
        if (steps_.front().before) steps_.front().before();
        Press(steps_.front().key);
        steps_.pop_front();
        last_ = std::chrono::steady_clock::now();
      }
    }
    real_.Pump(input, kind);
  }
  uint64_t NowMs() override { return real_.NowMs(); }
  void SleepMs(int ms) override { real_.SleepMs(ms); }
  void Tone(int hz, int ms) override { real_.Tone(hz, ms); }
  // A clock that ticks at every reading keeps the start-up pause short.
  int ClockSeconds() override { return ++seconds_ % 60; }
  bool Headless() const override { return false; }

 private:
  static void Press(SDL_Scancode key) {
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
      SDL_Event e{};
      e.type = type;
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.scancode = key;
      e.key.keysym.sym = SDL_GetKeyFromScancode(key);
      SDL_PushEvent(&e);
    }
  }
  SdlHost& real_;
  std::deque<Step> steps_;
  int seconds_ = 0;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// What one run of the preview scenario saw.
struct PreviewRun {
  bool skipped = false;
  std::string skip_reason;
  int code = -1;
  size_t at_key = 0;
  std::vector<int16_t> played, after;
};

// A game folder for the preview: one song in the config's music list.
void WritePreviewGame(const fs::path& dir) {
  fs::create_directories(dir);
  Dos dos(dir);
  ASSERT_EQ(CreateConfigFile(dos, "GAME"), 0);
  GameConfig c;
  c.hero_icon = "HERO";
  c.lists[kIconSheetList] = {"TILES"};
  c.lists[kMusicList] = {"SONG"};
  ASSERT_EQ(SaveConfig(dos, "GAME", c), 0);
  ASSERT_EQ(WriteIconFile(dos, "HERO.ICN", IconSheet{}), 0);
  ASSERT_EQ(WriteIconFile(dos, "TILES.ICN", IconSheet{}), 0);
  ASSERT_EQ(dos.WriteAll("SONG.AMF", OneNoteSong()), 0);
}

TEST_F(MusicKitTest, PreviewPlaysUntilTheKeyAndTheEditorGoesOn) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // Each try has a game folder and a capture of its own: a try that missed
  // its moment leaves nothing (an editor's files, a half-written capture)
  // for the next one to start from.
  auto attempt = [&](int n) {
    PreviewRun run;
    const fs::path game = dir_ / ("try" + std::to_string(n)) / "game";
    WritePreviewGame(game);
    if (::testing::Test::HasFatalFailure()) return run;
    const fs::path capture = dir_ / ("try" + std::to_string(n)) / "capture.raw";
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    auto kit = MakeSdlSoundKit();
    if (!HaveSongDecoder()) {
      run.skipped = true;
      run.skip_reason = "built without the AdLib player";
      return run;
    }
    std::string error;
    auto window = SdlHost::Create("vex-map", 1, error);
    if (!window) {
      run.skipped = true;
      run.skip_reason = "no SDL window: " + error;
      return run;
    }
    std::deque<SdlKeysHost::Step> steps = {
        {0, SDL_SCANCODE_SPACE, {}},  // past the file check
        {0, SDL_SCANCODE_F5, {}},
        {0, SDL_SCANCODE_1, {}},
        {0, SDL_SCANCODE_RETURN, {}},
        {300, SDL_SCANCODE_SPACE, [&] { run.at_key = SizeOf(capture); },
         [&] { return !Silent(Samples(capture, 0)); }},
        // Esc once the device has been writing silence for a while: the key
        // stopped the music (how soon after the key depends on the machine).
        // The capture is taken here: a later tone (the leave question) opens
        // a device of its own, and the disk driver starts its file anew.
        {300, SDL_SCANCODE_ESCAPE,
         [&] {
           run.played = Samples(capture, 0);
           run.after = Tail(capture, 8 * 2048);
         },
         [&] {
           auto t = Tail(capture, 8 * 2048);
           return !t.empty() && Silent(t);
         }},
        {0, SDL_SCANCODE_RETURN, {}},
    };
    SdlKeysHost host(*window, std::move(steps));
    Dos dos(game);
    dos.AddDataDir(fs::path(VEX_SOURCE_DIR) / "data");
    Platform p(host, std::move(dos));
    try {
      run.code = RunMapEditor(p, *kit, "GAME");
    } catch (const HostExit& e) {
      run.code = 100 + e.code;
    }
    return run;
  };
  // Keys travel through the window system's queue and the sound through a
  // real-time device: on a loaded machine a run can miss its moment, so
  // the scenario gets three tries; a fault shows in every one.
  PreviewRun run;
  for (int tries = 0; tries < 3; ++tries) {
    run = attempt(tries);
    if (HasFatalFailure()) return;
    if (run.skipped) GTEST_SKIP() << run.skip_reason;
    if (run.code == 0 && run.at_key > 0 && !Silent(run.played) && !run.after.empty() && Silent(run.after)) break;
  }
  ASSERT_EQ(run.code, 0);
  ASSERT_GT(run.at_key, 0u) << "no audio was written while the message waited";
  EXPECT_FALSE(Silent(run.played)) << "the preview played nothing";
  ASSERT_FALSE(run.after.empty());
  EXPECT_TRUE(Silent(run.after)) << "the music went on after the key";
}

}  // namespace
}  // namespace vex::map_editor
