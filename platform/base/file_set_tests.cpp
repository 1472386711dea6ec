// Sets of files against what can happen to them: a kill at every step of
// two sets in a row, renames that fail, journals planted in a folder from
// someone else, journals overtaken by later writes, and two processes
// writing one folder at once.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <set>

#include "platform/base/files.h"
#include "platform/base/process.h"

namespace vex {
namespace {
namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// What the folder holds: name -> content (only plain files).
using Folder = std::map<std::string, std::string>;

class FileSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() / ("vex_sets_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(root_);
    dir_ = root_ / "game";
    outside_ = root_ / "outside";
    fs::create_directories(dir_);
    fs::create_directories(outside_);
  }
  void TearDown() override { fs::remove_all(root_); }

  static void Put(const fs::path& p, std::string_view content) { std::ofstream(p, std::ios::binary) << content; }
  static std::string Get(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  Folder Files(const fs::path& dir) const {
    Folder out;
    for (const auto& e : fs::directory_iterator(dir))
      if (!e.is_directory()) out[e.path().filename().string()] = Get(e.path());
    return out;
  }
  Folder Files() const { return Files(dir_); }
  static int DeadPid() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return int(child);
  }
  // A file's identity as a journal writes it.
  static std::string Id(const fs::path& p) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0) return "-";
    auto ns = [](const timespec& t) { return std::to_string(int64_t(t.tv_sec) * 1000000000 + t.tv_nsec); };
    return std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" + ns(st.st_mtim) + ":" +
           ns(st.st_ctim);
  }

  fs::path root_, dir_, outside_;
};

// The two sets every kill test writes, one after the other: a stage's
// outputs (made again, then flushed), where the first set makes A.ERR and
// the second removes it.
const std::vector<SetFile> kFirst = {{"A.INX", Bytes("inx 1")}, {"A.VEX", Bytes("vex 1")}, {"A.ERR", Bytes("err 1")}};
const std::vector<SetFile> kSecond = {{"A.INX", Bytes("inx 2")}, {"A.VEX", Bytes("vex 2")}, {"A.ERR", std::nullopt}};
const Folder kBefore = {{"A.INX", "inx 0"}, {"A.VEX", "vex 0"}};
const Folder kAfterFirst = {{"A.INX", "inx 1"}, {"A.VEX", "vex 1"}, {"A.ERR", "err 1"}};
const Folder kAfterSecond = {{"A.INX", "inx 2"}, {"A.VEX", "vex 2"}};

void WriteBoth(Dos& dos, Durability first, Durability second, int* steps_of_first = nullptr, int* steps = nullptr) {
  EXPECT_EQ(dos.WriteSet(kFirst, first), 0);
  if (steps_of_first && steps) *steps_of_first = *steps;
  EXPECT_EQ(dos.WriteSet(kSecond, second), 0);
}

TEST_F(FileSetTest, KillAtEveryStepOfTwoSetsLeavesAWholeSetAndNeverGoesBack) {
  for (Durability first : {Durability::Remakeable, Durability::Flushed}) {
    const Durability second = first == Durability::Flushed ? Durability::Remakeable : Durability::Flushed;
    // A clean run counts the steps.
    int first_steps = 0, all_steps = 0;
    for (const auto& [name, content] : kBefore) Put(dir_ / name, content);
    {
      Dos dos(dir_);
      dos.faults.at_set_step = [&] { ++all_steps; };
      WriteBoth(dos, first, second, &first_steps, &all_steps);
    }
    ASSERT_EQ(Files(), kAfterSecond);
    ASSERT_GT(first_steps, 5);
    for (int kill = 1; kill <= all_steps; ++kill) {
      fs::remove_all(dir_);
      fs::create_directories(dir_);
      for (const auto& [name, content] : kBefore) Put(dir_ / name, content);
      pid_t child = ::fork();
      if (child == 0) {
        Dos dos(dir_);
        int seen = 0;
        dos.faults.at_set_step = [&] {
          if (++seen == kill) ::raise(SIGKILL);
        };
        (void)dos.WriteSet(kFirst, first);
        (void)dos.WriteSet(kSecond, second);
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status)) << "kill at step " << kill;

      Recovery r = Dos(dir_).RecoverInterrupted();
      EXPECT_TRUE(r.refused.empty()) << kill;
      const Folder now = Files();  // no journal, no temporary: only whole sets
      if (kill <= first_steps)
        EXPECT_TRUE(now == kBefore || now == kAfterFirst) << "kill at step " << kill << " of the first set";
      else
        EXPECT_TRUE(now == kAfterFirst || now == kAfterSecond) << "kill at step " << kill << " of the second set";
      // A second start finds nothing more to do.
      Recovery again = Dos(dir_).RecoverInterrupted();
      EXPECT_EQ(again.sets_completed + again.temporaries_removed, 0) << kill;
      EXPECT_EQ(Files(), now) << kill;
    }
  }
}

