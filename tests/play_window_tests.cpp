// vex-play in a real window under Xvfb: the window shows the play screen
// exactly as the headless run of the same keys does, its title is the
// game's, and Esc then y leaves with the final state written.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/screen/png_read.h"
#include "tests/real_window.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PlayWindow, TheWindowShowsThePlayScreenAndEscYLeaves) {
  vex::testing::RealDisplay x;
  if (!x.ok()) GTEST_SKIP() << x.error();
  const fs::path root = fs::temp_directory_path() / ("vex_play_window_" + std::to_string(::getpid()));
  const fs::path game = root / "DEMO";
  fs::remove_all(root);
  fs::create_directories(game);
  for (const auto& e : fs::directory_iterator(fs::path(VEX_SOURCE_DIR) / "data" / "demo"))
    if (e.is_regular_file()) fs::copy_file(e.path(), game / e.path().filename());

  // The same keys headless: title, the start message's pages, two steps down.
  const std::string keys = "Enter Enter Enter Enter Enter Down Down";
  std::ofstream(root / "keys") << keys << "\n";
  const std::string headless = "cd '" + game.string() + "' && '" VEX_BIN_DIR "/vex-play' --headless --keys '" +
                               (root / "keys").string() + "' --screenshot '" + (root / "headless.png").string() +
                               "' DEMO.CFG > /dev/null 2>&1";
  ASSERT_EQ(WEXITSTATUS(std::system(headless.c_str())), 3);
  const vex::PngImage want = vex::ReadPng(root / "headless.png");
  ASSERT_EQ(want.width, 640);

  ::setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
  vex::testing::WindowedProgram play(
      x, game, {VEX_BIN_DIR "/vex-play", "--scale", "1", "--state", (root / "state.json").string(), "DEMO.CFG"});
  ::unsetenv("XDG_DATA_HOME");
  const auto id = x.FindWindow("vex-play");
  ASSERT_TRUE(id.has_value()) << ReadText(game / "window-out.txt");
  // The game's title is set once the game has loaded, a moment after the
  // window appears.
  std::string title = x.Title(*id);
  for (int k = 0; k < 100 && title.find("사라진 왕관") == std::string::npos; ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    title = x.Title(*id);
  }
  EXPECT_NE(title.find("사라진 왕관"), std::string::npos) << title;
  ASSERT_TRUE(x.WaitUntilStill(*id, 250, 20));
  x.Type(*id, {"Return", "Return", "Return", "Return", "Return", "Down", "Down"});
  // The keys take their time through the X server on a loaded machine: the
  // window is looked at until it shows the screen, for up to 20 seconds.
  auto differing = [&](const vex::testing::WindowPixels& shot) {
    if (shot.width != 640 || shot.height != 480) return -1;
    int differ = 0;
    for (int y = 0; y < 480; ++y)
      for (int xx = 0; xx < 640; ++xx) {
        const png_color c = want.palette[size_t(want.At(xx, y))];
        differ += shot.At(xx, y) != (uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue);
      }
    return differ;
  };
  int differ = -1;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (differ != 0 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (const auto shot = x.Grab(*id)) differ = differing(*shot);
  }
  EXPECT_EQ(differ, 0) << "pixels that differ from the headless screen (-1: not a 640 x 480 window)";
  x.Type(*id, {"Escape", "y"});
  EXPECT_EQ(play.Wait(10), 0) << ReadText(game / "window-out.txt");
  const std::string state = ReadText(root / "state.json");
  EXPECT_NE(state.find("\"row\": 10,"), std::string::npos) << state;
  fs::remove_all(root);
}

}  // namespace
