// The file layer against what a shared game folder may hold: FIFOs, huge
// sparse files, folders and links where files are expected, and the files a
// killed run leaves behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "platform/base/files.h"
#include "platform/base/process.h"

namespace vex {
namespace {
namespace fs = std::filesystem;

// Runs the file layer on real files in a temporary tree and checks both the returned error code
// and what is on the disk afterwards. Each test gets a game folder that a Dos object works on, and
// beside it an outside folder that must stay unchanged. Early tests cover reading and writing
// single files; later ones cover sets, first with injected faults, then with leftovers that
// RecoverInterrupted has to settle. Faults are set on the Dos object just before the call they are
// meant to hit.
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

class FileSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process number and test name together keep tests that run at the same time out of each
    // other's folders.
    root_ = fs::temp_directory_path() / ("vex_safety_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(root_);
    dir_ = root_ / "game";
    outside_ = root_ / "outside";
    fs::create_directories(dir_);
    fs::create_directories(outside_);
    dos_ = std::make_unique<Dos>(dir_);
  }
  void TearDown() override { fs::remove_all(root_); }

  static void Put(const fs::path& p, std::string_view content) { std::ofstream(p, std::ios::binary) << content; }
  // A file that cannot be opened reads as an empty string, so comparing with a non-empty text also
  // proves that the file is there.
  static std::string Get(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Lists hidden entries too, so a comparison with the whole set shows up a forgotten journal or
  // temporary.
  std::set<std::string> Names() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.insert(e.path().filename().string());
    return out;
  }
  // A process number that no process has now.
  static int DeadPid() {
    pid_t child = ::fork();
    // _exit skips the exit handlers and stream buffers copied from the test process, which would
    // otherwise run or be written twice.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The number is free only because waitpid has collected the child; until then it would still
    // belong to a zombie process.
    return int(child);
  }

  fs::path root_, dir_, outside_;
  std::unique_ptr<Dos> dos_;
};

TEST_F(FileSafetyTest, FifoIsRefusedAtOnceByEveryReader) {
  ASSERT_EQ(::mkfifo((dir_ / "STAGE2.MAP").c_str(), 0666), 0);
  // Each call would wait forever if the FIFO were opened for a blocking read.
  EXPECT_EQ(dos_->ReadAll("STAGE2.MAP").error, dos_error::kSpecialFile);
  EXPECT_EQ(dos_->ReadPrefix("STAGE2.MAP", 3800).error, dos_error::kSpecialFile);
  EXPECT_EQ(dos_->LoadImage("STAGE2.MAP", 100).error, dos_error::kSpecialFile);
  EXPECT_EQ(dos_->Length("STAGE2.MAP").error, dos_error::kSpecialFile);
  // Existence is denied as well: to these callers a FIFO is no file at all.
  EXPECT_FALSE(dos_->Exists("STAGE2.MAP"));
  EXPECT_FALSE(dos_->IsFile("STAGE2.MAP"));
  RecordFile record;
  EXPECT_EQ(record.Open(*dos_, "STAGE2.MAP", 30), dos_error::kSpecialFile);
  EXPECT_EQ(dos_->WriteAll("STAGE2.MAP", Bytes("x")), dos_error::kSpecialFile);
}

TEST_F(FileSafetyTest, HugeSparseFileIsMeasuredBeforeItIsRead) {
  const fs::path huge = dir_ / "BIG.MAP";
  int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT, 0666);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "title", 5), 5);
  // 40 << 30 is 42949672960 bytes, more than 32 bits hold, so a size cut to 32 bits would show up
  // here. Only the length is set; the part after the title is a hole that takes up hardly any disk
  // space.
  bool sparse = ::ftruncate(fd, off_t(40) << 30) == 0;
  ::close(fd);
  if (!sparse) GTEST_SKIP() << "the file system refuses a 40 GB sparse file";
  EXPECT_EQ(dos_->ReadAll("BIG.MAP").error, dos_error::kTooLarge);
  EXPECT_EQ(dos_->ReadLines("BIG.MAP").error, dos_error::kTooLarge);
  // A prefix read has its own bound, so the size of the whole file does not matter: five bytes of
  // title, then zeros from the hole.
  auto prefix = dos_->ReadPrefix("BIG.MAP", 3800);
  ASSERT_TRUE(prefix.ok());
  ASSERT_EQ(prefix.value.size(), 3800u);
  EXPECT_EQ(std::string(prefix.value.begin(), prefix.value.begin() + 5), "title");
  EXPECT_EQ(dos_->Copy("BIG.MAP", dir_ / "BIG2.MAP"), dos_error::kTooLarge);
  // A read limit of the caller's own.
  Put(dir_ / "TEN.TXT", "0123456789");
  // The limit is inclusive: ten bytes are refused at 9 and read at 10.
  EXPECT_EQ(dos_->ReadAll("TEN.TXT", 9).error, dos_error::kTooLarge);
  EXPECT_TRUE(dos_->ReadAll("TEN.TXT", 10).ok());
}

