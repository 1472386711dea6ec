// Every write of the file layer against names planted where its
// temporaries go (a link to a file outside, a FIFO): each write takes a
// name of its own and leaves the planted entry alone; and reads of typed
// paths that fail on reading, or that the kernel sizes as empty.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "platform/base/files_internal.h"
#include "platform/base/host_files.h"

namespace vex {
namespace {
namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Each test gets a fresh tree with two sibling folders: "game", where the writes go, and
// "outside", whose notes file the planted links point to. A write that followed a link would show
// up as changed notes.
class PlantedTemporaries : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name keep test processes running at the same time out of each other's
    // folders; a tree left under the same name is cleared first.
    root_ = fs::temp_directory_path() / ("vex_planted_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(root_);
    dir_ = root_ / "game";
    fs::create_directories(dir_);
    fs::create_directories(root_ / "outside");
    std::ofstream(Notes(), std::ios::binary) << "notes";
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path Notes() const { return root_ / "outside" / "notes.txt"; }
  static std::string Get(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // The names the next writes of this process try first for `target`.
  std::vector<fs::path> Plant(const std::string& target, bool fifo) {
    std::vector<fs::path> out;
    // Asking for the serial uses it up, so the next write starts one later: if 5 comes back, the
    // names planted are those for 6 to 13.
    const unsigned next = files_detail::NextSerial() + 1;
    for (unsigned n = next; n < next + 8; ++n) {
      fs::path at = dir_ / files_detail::TempName(target, int(::getpid()), n);
      if (fifo)
        EXPECT_EQ(::mkfifo(at.c_str(), 0644), 0);
      else
        fs::create_symlink(Notes(), at);
      out.push_back(at);
    }
    return out;
  }

  fs::path root_, dir_;
};

TEST_F(PlantedTemporaries, EveryWriteTakesANameOfItsOwn) {
  Dos dos(dir_);
  struct Write {
    const char* what;
    std::string target;
    std::function<int()> run;
  };
  // Each entry gives the target's name, from which the planted names are built, and a call that
  // returns its error code, so one loop can check every way of writing.
  const std::vector<Write> writes = {
      {"WriteAll", "A.TXT", [&] { return dos.WriteAll("A.TXT", Bytes("a")); }},
      {"WriteAll by path", "B.TXT", [&] { return dos.WriteAll(dir_ / "B.TXT", Bytes("b")); }},
      {"WriteLines", "C.TXT", [&] { return dos.WriteLines("C.TXT", {"c"}); }},
      {"WriteSet", "D.MAP", [&] { return dos.WriteSet({{"D.MAP", Bytes("d")}}); }},
      {"WriteHostFiles", "e.png",
       [&] { return WriteHostFiles({{dir_ / "e.png", Bytes("e")}}, dos.faults).error; }},
  };
  for (bool fifo : {false, true})
    for (const Write& w : writes) {
      // Planting comes right before the write, since each write moves the serial on and names
      // planted earlier would no longer be the ones tried.
      std::vector<fs::path> planted = Plant(w.target, fifo);
      EXPECT_EQ(w.run(), dos_error::kNone) << w.what << (fifo ? " (FIFOs)" : " (links)");
      // symlink_status does not follow links, so a target that ended up as a link to a regular
      // file would fail here.
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / w.target))) << w.what;
      EXPECT_EQ(Get(Notes()), "notes") << w.what;
      // The planted entries must outlive the write with their kind unchanged; they are then
      // removed, as is the target, so the next case starts from an empty folder.
      for (const fs::path& p : planted) {
        auto kind = fs::symlink_status(p).type();
        EXPECT_EQ(kind, fifo ? fs::file_type::fifo : fs::file_type::symlink) << w.what << " " << p;
        fs::remove(p);
      }
      fs::remove(dir_ / w.target);
    }
}

TEST_F(PlantedTemporaries, ASetOfHostFilesIsAllOrNothing) {
  FileFaults faults;
  // The old content of the middle file shows whether a failed set touched a target that already
  // existed.
  std::ofstream(dir_ / "b.png", std::ios::binary) << "old";
  ::mkfifo((dir_ / "c.tmx").c_str(), 0644);
  HostWrite w = WriteHostFiles({{dir_ / "a.png", Bytes("a")}, {dir_ / "b.png", Bytes("b")}, {dir_ / "c.tmx", Bytes("c")}},
                               faults);
  EXPECT_EQ(w.error, dos_error::kSpecialFile);
  // Counted from 0: the FIFO is the third file, so the temporaries of the first two were already
  // written when the set was refused.
  EXPECT_EQ(w.file, 2u);
  EXPECT_FALSE(fs::exists(dir_ / "a.png"));
  EXPECT_EQ(Get(dir_ / "b.png"), "old");
  // With the FIFO gone the third file passes the target check and reaches the counted write, which
  // is the one set to fail.
  fs::remove(dir_ / "c.tmx");
  faults.fail_write_at = 3;
  w = WriteHostFiles({{dir_ / "a.png", Bytes("a")}, {dir_ / "b.png", Bytes("b")}, {dir_ / "c.tmx", Bytes("c")}},
                     faults);
  EXPECT_EQ(w.error, dos_error::kDiskFull);
  EXPECT_EQ(Get(dir_ / "b.png"), "old");
  // Counts everything but b.png, so it catches temporaries left by either failed set as well as a
  // stray a.png.
  size_t left = 0;
  for (const auto& e : fs::directory_iterator(dir_)) left += e.path().filename() != "b.png";
  EXPECT_EQ(left, 0u) << "a temporary was left";
  // The countdown ran out at the failure, so the same faults object now lets writes through.
  EXPECT_TRUE(WriteHostFiles({{dir_ / "a.png", Bytes("a")}, {dir_ / "b.png", Bytes("b")}}, faults).ok());
  EXPECT_EQ(Get(dir_ / "b.png"), "b");
}

TEST_F(PlantedTemporaries, ReadsOfTypedPathsSayWhatWentWrong) {
  ::mkfifo((dir_ / "pipe").c_str(), 0644);
  // Nothing has the pipe open for writing, so a read that waited would hang the test here.
  EXPECT_EQ(ReadHostPath(dir_ / "pipe").error, dos_error::kSpecialFile);
  EXPECT_EQ(ReadHostPath(dir_).error, dos_error::kIsDirectory);
  // The same missing name twice: the error depends on whether its parent folder exists.
  EXPECT_EQ(ReadHostPath(dir_ / "none").error, dos_error::kFileNotFound);
  EXPECT_EQ(ReadHostPath(dir_ / "no" / "none").error, dos_error::kPathNotFound);
  // Fails on its first read: an error, not an empty file.
  EXPECT_EQ(ReadHostPath("/proc/self/mem").error, dos_error::kDeviceIo);
  // Sized as 0 bytes by the kernel, read to its end all the same.
  auto status = ReadHostPath("/proc/self/status");
  ASSERT_TRUE(status.ok());
  EXPECT_GT(status.value.size(), 0u);
  std::ofstream(dir_ / "big", std::ios::binary) << std::string(100, 'x');
  // The limit is inclusive: 100 bytes are refused at 99 and read whole at 100.
  EXPECT_EQ(ReadHostPath(dir_ / "big", 99).error, dos_error::kTooLarge);
  EXPECT_EQ(ReadHostPath(dir_ / "big", 100).value.size(), 100u);
  // The stated size of 0 passes the first size check, so this refusal comes from counting the
  // bytes while reading.
  EXPECT_EQ(ReadHostPath("/proc/self/status", 8).error, dos_error::kTooLarge);
}

}  // namespace
}  // namespace vex
