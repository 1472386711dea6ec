// The bundled demo game, run through the programs as an author would: the
// map editor opens its first stage, the converter converts both stages, the
// messages and the quiz, and builds the game directory.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<char> Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DemoGame : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("vex_demo_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& e : fs::directory_iterator(shipped_))
      if (e.is_regular_file()) fs::copy_file(e.path(), dir_ / e.path().filename());
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs a program headless in the game folder; returns its exit code.
  int Run(const std::string& program, const std::string& argument, const std::string& keys) {
    fs::path script = dir_.string() + ".keys";
    std::ofstream(script) << keys << "\n";
    std::string command = "cd '" + dir_.string() + "' && '" + std::string(VEX_BIN_DIR) + "/" + program + "' " +
                          argument + " --headless --keys '" + script.string() + "' > /dev/null 2>&1";
    int status = std::system(command.c_str());
    fs::remove(script);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path shipped_ = fs::path(VEX_SOURCE_DIR) / "data" / "demo";
  fs::path dir_;
};

TEST_F(DemoGame, MapEditorOpensTheNamedStageAndSavesItUnchanged) {
  // F2 on a map with a name of its own writes it at once; Esc "y" leaves.
  EXPECT_EQ(Run("vex-map", "DEMO STAGE2", "Enter F2 Esc Enter"), 0);
  EXPECT_EQ(Bytes(dir_ / "STAGE2.MAP"), Bytes(shipped_ / "STAGE2.MAP"));
  EXPECT_EQ(Bytes(dir_ / "STAGE2.POS"), Bytes(shipped_ / "STAGE2.POS"));
  EXPECT_FALSE(fs::exists(dir_ / "NONAME.MAP"));
}

TEST_F(DemoGame, ConverterMakesTheShippedStageDataAndTheGameDirectory) {
  for (const char* out : {"STAGE1.INX", "STAGE1.VEX", "STAGE2.INX", "STAGE2.VEX", "START.MSG", "QUIZ.DAT"})
    fs::remove(dir_ / out);
  // The text file list is ENDING, QUIZ, STAGE1, STAGE2, START.
  const std::string keys =
      "Home Down Down Down Enter Down Down Down Down Enter Enter Esc "  // START message
      "Home Down Down Down Down Enter Down Enter Enter Esc "  // quiz: the stages name both
      "Home Down Down Enter Down Down Enter Enter Down Enter Enter Esc "  // both stages
      "Home Down Down Down Down Down Enter Enter Esc";  // game directory
  EXPECT_EQ(Run("vex-conv", "", keys), 3);  // the script ends in the main menu
  for (const char* out : {"STAGE1.INX", "STAGE1.VEX", "STAGE2.INX", "STAGE2.VEX", "START.MSG", "QUIZ.DAT"})
    EXPECT_EQ(Bytes(dir_ / out), Bytes(shipped_ / out)) << out;
  EXPECT_FALSE(fs::exists(dir_ / "STAGE1.ERR"));
  EXPECT_FALSE(fs::exists(dir_ / "STAGE2.ERR"));
  for (const char* copied : {"DEMO.CFG", "HAN.FNT", "ENG.FNT", "HERO.ICN", "BOARD.ICN", "FIELD.ICN", "CASTLE.ICN",
                             "START.MSG", "ENDING.MSG", "STAGE1.MAP", "STAGE2.VEX", "QUIZ.DAT", "WELL.VOC"})
    EXPECT_TRUE(fs::exists(dir_ / "DEMO" / copied)) << copied;
}

}  // namespace
