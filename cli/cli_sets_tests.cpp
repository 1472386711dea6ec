// vex and the sets of files of other runs: a set a killed run left is
// finished before vex reads anything, in the game folder and in the game
// directory; two builds at once each see one state of the folder.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/cli_test_support.h"
#include "converter/core/stage_compiler.h"
#include "hangul/text/johab.h"
#include "platform/base/files.h"

namespace vex::cli::testing {
namespace {

class Sets : public DemoFolder {
 protected:
  // STAGE1.TXT with `extra` lines more in its first section: every label
  // after it moves, so its index and its script both change.
  void LongerFirstSection(int extra) const {
    std::string text = Read(shipped_ / "STAGE1.TXT");
    const std::string sign = std::string("[표지판]"_j) + "\r\n";
    size_t at = text.find(sign);
    ASSERT_NE(at, std::string::npos);
    std::string lines;
    for (int k = 0; k < extra; ++k) lines += std::string("길을 잃지 마세요."_j) + "\r\n";
    text.insert(at + sign.size(), lines);
    Write(dir_ / "STAGE1.TXT", text);
  }
  // A stage conversion killed after its first rename: STAGE1.INX new,
  // STAGE1.VEX old, and the journal that finishes it.
  void KilledConversion() const {
    pid_t child = ::fork();
    if (child == 0) {
      Dos dos(dir_);
      dos.faults.stop_after_renames = 1;
      (void)CompileStage(dos, "STAGE1", {});
      ::raise(SIGKILL);
    }
    ::waitpid(child, nullptr, 0);
  }
  bool Journals(const fs::path& dir) const {
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().starts_with(".")) return true;
    return false;
  }
};

TEST_F(Sets, VexFinishesAKilledConversionBeforeItReadsAndNoStartUndoesALaterOne) {
  LongerFirstSection(1);
  KilledConversion();
  ASSERT_TRUE(Journals(dir_));
  // The author edits again; vex builds from the newer script.
  LongerFirstSection(2);
  RunResult build = Vex("build");
  EXPECT_EQ(build.exit, 0) << build.out << build.err;
  EXPECT_FALSE(Journals(dir_));
  EXPECT_FALSE(Journals(dir_ / "DEMO"));
  const std::string inx = Read(dir_ / "STAGE1.INX"), vex = Read(dir_ / "STAGE1.VEX");
  // The next start of an editor finds nothing to finish over the newer files.
  Recovery r = Dos(dir_).RecoverInterrupted();
  EXPECT_EQ(r.sets_completed, 0);
  EXPECT_TRUE(r.refused.empty());
  EXPECT_EQ(Read(dir_ / "STAGE1.INX"), inx);
  EXPECT_EQ(Read(dir_ / "STAGE1.VEX"), vex);
  EXPECT_EQ(Read(dir_ / "DEMO" / "STAGE1.INX"), inx);
  EXPECT_EQ(Read(dir_ / "DEMO" / "STAGE1.VEX"), vex);
  // And they are what the newer script compiles to.
  EXPECT_EQ(Vex("compile STAGE1").exit, 0);
  EXPECT_EQ(Read(dir_ / "STAGE1.INX"), inx);
  EXPECT_EQ(Read(dir_ / "STAGE1.VEX"), vex);
}

TEST_F(Sets, WhatAKilledBuildLeftInTheGameDirectoryIsCleanedAndAForeignJournalSaid) {
  ASSERT_EQ(Vex("build").exit, 0);
  pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  const std::string pid = std::to_string(dead);
  Write(dir_ / "DEMO" / (".HAN.FNT.vex." + pid + ".4.tmp"), "half a font");
  Write(dir_ / ("DEMO") / (".vex-journal." + pid + ".5"), "VEX-SET 2\nD DEMO.CFG - -\nEND\n");
  RunResult lint = Vex("lint");
  EXPECT_FALSE(fs::exists(dir_ / "DEMO" / (".HAN.FNT.vex." + pid + ".4.tmp")));
  EXPECT_TRUE(fs::exists(dir_ / "DEMO" / "DEMO.CFG"));
  EXPECT_NE(lint.out.find("DEMO/.vex-journal." + pid + ".5:1:1: warning: an unfinished set of files, not carried out"),
            std::string::npos)
      << lint.out;
  EXPECT_TRUE(fs::exists(dir_ / "DEMO" / (".vex-journal." + pid + ".5")));
}

// Two builds at once, each converting (the script is newer than its
// outputs): the second waits for the first; both finish, and the game
// directory holds the index and script of one conversion.
TEST_F(Sets, TwoBuildsAtOnceBothFinishWithOneState) {
  for (int round = 0; round < 30; ++round) {
    LongerFirstSection(round % 3);
    const std::string vex = "'" + std::string(VEX_BIN_DIR) + "/vex' build > '" + dir_.string();
    const std::string command = "cd '" + dir_.string() + "' && { " + vex + ".one' 2>&1 & " + vex +
                                ".two' 2>&1; b=$?; wait $!; a=$?; exit $((a | b)); }";
    const int status = std::system(command.c_str());
    const std::string out = Read(dir_.string() + ".one") + Read(dir_.string() + ".two");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << round << out;
    EXPECT_EQ(out.find("no such file"), std::string::npos) << out;
    EXPECT_EQ(Read(dir_ / "DEMO" / "STAGE1.INX"), Read(dir_ / "STAGE1.INX")) << round;
    EXPECT_EQ(Read(dir_ / "DEMO" / "STAGE1.VEX"), Read(dir_ / "STAGE1.VEX")) << round;
    EXPECT_FALSE(Journals(dir_ / "DEMO")) << round;
  }
}

}  // namespace
}  // namespace vex::cli::testing