TEST_F(FileSafetyTest, LinksAreReadOnlyWhenTheyStayInside) {
  Put(outside_ / "secret", "secret");
  Put(dir_ / "REAL.MSG", "inside");
  fs::create_symlink(outside_ / "secret", dir_ / "START.MSG");
  fs::create_symlink(dir_ / "REAL.MSG", dir_ / "ALIAS.MSG");
  // A relative target is resolved from the folder the link is in, so this one stays inside just as
  // the absolute link above does.
  fs::create_symlink("REAL.MSG", dir_ / "REL.MSG");
  fs::create_directory(dir_ / "OUT");
  EXPECT_EQ(dos_->ReadAll("START.MSG").error, dos_error::kLinkRefused);
  EXPECT_EQ(dos_->ReadPrefix("START.MSG", 3).error, dos_error::kLinkRefused);
  EXPECT_EQ(dos_->Copy("START.MSG", dir_ / "OUT"), dos_error::kLinkRefused);
  // The refusal must come before the copy creates anything, even an empty file.
  EXPECT_FALSE(fs::exists(dir_ / "OUT" / "START.MSG"));
  EXPECT_FALSE(dos_->FindDataFile("START.MSG"));
  for (const char* name : {"ALIAS.MSG", "REL.MSG"}) {
    auto read = dos_->ReadAll(name);
    ASSERT_TRUE(read.ok()) << name;
    EXPECT_EQ(std::string(read.value.begin(), read.value.end()), "inside");
  }
}

TEST_F(FileSafetyTest, NoWriteFollowsALink) {
  Put(outside_ / "victim", "untouched");
  fs::create_symlink(outside_ / "victim", dir_ / "HAN.FNT");
  fs::create_directory(dir_ / "DEMO");
  fs::create_symlink(outside_ / "victim", dir_ / "DEMO" / "ENG.FNT");
  fs::create_directory_symlink(outside_, dir_ / "LINKED");
  Put(dir_ / "ENG.FNT", "font");

  // A link in the way is replaced by the new file, its target left alone.
  EXPECT_EQ(dos_->WriteAll("HAN.FNT", Bytes("new")), 0);
  EXPECT_FALSE(fs::is_symlink(dir_ / "HAN.FNT"));
  EXPECT_EQ(Get(dir_ / "HAN.FNT"), "new");
  EXPECT_EQ(dos_->Copy("ENG.FNT", dir_ / "DEMO"), 0);
  EXPECT_FALSE(fs::is_symlink(dir_ / "DEMO" / "ENG.FNT"));
  // Both links pointed at this one file, so the check covers WriteAll and Copy together.
  EXPECT_EQ(Get(outside_ / "victim"), "untouched");

  // A folder reached through a link is never written into.
  EXPECT_EQ(dos_->Copy("ENG.FNT", dir_ / "LINKED"), dos_error::kLinkRefused);
  EXPECT_EQ(dos_->WriteAll(dir_ / "LINKED" / "X.BAT", Bytes("x")), dos_error::kLinkRefused);
  // The lower-case name still finds LINKED, so the answer is that a link was refused, not that the
  // folder is missing.
  EXPECT_EQ(dos_->Subfolder("linked").error, dos_error::kLinkRefused);
  EXPECT_EQ(dos_->Subfolder("DEMO").value, dir_ / "DEMO");
  EXPECT_FALSE(fs::exists(outside_ / "ENG.FNT"));
  EXPECT_FALSE(fs::exists(outside_ / "X.BAT"));
}

