// The input mode in the title of a real X11 window: desktops show
// _NET_WM_NAME (UTF-8), older window managers WM_NAME; both must read
// "vex-map — 한글" in a text field and "vex-map — 영문" after Shift+Space.
// The window also shows the mode beside the field and the field's caret.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "map_editor/core/map_file.h"
#include "platform/screen/png_read.h"
#include "tests/real_window.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

// Both title properties, read back in UTF-8.
std::string TitleProperties(const testing::RealDisplay& x, const std::string& id) {
  return x.Run("LC_ALL=C.UTF-8 xprop -notype -id " + id + " _NET_WM_NAME WM_NAME");
}

// Polls until both properties carry `title` (the program sets it as it reads
// the next key), or gives up.
bool WaitForTitle(const testing::RealDisplay& x, const std::string& id, const std::string& title, std::string& seen) {
  const std::string net = "_NET_WM_NAME = \"" + title + "\"", plain = "WM_NAME = \"" + title + "\"";
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  do {
    seen = TitleProperties(x, id);
    if (seen.find(net) != std::string::npos && seen.find(plain) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

TEST(InputModeWindow, BothTitlePropertiesShowTheModeOfTheCellTextField) {
  testing::RealDisplay x;
  if (!x.ok()) GTEST_SKIP() << x.error();
  const fs::path dir = fs::path(VEX_BINARY_DIR) / "e2e_window" / "InputModeTitle";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& e : fs::directory_iterator(fs::path(VEX_SOURCE_DIR) / "data" / "demo"))
    if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());

  testing::WindowedProgram editor(x, dir, {std::string(VEX_BIN_DIR) + "/vex-map", "--scale", "1", "DEMO", "STAGE1"});
  const auto id = x.FindWindow("vex-map");
  ASSERT_TRUE(id) << "no vex-map window";
  x.Type(*id, {"space"});  // past the file check
  ASSERT_TRUE(x.WaitUntilStill(*id));
  x.Type(*id, {"Return"});  // the cell-text field opens in Korean
  std::string seen;
  EXPECT_TRUE(WaitForTitle(x, *id, "vex-map — 한글", seen)) << seen;
  // The caret: the box at the field's first column blinks, so one of a few
  // grabs a quarter of a second apart finds its left edge lit.
  bool caret = false;
  for (int i = 0; i < 8 && !caret; ++i) {
    if (auto shot = x.Grab(*id)) caret = shot->At(9 * 8, 26 * 16 + 8) != 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
  }
  EXPECT_TRUE(caret) << "no caret in the cell-text field";
  // The mode's mark just past the field (20 columns from column 9), laid
  // over the window only: it is there while the field is open.
  auto lit_in_mark = [&] {
    int lit = 0;
    if (auto shot = x.Grab(*id))
      for (int y = 26 * 16 - 1; y < 26 * 16 + 17; ++y)
        for (int px = 29 * 8 + 4; px < 29 * 8 + 40; ++px) lit += shot->At(px, y) != 0;
    return lit;
  };
  EXPECT_GT(lit_in_mark(), 300) << "no input mode beside the field";
  x.Type(*id, {"shift+space"});
  EXPECT_TRUE(WaitForTitle(x, *id, "vex-map — 영문", seen)) << seen;
  EXPECT_GT(lit_in_mark(), 300) << "no input mode beside the field";
  x.Type(*id, {"Escape"});
  ASSERT_TRUE(x.WaitUntilStill(*id));
  EXPECT_LT(lit_in_mark(), 20) << "the mark stayed after the field closed";
  x.Type(*id, {"Escape"});
  ASSERT_TRUE(x.WaitUntilStill(*id));
  x.Type(*id, {"y"});
  EXPECT_EQ(editor.Wait(15), std::optional<int>(0));
}

// Ctrl+F on the start cell is refused with a one-second notice, and then a
// second one says how to fill around the start: both must reach the window
// (presented, not only drawn), and the map stays as it was. The keys that
// walk to the start are typed at once, while the editor is still in its
// start-up pause and fade: more than the PC's fifteen, and every one of
// them must arrive (the window's picture is the headless one's).
TEST(InputModeWindow, TheStartCellsFillNoticesAreSeenInTheWindow) {
  testing::RealDisplay x;
  if (!x.ok()) GTEST_SKIP() << x.error();
  const fs::path dir = fs::path(VEX_BINARY_DIR) / "e2e_window" / "StartFillNotice";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& e : fs::directory_iterator(fs::path(VEX_SOURCE_DIR) / "data" / "demo"))
    if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());
  std::ifstream in(dir / "STAGE1.MAP", std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const auto map = DecodeMap(bytes);
  ASSERT_TRUE(map);
  std::vector<std::string> moves(size_t(map->start_column - 1), "Right");
  moves.insert(moves.end(), size_t(map->start_row - 1), "Down");
  ASSERT_GT(moves.size(), 15u) << "the walk must be longer than the PC's type-ahead";
  std::string script = "Space";
  for (const std::string& move : moves) script += " " + move;
  ASSERT_EQ(testing::RunHeadless(dir, std::string(VEX_BIN_DIR) + "/vex-map",
                                 script + " wait 100 shot want.png", "DEMO STAGE1"),
            3);
  const PngImage want = ReadPng(dir / "want.png");
  ASSERT_EQ(want.width, 640);
  fs::remove(dir / "want.png");

  testing::WindowedProgram editor(x, dir, {std::string(VEX_BIN_DIR) + "/vex-map", "--scale", "1", "DEMO", "STAGE1"});
  const auto id = x.FindWindow("vex-map");
  ASSERT_TRUE(id) << "no vex-map window";
  std::vector<std::string> keys{"space"};
  keys.insert(keys.end(), moves.begin(), moves.end());
  x.Type(*id, keys);
  const auto walked = testing::WaitForPicture(x, *id, want, 20);
  ASSERT_TRUE(walked) << "the window could not be read";
  ASSERT_TRUE(testing::ShowsPicture(*walked, want))
      << "the cursor is not where the headless run put it: " << testing::KeepWindowPicture(*walked, dir);
  const auto& before = walked;
  x.Type(*id, {"ctrl+f"});
  // The notice's box (columns 21-58, rows 12-14) within its two seconds.
  int most = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  while (std::chrono::steady_clock::now() < end) {
    if (auto shot = x.Grab(*id)) {
      int changed = 0;
      for (int y = 12 * 16; y < 15 * 16; ++y)
        for (int px = 21 * 8; px < 59 * 8; ++px) changed += shot->At(px, y) != before->At(px, y);
      most = std::max(most, changed);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_GT(most, 5000) << "the notice never reached the window";
  ASSERT_TRUE(x.WaitUntilStill(*id, 500));
  x.Type(*id, {"Escape"});
  ASSERT_TRUE(x.WaitUntilStill(*id));
  x.Type(*id, {"y"});
  EXPECT_EQ(editor.Wait(15), std::optional<int>(0));
  std::ifstream again(dir / "STAGE1.MAP", std::ios::binary);
  EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(again), {}), bytes);
}

}  // namespace
}  // namespace vex