// A rename that fails takes its set back at once: the old files stay,
// nothing of the set is left to come back later, and the next set writes
// what it writes.
TEST_F(FileSetTest, FailedRenameUndoesItsSetAndALaterSetStands) {
  int renames = 0;
  {
    for (const auto& [name, content] : kBefore) Put(dir_ / name, content);
    Dos dos(dir_);
    dos.faults.fail_rename_at = 1000;
    EXPECT_EQ(dos.WriteSet(kFirst), 0);
    renames = 1000 - dos.faults.fail_rename_at;
    dos.faults.fail_rename_at = 0;
  }
  ASSERT_EQ(renames, 5);  // two old files aside, three new ones in
  for (int failing : {1, 100}) {  // once, and every rename after it (undoing included)
    for (int at = 1; at <= renames; ++at) {
      fs::remove_all(dir_);
      fs::create_directories(dir_);
      for (const auto& [name, content] : kBefore) Put(dir_ / name, content);
      Dos dos(dir_);
      dos.faults.fail_rename_at = at;
      dos.faults.renames_failing = failing;
      dos.faults.rename_error = dos_error::kPermissionDenied;
      EXPECT_EQ(dos.WriteSet(kFirst), dos_error::kPermissionDenied) << at;
      EXPECT_EQ(Files(), kBefore) << "rename " << at << ", " << failing << " failing";
      dos.faults.fail_rename_at = 0;
      EXPECT_EQ(dos.WriteSet(kSecond), 0) << at;
      EXPECT_EQ(Files(), kAfterSecond) << at;
      // No program's next start takes anything back.
      Recovery r = Dos(dir_).RecoverInterrupted();
      EXPECT_EQ(r.sets_completed, 0) << at;
      EXPECT_TRUE(r.refused.empty()) << at;
      EXPECT_EQ(Files(), kAfterSecond) << at;
    }
  }
}

// A journal left by a run killed on the way (here: one older program that
// never finished it), overtaken by a later set of the same files, never
// wins: the later files stay.
TEST_F(FileSetTest, JournalNeverWinsOverALaterWrite) {
  for (const auto& [name, content] : kBefore) Put(dir_ / name, content);
  pid_t child = ::fork();
  if (child == 0) {
    Dos dos(dir_);
    dos.faults.stop_after_renames = 1;
    (void)dos.WriteSet(kFirst);
    ::raise(SIGKILL);
  }
  ::waitpid(child, nullptr, 0);
  // A later set, without the start that would have finished the first.
  Dos later(dir_);
  ASSERT_EQ(later.WriteSet(kSecond), 0);
  Folder after = Files();
  Recovery r = Dos(dir_).RecoverInterrupted();
  EXPECT_EQ(r.sets_completed, 0);
  ASSERT_EQ(r.refused.size(), 1u);
  EXPECT_EQ(r.refused[0].why, JournalRefusal::WrittenSince);
  EXPECT_NE(RefusalWords(r.refused[0]).find("written after it"), std::string::npos);
  EXPECT_EQ(Files(), after);  // the journal and what it names, left for a look
  EXPECT_EQ(Get(dir_ / "A.INX"), "inx 2");
  EXPECT_EQ(Get(dir_ / "A.VEX"), "vex 2");
}

