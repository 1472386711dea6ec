// Recovery copies on disk: what is written and read back, what is refused
// without waiting, and which temporaries of ended runs are removed.

#include "platform/base/recovery_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>

#include "platform/base/files.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

// Gives each test a directory of its own, so a test can compare the whole listing from Names()
// with what should be left there. Put() plants raw bytes under a chosen name, while real copies go
// through WriteRecoveryCopy. DeadPid() supplies the number of a run that has ended, which the
// clean-up test builds into its file names.
class RecoveryCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(VEX_BINARY_DIR) / "recovery_copy_tests" / info->name();
    // Cleared before the test, since its files stay on disk afterwards: a FIFO left by an earlier
    // run would make mkfifo fail with EEXIST.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  // The wait matters: an exited child that nobody reaped is still a zombie, kill(pid, 0) succeeds
  // on it, and ProcessAlive would report it as running. _exit keeps the child from running the
  // test program's exit handlers.
  static int DeadPid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return int(child);
  }

  void Put(const std::string& name, const std::string& bytes) { std::ofstream(dir_ / name, std::ios::binary) << bytes; }

  std::set<std::string> Names() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.insert(e.path().filename().string());
    return out;
  }

  fs::path dir_;
};

// The zero byte in the middle would cut the payload short if it were ever handled as a C string.
const std::vector<uint8_t> kPayload{'V', 'E', 'X', 0, 1, 2, 255};

TEST_F(RecoveryCopyTest, AFifoInTheTemporarysPlaceIsReplacedNotWaitedOn) {
  const fs::path copy = dir_ / ".STAGE1.MAP.vex-map.7.rcv";
  ASSERT_EQ(::mkfifo((copy.string() + ".tmp").c_str(), 0600), 0);
  // Opening the FIFO for writing as a file would wait for a reader forever.
  ASSERT_EQ(WriteRecoveryCopy(copy, kPayload), 0);
  EXPECT_EQ(ReadRecoveryCopy(copy), kPayload);
  // The rename used up the temporary, so the copy's name is the only one left.
  EXPECT_EQ(Names(), std::set<std::string>{copy.filename().string()});
}

TEST_F(RecoveryCopyTest, AFifoOrLinkInTheCopysPlaceReadsAsNoCopy) {
  const fs::path fifo = dir_ / ".A.MAP.vex-map.7.rcv";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ReadRecoveryCopy(fifo), std::nullopt);  // at once: no writer is waited for
  const fs::path real = dir_ / "real";
  ASSERT_EQ(WriteRecoveryCopy(real, kPayload), 0);
  // The link's target is a whole copy, so the refusal comes from O_NOFOLLOW and not from the
  // contents.
  fs::create_symlink(real, dir_ / ".B.MAP.vex-map.7.rcv");
  EXPECT_EQ(ReadRecoveryCopy(dir_ / ".B.MAP.vex-map.7.rcv"), std::nullopt);
  EXPECT_EQ(ReadRecoveryCopy(real), kPayload);
}

TEST_F(RecoveryCopyTest, WriteNowReportsACopyThatWasNotWritten) {
  RecoveryKeeper none(dir_, "vex-map", 0);
  // Without Open() the path is empty, and WriteNow returns kBadFileName before it touches the
  // disk.
  EXPECT_NE(none.WriteNow(kPayload), 0) << "no document open: nothing kept";

  RecoveryKeeper gone(dir_ / "no-such-folder", "vex-map", 0);
  gone.Open("STAGE1.MAP");
  EXPECT_EQ(gone.WriteNow(kPayload), dos_error::kPathNotFound);

  RecoveryKeeper kept(dir_, "vex-map", 0);
  kept.Open("STAGE1.MAP");
  ASSERT_EQ(kept.WriteNow(kPayload), 0);
  EXPECT_EQ(ReadRecoveryCopy(kept.Path()), kPayload);
}

TEST_F(RecoveryCopyTest, TheCopysTimeIsShownInLocalMinutes) {
  const fs::path copy = dir_ / ".A.MAP.vex-map.7.rcv";
  ASSERT_EQ(WriteRecoveryCopy(copy, kPayload), 0);
  const std::string t = RecoveryCopyTime(copy);
  // "%Y-%m-%d %H:%M" gives 4+1+2+1+2+1+2+1+2 = 16 characters; asserted first because the indexing
  // below relies on it.
  ASSERT_EQ(t.size(), 16u) << t;
  EXPECT_EQ(t[4], '-');
  EXPECT_EQ(t[10], ' ');
  EXPECT_EQ(t[13], ':');
  EXPECT_EQ(RecoveryCopyTime(dir_ / "none"), "");
}

TEST_F(RecoveryCopyTest, OnlyTemporariesOfEndedRunsOfExactlyTheCopysFormGo) {
  const std::string dead = std::to_string(DeadPid());
  const std::string ours = std::to_string(::getpid());
  const std::set<std::string> removed{
      ".STAGE1.MAP.vex-map." + dead + ".rcv.tmp",
      ".FIELD.ICN.vex-icon." + dead + ".rcv.tmp",
      ".DEMO.CFG.vex-conv." + dead + ".rcv.tmp",
  };
  // The zero-led number would parse to the dead run's own number, so only the check on the first
  // digit keeps that file.
  const std::set<std::string> kept{
      ".STAGE1.MAP.vex-map.1.rcv.tmp",               // process 1 always runs
      ".STAGE1.MAP.vex-map." + ours + ".rcv.tmp",    // this run's own
      ".STAGE1.MAP.vex-map." + dead + ".rcv",        // the copy itself
      ".STAGE1.MAP.other." + dead + ".rcv.tmp",      // not a program of ours
      ".stage1.map.vex-map." + dead + ".rcv.tmp",    // copies are named in capitals
      ".STAGE1.vex-map." + dead + ".rcv.tmp",        // no extension
      ".STAGE1.MAP.vex-map." + dead + "x.rcv.tmp",   // not a number
      ".STAGE1.MAP.vex-map.0" + dead + ".rcv.tmp",   // not as a run writes it
      ".STAGE1.MAP.vex-map." + dead + ".rcv.tmp~",   // an editor's backup
      "STAGE1.MAP.vex-map." + dead + ".rcv.tmp",     // not hidden
      ".LONGNAME12.MAP.vex-map." + dead + ".rcv.tmp",  // no 8.3 name
      ".notes.tmp",
  };
  for (const auto& n : removed) Put(n, "half");
  for (const auto& n : kept) Put(n, "keep");
  // The folder and the link have names that pass every check; only their type saves them.
  // symlink_status looks at the link itself, not at what it points to.
  const std::string folder = ".X.MAP.vex-map." + dead + ".rcv.tmp";
  fs::create_directory(dir_ / folder);
  fs::create_symlink("/etc/hostname", dir_ / (".Y.MAP.vex-map." + dead + ".rcv.tmp"));

  EXPECT_EQ(RemoveLeftRecoveryTemporaries(dir_), int(removed.size()));
  std::set<std::string> want = kept;
  want.insert(folder);
  want.insert(".Y.MAP.vex-map." + dead + ".rcv.tmp");
  EXPECT_EQ(Names(), want);
}

}  // namespace
}  // namespace vex
