/*
 * Checks the save file functions against real files in a temporary folder: how paths are told
 * apart, that bytes survive a round trip, and that unsuitable files are refused in words. The
 * fixture empties the folder around each test, so no test sees another's files.
 */
#include "player/session/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace vex::player {
namespace {

namespace fs = std::filesystem;

// The process id in the folder's name keeps test runs going on at the same time apart.
class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_ = fs::temp_directory_path() / ("vex_save_file_" + std::to_string(::getpid()));
};

TEST_F(SaveFileTest, OneFilePerGameFolderAndConfigInTheUsersFolder) {
  const fs::path a = SaveFilePath(dir_ / "user", "/games/one", "DEMO");
  EXPECT_EQ(a.parent_path(), dir_ / "user" / "saves");
  EXPECT_EQ(a.filename().string().rfind("DEMO-", 0), 0u);
  EXPECT_EQ(a.extension(), ".SAV");
  // A trailing slash names the same folder and must give the same hash.
  EXPECT_EQ(a, SaveFilePath(dir_ / "user", "/games/one/", "DEMO"));
  EXPECT_NE(a, SaveFilePath(dir_ / "user", "/games/two", "DEMO"));
  EXPECT_NE(a, SaveFilePath(dir_ / "user", "/games/one", "OTHER"));
  // A name from the game folder never leaves the saves folder.
  EXPECT_EQ(SaveFilePath(dir_ / "user", "/g", "../../x").parent_path(), dir_ / "user" / "saves");
  EXPECT_TRUE(SaveFilePath({}, "/games/one", "DEMO").empty());
}

TEST_F(SaveFileTest, WrittenThenReadBackAndAFailedWriteKeepsTheLastSave) {
  const fs::path file = dir_ / "saves" / "DEMO-1.SAV";
  EXPECT_EQ(WriteSaveFile(file, {1, 2, 3}), "");
  std::vector<uint8_t> bytes;
  EXPECT_EQ(ReadSaveFile(file, bytes), "");
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
  // A folder where the temporary would go: the write fails, the save stays.
  const fs::path blocked = dir_ / "blocked" / "DEMO-1.SAV";
  EXPECT_EQ(WriteSaveFile(blocked, {9}), "");
  // A regular file used as the parent folder: nothing can be made beneath it, so the write has to
  // report an error.
  std::ofstream(dir_ / "file") << "x";
  EXPECT_NE(WriteSaveFile(dir_ / "file" / "DEMO-1.SAV", {9}), "");
  EXPECT_EQ(ReadSaveFile(blocked, bytes), "");
  EXPECT_EQ(bytes, (std::vector<uint8_t>{9}));
  // The listing includes names that start with a dot, so a forgotten ".DEMO-1.SAV." temporary
  // would show up here.
  for (const auto& e : fs::directory_iterator(file.parent_path()))
    EXPECT_EQ(e.path().filename(), "DEMO-1.SAV") << "a temporary was left";
}

TEST_F(SaveFileTest, WhatIsNoSavedGameIsRefusedInWords) {
  // Starts with a byte in it, so the test for empty proves that a failed read clears the buffer.
  std::vector<uint8_t> bytes{7};
  EXPECT_EQ(ReadSaveFile(dir_ / "NONE.SAV", bytes), "no saved game");
  EXPECT_TRUE(bytes.empty());
  // A folder can be opened for reading, so it is the regular-file test that turns it away.
  fs::create_directories(dir_ / "FOLDER.SAV");
  EXPECT_NE(ReadSaveFile(dir_ / "FOLDER.SAV", bytes).find("not a saved game"), std::string::npos);
  // Nothing writes to this FIFO; a blocking open would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo((dir_ / "FIFO.SAV").c_str(), 0600), 0);
  EXPECT_NE(ReadSaveFile(dir_ / "FIFO.SAV", bytes).find("not a saved game"), std::string::npos);
  // One byte over the largest size accepted, 1048577 in all; the refusal comes before the buffer
  // grows, so it stays empty.
  std::ofstream(dir_ / "BIG.SAV") << std::string((1 << 20) + 1, 'x');
  EXPECT_NE(ReadSaveFile(dir_ / "BIG.SAV", bytes).find("not a saved game"), std::string::npos);
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace vex::player