// Journals planted in a folder from someone else: each is refused in
// words and left as it is; nothing outside or inside changes.
TEST_F(FileSetTest, PlantedJournalsAreRefusedAndLeft) {
  const std::string pid = std::to_string(DeadPid());
  const std::string journal = ".vex-journal." + pid + ".7";
  struct Row {
    std::string what;
    std::function<std::string()> plant;  // makes the files, returns the journal's steps
    JournalRefusal why;
  };
  const std::string temp = ".STAGE1.MAP.vex." + pid + ".0.tmp";
  const std::string backup = ".STAGE1.MAP.vex." + pid + ".1.tmp";
  const std::string cfg_backup = ".DEMO.CFG.vex." + pid + ".2.tmp";
  auto planted_temp = [&] {
    Put(dir_ / temp, "planted map");
    return Id(dir_ / temp);
  };
  const std::vector<Row> rows = {
      {"the first form, a temporary through a linked folder, a removal",
       [&] {
         fs::create_directory_symlink(outside_, dir_ / (".STAGE1.MAP." + pid + ".l"));
         Put(outside_ / ("v." + pid + ".0.tmp"), "from outside");
         return "VEX-SET 1\nR .STAGE1.MAP." + pid + ".l/v." + pid + ".0.tmp STAGE1.MAP\nD DEMO.CFG\nEND\n";
       },
       JournalRefusal::NotOurs},
      {"a slash in the temporary",
       [&] {
         fs::create_directory_symlink(outside_, dir_ / ".STAGE1.MAP.vex.l");
         return "VEX-SET 2\nR .STAGE1.MAP.vex.l/x.vex." + pid + ".0.tmp STAGE1.MAP 1:1:1:1 " + backup + " " +
                Id(dir_ / "STAGE1.MAP") + "\nEND\n";
       },
       JournalRefusal::NotOurs},
      {"a target outside",
       [&] { return "VEX-SET 2\nD ../outside/victim " + cfg_backup + " " + Id(outside_ / "victim") + "\nEND\n"; },
       JournalRefusal::NotOurs},
      {"a temporary of another owner",
       [&] {
         Put(dir_ / ".STAGE1.MAP.vex.1.0.tmp", "x");
         return "VEX-SET 2\nR .STAGE1.MAP.vex.1.0.tmp STAGE1.MAP " + Id(dir_ / ".STAGE1.MAP.vex.1.0.tmp") + " " +
                backup + " " + Id(dir_ / "STAGE1.MAP") + "\nEND\n";
       },
       JournalRefusal::NotOurs},
      {"a removal without the file it replaced",
       [&] { return "VEX-SET 2\nD DEMO.CFG - -\nEND\n"; }, JournalRefusal::NotOurs},
      {"a removal of a file the set did not replace",
       [&] { return "VEX-SET 2\nD DEMO.CFG " + cfg_backup + " 12:9:1700000000000000000:1700000000000000000\nEND\n"; },
       JournalRefusal::WrittenSince},
      {"a temporary named for another target",
       [&] { return "VEX-SET 2\nR " + temp + " DEMO.CFG " + planted_temp() + " - -\nEND\n"; },
       JournalRefusal::NotOurs},
      {"a new file where the set found none",
       [&] {
         const std::string cfg_temp = ".DEMO.CFG.vex." + pid + ".3.tmp";
         Put(dir_ / cfg_temp, "planted config");
         return "VEX-SET 2\nR " + cfg_temp + " DEMO.CFG " + Id(dir_ / cfg_temp) + " - -\nEND\n";
       },
       JournalRefusal::WrittenSince},
      {"a temporary that is a link to outside",
       [&] {
         Put(outside_ / "victim", "outside file");
         fs::create_symlink(outside_ / "victim", dir_ / temp);
         return "VEX-SET 2\nR " + temp + " STAGE1.MAP " + Id(dir_ / temp) + " " + backup + " " +
                Id(dir_ / "STAGE1.MAP") + "\nEND\n";
       },
       JournalRefusal::NotAPlainFile},
      {"a temporary that is a second name of a file outside",
       [&] {
         Put(outside_ / "victim", "outside file");
         fs::create_hard_link(outside_ / "victim", dir_ / temp);
         return "VEX-SET 2\nR " + temp + " STAGE1.MAP " + Id(dir_ / temp) + " " + backup + " " +
                Id(dir_ / "STAGE1.MAP") + "\nEND\n";
       },
       JournalRefusal::NotAPlainFile},
      {"a journal that is a folder", [&] {
         fs::create_directory(dir_ / journal);
         return std::string();
       },
       JournalRefusal::NotOurs},
      {"a journal that is a link", [&] {
         Put(outside_ / "j", "VEX-SET 2\nD DEMO.CFG - -\nEND\n");
         fs::create_symlink(outside_ / "j", dir_ / journal);
         return std::string();
       },
       JournalRefusal::NotOurs},
      {"steps after the end", [&] {
         return "VEX-SET 2\nEND\nD DEMO.CFG " + cfg_backup + " " + Id(dir_ / "DEMO.CFG") + "\n";
       },
       JournalRefusal::NotOurs},
  };
  for (const Row& row : rows) {
    fs::remove_all(dir_);
    fs::remove_all(outside_);
    fs::create_directories(dir_);
    fs::create_directories(outside_);
    Put(outside_ / "victim", "outside file");
    Put(dir_ / "STAGE1.MAP", "the author's map");
    Put(dir_ / "DEMO.CFG", "the author's config");
    Put(dir_ / ".notes.2024.1.tmp", "the author's notes");
    const std::string steps = row.plant();
    if (!steps.empty()) Put(dir_ / journal, steps);
    const auto before = Files();
    const auto outside_before = Files(outside_);

    Recovery r = Dos(dir_).RecoverInterrupted();
    EXPECT_EQ(r.sets_completed, 0) << row.what;
    ASSERT_EQ(r.refused.size(), 1u) << row.what;
    EXPECT_EQ(r.refused[0].journal, journal) << row.what;
    EXPECT_EQ(r.refused[0].why, row.why) << row.what;
    EXPECT_NE(RefusalWords(r.refused[0]).find(journal + ": an unfinished set of files, not carried out"),
              std::string::npos);
    EXPECT_EQ(Files(), before) << row.what;
    EXPECT_EQ(Files(outside_), outside_before) << row.what;
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir_ / journal))) << row.what;
  }
}

