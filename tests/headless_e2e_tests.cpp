// The headless options of each built program: a script error stops it
// before it starts, a used-up script ends it with code 3 and a screenshot.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vex {
namespace {

namespace fs = std::filesystem;

// The parameter is the program's file name in VEX_BIN_DIR, so each test below runs once per
// program.
class HeadlessRun : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->name());
    // A parameterised test's name has a slash before its suffix; replacing it gives one flat
    // folder per test and program.
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = fs::path(VEX_BINARY_DIR) / "e2e_headless" / name;
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  // The command changes into dir_ first, so keys.txt, the screenshot and both output files can be
  // plain relative names. The result is -1 when the shell did not exit normally.
  int Run(const std::string& keys, const std::string& options) {
    std::ofstream(dir_ / "keys.txt", std::ios::binary) << keys;
    const std::string command = "cd '" + dir_.string() + "' && '" + std::string(VEX_BIN_DIR) + "/" + GetParam() +
                                "' --headless --keys keys.txt " + options + " > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Text(const char* name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
};

TEST_P(HeadlessRun, AScriptErrorStopsTheProgramBeforeItStarts) {
  // The misspelt "Entr" stands on the script's second line, which is the 2 expected in
  // "keys.txt:2: ".
  EXPECT_EQ(Run("Enter\n  Entr\n", "--screenshot end.png"), 2);
  EXPECT_NE(Text("err.txt").find("keys.txt:2: "), std::string::npos) << Text("err.txt");
  EXPECT_EQ(Text("out.txt"), "") << "no banner: the program did not start";
  EXPECT_FALSE(fs::exists(dir_ / "end.png"));
}

TEST_P(HeadlessRun, AUsedUpScriptEndsWithCodeThreeAndTheScreenshot) {
  EXPECT_EQ(Run("# nothing to type\n", "--screenshot end.png"), 3) << Text("err.txt");
  ASSERT_TRUE(fs::exists(dir_ / "end.png"));
  std::ifstream png(dir_ / "end.png", std::ios::binary);
  // 8 signature bytes, 8 of chunk length and type, 4 each of width and height, then bit depth at
  // 24 and colour type at 25. A shorter file leaves zeros, which fail the checks.
  std::string head(26, '\0');
  png.read(head.data(), 26);
  EXPECT_EQ(head.substr(1, 3), "PNG");
  EXPECT_EQ(uint8_t(head[25]), 3) << "a palette image";
}

INSTANTIATE_TEST_SUITE_P(Programs, HeadlessRun, ::testing::Values("vex-icon", "vex-map", "vex-conv"),
                         [](const auto& info) {
                           std::string n = info.param;
                           // Test names may not contain a dash: "vex-icon" becomes "vexicon". A
                           // value without one would make erase throw.
                           n.erase(n.find('-'), 1);
                           return n;
                         });

}  // namespace
}  // namespace vex