// A scratch file is written in place, but only as a plain file of its own:
// a link, FIFO or folder in its place is refused (at once, untouched), and
// only dot-names directly in the game folder are scratch files at all.
TEST_F(FileSafetyTest, ScratchFilesAreWrittenInPlaceAndNothingElse) {
  EXPECT_EQ(dos_->WriteScratch(dir_ / ".vex-x-1.swap1", Bytes("one")), dos_error::kNone);
  EXPECT_EQ(dos_->WriteScratch(dir_ / ".vex-x-1.swap1", Bytes("two")), dos_error::kNone);
  EXPECT_EQ(Get(dir_ / ".vex-x-1.swap1"), "two");
  // Written over in place: a shorter save cuts what the longer one left.
  EXPECT_EQ(dos_->WriteScratch(dir_ / ".vex-x-1.swap1", Bytes("a longer one")), dos_error::kNone);
  EXPECT_EQ(dos_->WriteScratch(dir_ / ".vex-x-1.swap1", Bytes("cut")), dos_error::kNone);
  EXPECT_EQ(Get(dir_ / ".vex-x-1.swap1"), "cut");

  Put(outside_ / "victim", "keep");
  fs::create_symlink(outside_ / "victim", dir_ / ".vex-x-1.swap2");
  ASSERT_EQ(::mkfifo((dir_ / ".vex-x-1.swap3").c_str(), 0666), 0);
  fs::create_directory(dir_ / ".vex-x-1.swap4");
  EXPECT_EQ(dos_->WriteScratch(dir_ / ".vex-x-1.swap2", Bytes("evil")), dos_error::kLinkRefused);
  // Opening a FIFO for writing normally waits for a reader, and there is none here, so a blocking
  // open would hang the test.
  EXPECT_NE(dos_->WriteScratch(dir_ / ".vex-x-1.swap3", Bytes("evil")), dos_error::kNone);
  EXPECT_NE(dos_->WriteScratch(dir_ / ".vex-x-1.swap4", Bytes("evil")), dos_error::kNone);
  EXPECT_EQ(Get(outside_ / "victim"), "keep");

  // One rule broken at a time: no leading dot, a folder other than the game folder, and a folder
  // below it.
  for (const fs::path& bad : {dir_ / "SWAP1.$$$", outside_ / ".vex-x-1.swap1", dir_ / "sub" / ".vex-x-1.swap1"})
    EXPECT_EQ(dos_->WriteScratch(bad, Bytes("x")), dos_error::kBadFileName) << bad;
  EXPECT_FALSE(fs::exists(outside_ / ".vex-x-1.swap1"));

  // 1 makes the very next write fail; no partly written scratch file may stay behind.
  dos_->faults.fail_write_at = 1;
  EXPECT_EQ(dos_->WriteScratch(dir_ / ".vex-x-1.swap5", Bytes("x")), dos_error::kDiskFull);
  EXPECT_FALSE(fs::exists(dir_ / ".vex-x-1.swap5"));
}

TEST_F(FileSafetyTest, TypedNamesNeverWriteIntoAFolder) {
  fs::create_directory(dir_ / "SUB");
  const char* names[] = {"SUB\\X.TXT", "sub/x.txt", "..\\X.TXT"};
  for (const char* name : names) {
    EXPECT_EQ(dos_->WriteAll(name, Bytes("x")), dos_error::kBadFileName) << name;
    EXPECT_EQ(dos_->WriteLines(name, {"x"}), dos_error::kBadFileName) << name;
    // The name is checked when the file is staged, so the set ends before a journal is written.
    EXPECT_EQ(dos_->WriteSet({{name, Bytes("x")}}), dos_error::kBadFileName) << name;
    EXPECT_EQ(dos_->Copy(name, dir_ / "SUB"), dos_error::kBadFileName) << name;
  }
  EXPECT_TRUE(fs::is_empty(dir_ / "SUB"));
}

TEST_F(FileSafetyTest, SetBecomesVisibleWhole) {
  Put(dir_ / "S.INX", "old inx");
  Put(dir_ / "S.VEX", "old vex");
  Put(dir_ / "S.ERR", "old err");
  // A nullopt in place of bytes removes the file: S.ERR is first moved aside and is deleted only
  // once the whole set is in.
  ASSERT_EQ(dos_->WriteSet({{"S.INX", Bytes("new inx")}, {"S.VEX", Bytes("new vex")}, {"S.ERR", std::nullopt}}), 0);
  EXPECT_EQ(Get(dir_ / "S.INX"), "new inx");
  EXPECT_EQ(Get(dir_ / "S.VEX"), "new vex");
  EXPECT_EQ(Names(), (std::set<std::string>{"S.INX", "S.VEX"}));  // no journal, no temporary
}

TEST_F(FileSafetyTest, FailureAtAnyWriteOfASetChangesNothing) {
  // Writes are counted in order: 1 is the temporary for S.POS, 2 the one for S.MAP, 3 the journal.
  // All three come before the first rename, so dropping the temporaries is enough to restore the
  // folder.
  for (int at = 1; at <= 3; ++at) {  // two files and the journal
    Put(dir_ / "S.MAP", "old map");
    Put(dir_ / "S.POS", "old pos");
    dos_->faults.fail_write_at = at;
    EXPECT_EQ(dos_->WriteSet({{"S.POS", Bytes("new pos")}, {"S.MAP", Bytes("new map")}}), dos_error::kDiskFull);
    EXPECT_EQ(Get(dir_ / "S.MAP"), "old map") << at;
    EXPECT_EQ(Get(dir_ / "S.POS"), "old pos") << at;
    EXPECT_EQ(Names(), (std::set<std::string>{"S.MAP", "S.POS"})) << at;
  }
  // A folder in the way of the second file: the first stays old too.
  fs::create_directory(dir_ / "S.VEX");
  Put(dir_ / "S.INX", "old inx");
  // S.INX is already staged when S.VEX is refused, but only as a temporary, which the writer
  // deletes when it goes out of scope.
  EXPECT_EQ(dos_->WriteSet({{"S.INX", Bytes("new")}, {"S.VEX", Bytes("new")}}), dos_error::kIsDirectory);
  EXPECT_EQ(Get(dir_ / "S.INX"), "old inx");
}

