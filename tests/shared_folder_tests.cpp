// Programs sharing one game folder, files left by runs that ended without
// cleaning up, and hostile files that reach the music library: none of
// them costs the author work.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "converter/core/config_file.h"
#include "hangul/kits_test_support.h"
#include "hangul/screen_swap.h"
#include "hangul/swap_files.h"
#include "hangul/text/johab.h"
#include "map_editor/core/map_file.h"
#include "platform/audio/song_decoder.h"
#include "platform/audio/song_stream.h"
#include "platform/hosts/sound_kit.h"
#include "tests/reliability_support.h"

using vex::map_editor::RunMapEditor;

namespace vex::reliability {
namespace {

fs::path FreshDir(const std::string& name) {
  const fs::path dir = fs::path(VEX_BINARY_DIR) / "shared_folder" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string Bytes(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }

void WriteMapGame(const fs::path& dir, const std::vector<std::string>& musics = {}) {
  Dos dos(dir);
  ASSERT_EQ(CreateConfigFile(dos, "GAME"), 0);
  GameConfig c;
  c.hero_icon = "HERO";
  c.lists[kIconSheetList] = {"TILES1"};
  c.lists[kMusicList] = musics;
  ASSERT_EQ(SaveConfig(dos, "GAME", c), 0);
  IconSheet sheet;
  for (int y = 0; y < kSheetHeight; ++y)
    for (int x = 0; x < kSheetWidth; ++x) sheet.Set(x, y, (x / 16 + y / 16) % 15 + 1);
  ASSERT_EQ(WriteIconFile(dos, "HERO.ICN", sheet), 0);
  ASSERT_EQ(WriteIconFile(dos, "TILES1.ICN", sheet), 0);
}

// A process number no process has any more.
int DeadPid() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return int(child);
}

// The converter as its own process in `dir`, quitting at once.
int RunConverterProcess(const fs::path& dir) {
  std::ofstream(dir / "conv-keys.txt") << "Esc Enter\n";
  std::string command = "cd '" + dir.string() + "' && '" + std::string(VEX_BIN_DIR) +
                        "/vex-conv' --headless --keys conv-keys.txt > conv-out.txt 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SharedFolder, ConverterQuittingBesideTheMapEditorKeepsItsWorkFile) {
  const fs::path dir = FreshDir("work_file");
  WriteMapGame(dir);
  std::ofstream(dir / "S.TXT", std::ios::binary) << ":start\r\n";
  // Save the map as S, type a second line into its text and close the
  // mini editor without saving: the line lives only in S.$$$.
  const std::string before = "Space Alt+V \"s\" Enter F4 Ins Enter \"'1234\" Enter Esc";
  std::optional<std::string> work_during, work_after_conv;
  int conv_exit = -1;
  RunResult run = RunTool(Tool::Map, dir, before + " Esc Enter Enter", "GAME", [&](FaultHost& host) {
    host.look_at = KeyCount(before) + 1;
    host.at_look = [&] {
      work_during = GameFile(dir, "S.$$$");
      conv_exit = RunConverterProcess(dir);
      work_after_conv = GameFile(dir, "S.$$$");
    };
  });
  EXPECT_EQ(run.exit_code, 0) << run.console;
  EXPECT_EQ(conv_exit, 0) << ReadFile(dir / "conv-out.txt").value_or("");
  ASSERT_TRUE(work_during.has_value());
  EXPECT_EQ(work_after_conv, work_during);
  // The later "save the text?" finds the work file and writes the line.
  EXPECT_EQ(GameFile(dir, "S.TXT"), "'1234\r\n:start\r\n");
  EXPECT_TRUE(run.leftover.empty()) << run.leftover.front();
}

TEST(SharedFolder, StaleSwapFilesGoAndAreNeverShown) {
  const fs::path dir = FreshDir("stale_swap");
  WriteMapGame(dir);
  // A killed icon editor and a killed map editor left their screens: all
  // white. A live process's files (this test's own pid as an icon
  // editor) stay, and so does an old-style name that is nobody's.
  const int dead = DeadPid();
  PlaneBytes white;
  white.fill(0xFF);
  const std::string image = Bytes(EncodeSwapImage(white));
  std::vector<std::string> stale, kept = {"SWAP11.$$$"};
  for (int plane = 0; plane < 4; ++plane) {
    stale.push_back(SwapFileName(Program::IconEditor.kit().swap_tag, dead, plane, 1));
    stale.push_back(SwapFileName(Program::MapEditor.kit().swap_tag, dead, plane, 1));
    kept.push_back(SwapFileName(Program::IconEditor.kit().swap_tag, CurrentProcessId(), plane, 1));
  }
  for (const auto& n : stale) std::ofstream(dir / n, std::ios::binary) << image;
  for (const auto& n : kept) std::ofstream(dir / n, std::ios::binary) << image;

  // F1 and Esc: the help viewer saves and restores the editor's screen.
  std::vector<uint8_t> before_help;
  RunResult run = RunTool(Tool::Map, dir, "Space F1 Esc Esc Enter", "GAME", [&](FaultHost& host) {
    host.look_at = 2;  // F1: the edit screen as it is
    host.at_look = [&] { before_help = host.seen; };
  });
  EXPECT_EQ(run.exit_code, 0) << run.console;
  for (const auto& n : stale) EXPECT_FALSE(fs::exists(dir / n)) << n;
  for (const auto& n : kept) EXPECT_TRUE(fs::exists(dir / n)) << n;
  EXPECT_TRUE(Dos(dir).Exists("SWAP11.$$$"));
  ASSERT_FALSE(before_help.empty());

  // The restored screen is the editor's own, not the white of a stale file:
  // seen again when the question to leave comes (key 4).
  std::vector<uint8_t> after_help;
  RunTool(Tool::Map, dir, "Space F1 Esc Esc Enter", "GAME", [&](FaultHost& host) {
    host.look_at = 4;
    host.at_look = [&] { after_help = host.seen; };
  });
  EXPECT_TRUE(after_help == before_help);
}

// --- music -----------------------------------------------------------------

TEST(SongStreamChild, ACrashCostsOnlyTheSound) {
  SongStream stream;
  // Before the song is ready: refused like a file the player does not know.
  EXPECT_EQ(stream.Start(
                [](int) {
                  ::raise(SIGSEGV);
                  return 0;
                },
                2000),
            dos_error::kBadFileNumber);
  EXPECT_TRUE(stream.Ended());
  // A child that says "no".
  EXPECT_EQ(stream.Start(
                [](int fd) {
                  uint8_t no = 0;
                  WriteToParent(fd, &no, 1);
                  return 2;
                },
                2000),
            dos_error::kBadFileNumber);
  // A child stuck while loading is given up after the wait.
  EXPECT_EQ(stream.Start(
                [](int) {
                  for (;;) ::pause();
                  return 0;
                },
                200),
            dos_error::kBadFileNumber);
  // While playing: the samples that came are kept, then silence.
  ASSERT_EQ(stream.Start(
                [](int fd) {
                  uint8_t ok = 1;
                  int16_t samples[300];
                  for (int k = 0; k < 300; ++k) samples[k] = int16_t(k + 1);
                  WriteToParent(fd, &ok, 1);
                  WriteToParent(fd, samples, sizeof samples - 1);  // half a sample at the end
                  ::abort();
                  return 0;
                },
                2000),
            0);
  std::vector<int16_t> got = stream.ReadFor(1000, 2000);
  ASSERT_EQ(got.size(), 299u);
  EXPECT_EQ(got[298], 299);
  EXPECT_TRUE(stream.Ended());
  stream.Stop();
}

TEST(SongStreamChild, StopEndsASongThatPlaysForever) {
  SongStream stream;
  ASSERT_EQ(stream.Start(
                [](int fd) {
                  uint8_t ok = 1;
                  WriteToParent(fd, &ok, 1);
                  int16_t tone[512] = {};
                  while (WriteToParent(fd, tone, sizeof tone)) {}
                  return 0;
                },
                2000),
            0);
  EXPECT_EQ(stream.ReadFor(4096, 2000).size(), 4096u);
  stream.Stop();
  EXPECT_TRUE(stream.Ended());
  int16_t none[4];
  EXPECT_EQ(stream.Read(none, 4), 0u);
}

TEST(SongFiles, HostileFilesDecodeToNothingAndTheCallerGoesOn) {
  const fs::path dir = FreshDir("hostile_songs");
  std::vector<int16_t> samples;
  if (DecodeSong(dir / "NONE.AMF", 16, 1000, samples) == dos_error::kFileNotFound && samples.empty())
    GTEST_SKIP() << "built without the AdLib player";
  for (const fs::path& seed :
       fs::directory_iterator(fs::path(VEX_SOURCE_DIR) / "fuzz" / "corpus" / "music_loader")) {
    fs::copy_file(seed, dir / "SONG.AMF", fs::copy_options::overwrite_existing);
    int error = DecodeSong(dir / "SONG.AMF", 4096, 3000, samples);
    SCOPED_TRACE(seed.filename().string());
    EXPECT_LE(samples.size(), 4096u);
    if (error) {
      EXPECT_TRUE(samples.empty());
    }
  }
  // The one real song of the corpus plays.
  fs::copy_file(fs::path(VEX_SOURCE_DIR) / "fuzz" / "corpus" / "music_loader" / "one_note_song",
                dir / "SONG.AMF", fs::copy_options::overwrite_existing);
  ASSERT_EQ(DecodeSong(dir / "SONG.AMF", 4096, 3000, samples), 0);
  EXPECT_EQ(samples.size(), 4096u);
}

TEST(SongFiles, PreviewOfAHostileFileLeavesTheMapEditorWithItsMap) {
  if (!HaveSongDecoder()) GTEST_SKIP() << "built without the AdLib player";
  const fs::path dir = FreshDir("hostile_preview");
  WriteMapGame(dir, {"BAD", "CUT"});
  std::ofstream(dir / "BAD.AMF", std::ios::binary) << std::string(5000, '\xFF');
  auto song = ReadFile(fs::path(VEX_SOURCE_DIR) / "fuzz" / "corpus" / "music_loader" / "one_note_song");
  std::ofstream(dir / "CUT.AMF", std::ios::binary) << song->substr(0, 24);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Place a tile, preview both songs, then save the map: it is all there.
  const std::string keys =
      "Space Right Space F5 \"1\" Enter Space F5 \"2\" Enter Space Alt+V \"kept\" Enter Esc Enter";
  ScriptParse parse = ParseKeyScript(keys);
  ASSERT_TRUE(parse.ok());
  FaultHost host(parse.events);
  int exit_code = -1;
  {
    Platform p(host, Dos(dir));
    p.dos.AddDataDir(fs::path(VEX_SOURCE_DIR) / "data");
    host.platform = &p;
    auto kit = MakeSdlSoundKit();
    try {
      exit_code = RunMapEditor(p, *kit, "GAME");
    } catch (const HostExit& e) {
      exit_code = e.code;
    }
    host.platform = nullptr;
  }
  EXPECT_EQ(exit_code, 0);
  EXPECT_TRUE(host.ScriptDone());
  auto map = GameFile(dir, "KEPT.MAP");
  ASSERT_TRUE(map.has_value());
  auto decoded = DecodeMap(std::vector<uint8_t>(map->begin(), map->end()));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->tiles[1], 1);  // row 1, column 2
}

}  // namespace
}  // namespace vex::reliability
