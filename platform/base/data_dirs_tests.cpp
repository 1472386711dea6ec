// Where the toolset's data is looked for, and the message when it is nowhere.

#include "platform/base/data_dirs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace vex {
namespace {

namespace fs = std::filesystem;

// Pins down the order in which data folders are searched, which folder wins when fonts are
// present, and what is reported when one is missing. The first and last tests compare plain path
// values; the font tests between them put small files into real folders, because that lookup goes
// through a Dos object.
TEST(ToolsetDataDirs, TheSourceTreeIsSearchedOnlyByBinariesOfItsBuild) {
  struct Case {
    const char* what;
    fs::path exe;
    std::vector<fs::path> expected;
  };
  const fs::path build = "/src/vex/build", source = "/src/vex/data", prefix = "/usr/local/share/vex-tools";
  // Whole vectors are compared, so order counts: the share folder beside the binary, then the
  // source, then the prefix. build2 only shares its first letters with build, so the source is
  // left out. For /usr/local/bin the folder beside the binary is the prefix itself, listed once.
  const Case cases[] = {
      {"run from the build",
       "/src/vex/build/bin/vex-map",
       {"/src/vex/build/share/vex-tools", source, prefix}},
      {"installed into a staging folder",
       "/tmp/stage/usr/bin/vex-map",
       {"/tmp/stage/usr/share/vex-tools", prefix}},
      {"a build folder's name twin",
       "/src/vex/build2/bin/vex-map",
       {"/src/vex/build2/share/vex-tools", prefix}},
      {"installed at the configured prefix", "/usr/local/bin/vex-map", {prefix}},
      {"the binary unknown", "", {source, prefix}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ToolsetDataDirs({c.exe, build, source, prefix}), c.expected) << c.what;
}

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("vex_data_dirs_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "game");
    fs::create_directories(root_ / "share");
  }
  void TearDown() override { fs::remove_all(root_); }
  void Put(const fs::path& file) { std::ofstream(file, std::ios::binary) << "font"; }

  fs::path root_;
};

TEST_F(DataFolderTest, TheFontsMayComeFromTheDataFolderOrTheGameFolder) {
  Dos dos(root_ / "game");
  dos.AddDataDir(root_ / "share");
  Put(root_ / "share" / "han.fnt");
  Put(root_ / "share" / "eng.fnt");
  EXPECT_EQ(FindDataFolder(dos), root_ / "share");
  // The game folder now wins with HAN.FNT alone, although eng.fnt is still only in share.
  Put(root_ / "game" / "HAN.FNT");
  EXPECT_EQ(FindDataFolder(dos), root_ / "game");
  EXPECT_EQ(MissingDataMessage(dos), "");
}

TEST_F(DataFolderTest, AMissingFontIsNamedWithEveryFolderSearched) {
  Dos dos(root_ / "game");
  dos.AddDataDir(root_ / "share");
  // This folder is never created, yet the message must name it too.
  dos.AddDataDir(root_ / "elsewhere");
  Put(root_ / "share" / "han.fnt");
  EXPECT_FALSE(FindDataFolder(dos));
  const std::string message = MissingDataMessage(dos);
  for (const fs::path& named : {fs::path("eng.fnt"), root_ / "game", root_ / "share", root_ / "elsewhere"})
    EXPECT_NE(message.find(named.string()), std::string::npos) << named << " in: " << message;
}

TEST(UserDataDir, XdgDataHomeThenHomeAndNeverARelativePath) {
  EXPECT_EQ(UserDataDir("/x/data", "/home/a"), fs::path("/x/data/vex-tools"));
  EXPECT_EQ(UserDataDir(nullptr, "/home/a"), fs::path("/home/a/.local/share/vex-tools"));
  // A relative XDG value counts as unset, so HOME decides.
  EXPECT_EQ(UserDataDir("rel/data", "/home/a"), fs::path("/home/a/.local/share/vex-tools"));
  EXPECT_EQ(UserDataDir("", "rel"), fs::path());
  EXPECT_EQ(UserDataDir(nullptr, nullptr), fs::path());
}

}  // namespace
}  // namespace vex
