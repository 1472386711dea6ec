// vex-conv's game disk offering the web page: the demo game built headless
// from key scripts, the question answered each way, and the page compared
// with the one `vex build --web` writes of the same folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/folder_files.h"

namespace {

namespace fs = std::filesystem;

using vex::test::Bytes;
using vex::test::Shell;
using vex::test::Tree;

// Menu item 6, the only config, the build; then what the test types.
const std::string kBuild = "Home Down Down Down Down Down Enter Enter ";
// Back from the file list to the main menu, and out.
const std::string kLeave = " Esc Esc Enter\n";

class ConverterWebPage : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(VEX_BINARY_DIR) / "e2e_conv_web" / info->name();
    game_ = root_ / "game";
    player_ = root_ / "player";
    no_player_ = root_ / "no-player";
    fs::remove_all(root_);
    fs::create_directories(game_);
    for (const auto& e : fs::directory_iterator(fs::path(VEX_SOURCE_DIR) / "data" / "demo"))
      if (e.is_regular_file()) fs::copy_file(e.path(), game_ / e.path().filename());
    // The real page template, with a player of two small files: the page
    // is made the same way whatever the player holds.
    fs::create_directories(player_);
    fs::copy_file(fs::path(VEX_SOURCE_DIR) / "web" / "page.html", player_ / "vex-web-page.html");
    std::ofstream(player_ / "vex-web-player.js", std::ios::binary) << "var VexPlayer = function () {};";
    std::ofstream(player_ / "vex-web-player.wasm", std::ios::binary) << std::string("\0asm\1\0\0\0", 8);
    fs::create_directories(no_player_);
  }

  // vex-conv on the key script with the web player taken from `player`.
  int Conv(const std::string& keys, const fs::path& player) {
    const fs::path script = root_ / "keys";
    std::ofstream(script, std::ios::binary) << keys;
    return Shell("cd '" + game_.string() + "' && VEX_WEB_PLAYER='" + player.string() + "' '" VEX_BIN_DIR
                 "/vex-conv' --headless --keys '" + script.string() + "' > '" + (root_ / "out").string() +
                 "' 2>&1");
  }
  // A build in a game directory of an earlier one logs fewer copies (the
  // scripts' files are found there): each run starts without one.
  void NoGameDirectory() const { fs::remove_all(game_ / "DEMO"); }
  fs::path Page() const { return game_ / "DEMO" / "DEMO.html"; }
  // The game directory as the build leaves it, without its page.
  std::map<std::string, std::string> GameDirectory() const {
    std::map<std::string, std::string> files = Tree(game_ / "DEMO");
    files.erase("DEMO.html");
    return files;
  }

  fs::path root_, game_, player_, no_player_;
};

TEST_F(ConverterWebPage, YesWritesThePageVexBuildWrites) {
  ASSERT_EQ(Conv(kBuild + "shot question.png \"y\" shot written.png Enter" + kLeave, player_), 0)
      << Bytes(root_ / "out");
  ASSERT_TRUE(fs::is_regular_file(Page()));
  const std::string conv_page = Bytes(Page());
  const std::map<std::string, std::string> conv_directory = GameDirectory();
  EXPECT_NE(conv_page.find("<title>사라진 왕관</title>"), std::string::npos);

  NoGameDirectory();
  ASSERT_EQ(Shell("cd '" + game_.string() + "' && VEX_WEB_PLAYER='" + player_.string() + "' '" VEX_BIN_DIR
                  "/vex' build --web > '" + (root_ / "cli-out").string() + "' 2>&1"),
            0)
      << Bytes(root_ / "cli-out");
  EXPECT_TRUE(Bytes(Page()) == conv_page) << "the two pages differ";
  EXPECT_TRUE(GameDirectory() == conv_directory);
}

// No, Esc and the other button: the game directory as the build made it,
// and the screen after the question is the one a build without it leaves.
TEST_F(ConverterWebPage, AnythingButYesWritesNothingAndLeavesTheScreen) {
  ASSERT_EQ(Conv(kBuild + "shot unasked.png" + kLeave, no_player_), 0) << Bytes(root_ / "out");
  const std::map<std::string, std::string> built = GameDirectory();
  const std::string unasked = Bytes(game_ / "unasked.png");
  ASSERT_FALSE(unasked.empty());
  for (const char* answer : {"\"n\"", "Esc", "Tab Enter"}) {
    NoGameDirectory();
    ASSERT_EQ(Conv(kBuild + answer + " shot answered.png" + kLeave, player_), 0) << answer << Bytes(root_ / "out");
    EXPECT_FALSE(fs::exists(Page())) << answer;
    EXPECT_TRUE(GameDirectory() == built) << answer;
    EXPECT_TRUE(Bytes(game_ / "answered.png") == unasked) << answer;
  }
}

// Without the web player the game disk is built as it always was: no
// question takes a key (the script's Esc leaves the file list at once).
// Nor is it asked after a build that missed files.
TEST_F(ConverterWebPage, NoQuestionWithoutThePlayerOrAfterMissedFiles) {
  ASSERT_EQ(Conv(kBuild + "Esc Esc Enter\n", no_player_), 0) << Bytes(root_ / "out");
  EXPECT_TRUE(fs::is_regular_file(game_ / "DEMO" / "DEMO.BAT"));
  EXPECT_FALSE(fs::exists(Page()));
  fs::remove(game_ / "WELL.VOC");
  NoGameDirectory();
  ASSERT_EQ(Conv(kBuild + "shot missed.png Esc Esc Enter\n", player_), 0) << Bytes(root_ / "out");
  EXPECT_FALSE(fs::exists(Page()));
}

// A folder standing where the page goes: the message says so, the folder
// and the game directory stay as they were, and the program goes on.
TEST_F(ConverterWebPage, FailedWriteSaysWhyAndLosesNothing) {
  fs::create_directories(Page() / "inside");
  std::ofstream(Page() / "inside" / "KEEP.TXT") << "kept";
  ASSERT_EQ(Conv(kBuild + "\"y\" shot failed.png Enter" + kLeave, player_), 0) << Bytes(root_ / "out");
  EXPECT_TRUE(fs::is_directory(Page()));
  EXPECT_EQ(Bytes(Page() / "inside" / "KEEP.TXT"), "kept");
  std::map<std::string, std::string> after = GameDirectory();
  after.erase("DEMO.html/inside/KEEP.TXT");
  NoGameDirectory();
  ASSERT_EQ(Conv(kBuild + "\"n\"" + kLeave, player_), 0);
  EXPECT_TRUE(after == GameDirectory());
}

}  // namespace
