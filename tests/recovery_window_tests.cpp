// The recovery question in a real window under Xvfb: what the window shows
// must be what the headless screenshot shows, the title must name the copy,
// and the answers typed into the window must do what they say.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/screen/png_read.h"
#include "tests/real_window.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

class RecoveryWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(VEX_BINARY_DIR) / "e2e_window" / info->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& e : fs::directory_iterator(fs::path(VEX_SOURCE_DIR) / "data" / "demo"))
      if (e.is_regular_file()) fs::copy_file(e.path(), dir_ / e.path().filename());
  }

  int Headless(const std::string& keys, const std::string& argument) {
    return testing::RunHeadless(dir_, std::string(VEX_BIN_DIR) + "/vex-map", keys, argument);
  }

  std::vector<fs::path> Copies() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().extension() == ".rcv") out.push_back(e.path());
    return out;
  }

  fs::path dir_;
};

TEST_F(RecoveryWindow, TheQuestionIsDrawnInTheWindowAndEscKeepsTheCopy) {
  testing::RealDisplay x;
  if (!x.ok()) GTEST_SKIP() << x.error();
  // A run that ends without cleaning up leaves a copy of the stage it had open.
  ASSERT_EQ(Headless("Space Right Space", "DEMO STAGE1"), 3);
  ASSERT_EQ(Copies().size(), 1u);
  const fs::path copy = Copies().at(0);
  // What the question looks like: the stage is opened from the command
  // line, so it is asked right after the map was loaded.
  ASSERT_EQ(Headless("Space wait 100 shot want.png", "DEMO STAGE1"), 3);
  const PngImage want = ReadPng(dir_ / "want.png");
  ASSERT_EQ(want.width, 640);

  testing::WindowedProgram editor(x, dir_, {std::string(VEX_BIN_DIR) + "/vex-map", "--scale", "1", "DEMO", "STAGE1"});
  const auto id = x.FindWindow("vex-map");
  ASSERT_TRUE(id) << "no vex-map window";
  x.Type(*id, {"space"});  // past the file check
  const auto got = testing::WaitForPicture(x, *id, want, 15);
  ASSERT_TRUE(got) << "the window could not be read";
  if (!testing::ShowsPicture(*got, want)) {
    FAIL() << "the window does not show the question the headless screenshot shows: "
           << testing::KeepWindowPicture(*got, dir_);
  }
  // Both the same is not enough: a question asked on a faded screen is
  // black in both. The question's box must be lit.
  int lit = 0;
  for (int y = 7 * 16; y < 16 * 16; ++y)
    for (int px = 14 * 8; px < 66 * 8; ++px) lit += got->At(px, y) != 0;
  EXPECT_GT(lit, 20000) << "the question's box is dark";
  const std::string title = x.Title(*id);
  EXPECT_NE(title.find("STAGE1.MAP"), std::string::npos) << title;

  // Esc: no answer; the map opens as it is on disk and the copy stays.
  x.Type(*id, {"Escape"});
  // The title is read once the question has closed and the map is in.
  ASSERT_TRUE(x.WaitUntilStill(*id));
  EXPECT_EQ(x.Title(*id).find("STAGE1.MAP"), std::string::npos) << "the title went back";
  x.Type(*id, {"Escape"});
  ASSERT_TRUE(x.WaitUntilStill(*id));
  x.Type(*id, {"y"});  // leave; nothing was changed, so nothing more is asked
  EXPECT_EQ(editor.Wait(15), std::optional<int>(0));
  EXPECT_TRUE(fs::exists(copy));
}

}  // namespace
}  // namespace vex