TEST_F(FileSafetyTest, SetCutBetweenRenamesIsCompletedAtTheNextStart) {
  Put(dir_ / "S.INX", "old inx");
  Put(dir_ / "S.VEX", "old vex");
  Put(dir_ / "S.ERR", "old err");
  // The count is of whole steps, not single renames: Commit returns before step 1, with S.INX
  // moved aside and replaced and the other two untouched. The journal and the remaining
  // temporaries stay, as after a kill.
  dos_->faults.stop_after_renames = 1;
  EXPECT_EQ(dos_->WriteSet({{"S.INX", Bytes("new inx")}, {"S.VEX", Bytes("new vex")}, {"S.ERR", std::nullopt}}),
            dos_error::kDeviceIo);
  EXPECT_EQ(Get(dir_ / "S.INX"), "new inx");
  EXPECT_EQ(Get(dir_ / "S.VEX"), "old vex");  // the mixed state a kill leaves

  Dos next(dir_);
  // The journal carries this process's own number, which recovery treats as left by an earlier
  // process. S.INX is found done, S.VEX and S.ERR still pending; none was moved back, so the set
  // is carried forward.
  Recovery r = next.RecoverInterrupted();
  EXPECT_EQ(r.sets_completed, 1);
  EXPECT_EQ(Get(dir_ / "S.INX"), "new inx");
  EXPECT_EQ(Get(dir_ / "S.VEX"), "new vex");
  // S.ERR is gone, and so are the journal and the old S.INX that had been moved aside.
  EXPECT_EQ(Names(), (std::set<std::string>{"S.INX", "S.VEX"}));
}

TEST_F(FileSafetyTest, StartUpRemovesOnlyTheTemporariesOfEndedRuns) {
  const int dead = DeadPid();
  const std::string pid = std::to_string(dead);
  const std::string stale = ".STAGE1.MAP.vex." + pid + ".0.tmp";
  // A temporary is removed only when its process is gone, even if recovery holds the write lock.
  const std::string live = ".STAGE1.MAP.vex.1.0.tmp";  // process 1 always runs
  Put(dir_ / stale, "half");
  Put(dir_ / live, "being written");
  // The author's own hidden files, however much they look like ours.
  const std::string authors[] = {".notes.tmp", ".notes.2024.1.tmp", ".notes." + pid + ".1.tmp",
                                 ".STAGE1.MAP." + pid + ".0.tmp", ".STAGE1.MAP.vex." + pid + ".01.tmp",
                                 ".STAGE1.MAP.vex.0" + pid + ".1.tmp", ".a/b.vex." + pid + ".1.tmp"};
  // A name with a slash cannot be created as one entry in the folder, so it is passed over here
  // and again below.
  for (const std::string& name : authors)
    if (name.find('/') == std::string::npos) Put(dir_ / name, "the author's");
  // The name matches a temporary exactly, but it is a folder, and only regular files are removed.
  fs::create_directory(dir_ / (".X.vex." + pid + ".1.tmp"));
  // A journal without its end was never finished: its temporary goes, nothing is renamed.
  Put(dir_ / "A.MAP", "old");
  const std::string cut_temp = ".A.MAP.vex." + pid + ".2.tmp";
  Put(dir_ / cut_temp, "new");
  // The second line has no line end and there is no END, so the journal counts as cut short, not
  // as foreign. It is deleted without any step being carried out, and its temporary is not held
  // back.
  Put(dir_ / (".vex-journal." + pid + ".3"), "VEX-SET 2\nR " + cut_temp + " A.MAP");

  Recovery r = dos_->RecoverInterrupted();
  EXPECT_EQ(r.sets_completed, 0);
  // The two are the stale STAGE1.MAP temporary and the one the cut journal names; the journal
  // itself is deleted but not counted.
  EXPECT_EQ(r.temporaries_removed, 2);
  // Only a journal that is foreign or no longer matches the folder is reported as refused; a cut
  // one is dropped silently.
  EXPECT_TRUE(r.refused.empty());
  EXPECT_EQ(Get(dir_ / "A.MAP"), "old");
  std::set<std::string> left{live, ".X.vex." + pid + ".1.tmp", "A.MAP"};
  for (const std::string& name : authors)
    if (name.find('/') == std::string::npos) left.insert(name);
  EXPECT_EQ(Names(), left);
}

}  // namespace
}  // namespace vex