// A set of the toolset's own is carried out in a built game directory as
// in the game folder; temporaries there of runs that ended go; a linked
// folder is never entered.
TEST_F(FileSetTest, FoldersOfTheGameDirectoryAreCleanedToo) {
  fs::create_directory(dir_ / "GAME1");
  const fs::path game = dir_ / "GAME1";
  for (const auto& [name, content] : kBefore) Put(game / name, content);
  pid_t child = ::fork();
  if (child == 0) {
    Dos dos(game);
    dos.faults.stop_after_renames = 1;
    (void)dos.WriteSet(kFirst);
    Put(game / (".HAN.FNT.vex." + std::to_string(::getpid()) + ".9.tmp"), "half a font");
    ::raise(SIGKILL);
  }
  ::waitpid(child, nullptr, 0);
  fs::create_directory_symlink(outside_, dir_ / "LINKED");
  const std::string foreign = ".X.vex." + std::to_string(DeadPid()) + ".0.tmp";
  Put(outside_ / foreign, "outside");

  Recovery r = Dos(dir_).RecoverInterrupted();
  EXPECT_EQ(r.sets_completed, 1);
  EXPECT_EQ(Files(game), kAfterFirst);
  EXPECT_TRUE(fs::exists(outside_ / foreign));
}

// Two processes writing one folder: the second waits for the first and
// is told who it waits for, or gives up after its wait with the holder's
// name, having changed nothing.
TEST_F(FileSetTest, SecondWriterWaitsForTheFirstOrSaysWhoHoldsTheFolder) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  if (child == 0) {
    Dos dos(dir_);
    auto lock = dos.LockFolder(LockMode::Write);
    (void)::write(ready[1], "x", 1);
    ::usleep(300 * 1000);
    (void)dos.WriteSet({{"A.INX", Bytes("child")}});
    ::_exit(0);
  }
  char c;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  Dos dos(dir_);
  std::string told;
  dos.on_lock_wait = [&](const std::string& holder) { told = holder; };
  EXPECT_EQ(dos.WriteSet({{"A.INX", Bytes("parent")}}), 0);
  EXPECT_NE(told.find("(process " + std::to_string(child) + ")"), std::string::npos) << told;
  EXPECT_EQ(Get(dir_ / "A.INX"), "parent");  // written after the child's
  ::waitpid(child, nullptr, 0);

  // A holder that keeps the folder longer than the wait.
  child = ::fork();
  if (child == 0) {
    Dos holder(dir_);
    auto lock = holder.LockFolder(LockMode::Write);
    (void)::write(ready[1], "x", 1);
    ::sleep(5);
    ::_exit(0);
  }
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  const Folder before = Files();
  Dos impatient(dir_);
  impatient.lock_wait = std::chrono::milliseconds(100);
  EXPECT_EQ(impatient.WriteSet({{"A.INX", Bytes("late")}}), dos_error::kFolderBusy);
  EXPECT_EQ(impatient.WriteAll("A.VEX", Bytes("late")), dos_error::kFolderBusy);
  EXPECT_NE(impatient.LockHolder().find("(process " + std::to_string(child) + ")"), std::string::npos);
  EXPECT_EQ(Files(), before);
  // Readers wait for a writer too, and share the folder among themselves.
  EXPECT_EQ(impatient.LockFolder(LockMode::Read).error, dos_error::kFolderBusy);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  auto first = impatient.LockFolder(LockMode::Read);
  ASSERT_TRUE(first.ok());
  Dos other(dir_);
  other.lock_wait = std::chrono::milliseconds(0);
  EXPECT_TRUE(other.LockFolder(LockMode::Read).ok());
  EXPECT_EQ(other.LockFolder(LockMode::Write).error, dos_error::kFolderBusy);
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace vex
