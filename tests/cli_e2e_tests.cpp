// vex against vex-conv: the same demo game converted and built by each,
// in two folders; every file of both folders and game directories must be
// the same bytes.

#include <gtest/gtest.h>
#include <unistd.h>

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

class VexAgainstConverter : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(root_);
    for (const fs::path& d : {conv_, cli_}) {
      fs::create_directories(d);
      for (const auto& e : fs::directory_iterator(shipped_))
        if (e.is_regular_file()) fs::copy_file(e.path(), d / e.path().filename());
      for (const char* out : {"STAGE1.INX", "STAGE1.VEX", "STAGE2.INX", "STAGE2.VEX", "START.MSG", "QUIZ.DAT"})
        fs::remove(d / out);
    }
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path shipped_ = fs::path(VEX_SOURCE_DIR) / "data" / "demo";
  fs::path root_ = fs::temp_directory_path() / ("vex_cli_e2e_" + std::to_string(::getpid()));
  fs::path conv_ = root_ / "conv", cli_ = root_ / "cli";
};

TEST_F(VexAgainstConverter, BuildMakesTheSameFilesAsTheConvertersMenuItems) {
  // The same menu walk as the demo game's test: the START message, the
  // quiz, both stages, then the game directory.
  const std::string keys =
      "Home Down Down Down Enter Down Down Down Down Enter Enter Esc "
      "Home Down Down Down Down Enter Down Enter Enter Esc "
      "Home Down Down Enter Down Down Enter Enter Down Enter Enter Esc "
      "Home Down Down Down Down Down Enter Enter Esc\n";
  fs::path script = root_ / "keys";
  std::ofstream(script) << keys;
  EXPECT_EQ(Shell("cd '" + conv_.string() + "' && '" VEX_BIN_DIR "/vex-conv' --headless --keys '" + script.string() +
                  "' > /dev/null 2>&1"),
            3);
  EXPECT_EQ(Shell("cd '" + cli_.string() + "' && '" VEX_BIN_DIR "/vex' build > /dev/null 2>&1"), 0);
  std::map<std::string, std::string> conv = Tree(conv_), cli = Tree(cli_);
  ASSERT_TRUE(conv.count("DEMO/DEMO.BAT"));
  EXPECT_EQ(conv.size(), cli.size());
  for (auto& [name, bytes] : conv) {
    ASSERT_TRUE(cli.count(name)) << name;
    // The desktop entry names the directory it was built in.
    if (name == "DEMO/DEMO.desktop")
      for (size_t at; (at = bytes.find(conv_.string())) != std::string::npos;)
        bytes.replace(at, conv_.string().size(), cli_.string());
    EXPECT_TRUE(cli[name] == bytes) << name;
  }
}

}  // namespace
