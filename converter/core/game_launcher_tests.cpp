#include "converter/core/game_launcher.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "converter/core/test_game_dir.h"
#include "hangul/text/johab.h"

namespace vex {
namespace {

using namespace testing_dir;
namespace fs = std::filesystem;

std::string S(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

TEST(GameLauncher, ScriptRunsVexPlayOnTheConfigBesideIt) {
  EXPECT_EQ(LauncherScriptName("GAME1"), "GAME1.sh");
  EXPECT_EQ(S(LauncherScript("GAME1")),
            "#!/bin/sh\n"
            "# Plays the game GAME1 with vex-play: the one in this directory if there\n"
            "# is one, else the one on PATH. Options (--scale N, ...) go to vex-play.\n"
            "here=$(CDPATH= cd -- \"$(dirname -- \"$0\")\" && pwd) || exit 1\n"
            "if [ -x \"$here/vex-play\" ]; then\n"
            "  exec \"$here/vex-play\" \"$@\" \"$here/GAME1.CFG\"\n"
            "fi\n"
            "if command -v vex-play >/dev/null 2>&1; then\n"
            "  exec vex-play \"$@\" \"$here/GAME1.CFG\"\n"
            "fi\n"
            "echo \"GAME1.sh: vex-play is neither in $here nor on PATH; install vex-tools to play\" >&2\n"
            "exit 127\n");
}

TEST(GameLauncher, DesktopEntryNamesTheGameAndStartsTheScriptBesideIt) {
  EXPECT_EQ(DesktopEntryName("GAME1"), "GAME1.desktop");
  EXPECT_EQ(S(DesktopEntry("GAME1", "사라진 왕관  "_j)),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=사라진 왕관\n"
            "Comment=Play GAME1 with vex-play\n"
            "Exec=sh -c \"exec \\\\\"\\\\$(dirname \\\\\"\\\\$0\\\\\")/GAME1.sh\\\\\"\" %k\n"
            "Icon=vex-play\n"
            "Terminal=false\n"
            "Categories=Game;\n");
}

TEST(GameLauncher, DesktopEntryNameIsOneLineOfTextWhateverTheTitle) {
  const struct {
    std::string_view title, name;
  } cases[] = {
      {"", "Name=GAME1\n"},
      {"   ", "Name=GAME1\n"},
      {"a\\b", "Name=a\\\\b\n"},
      {"two\r\nlines\x1A", "Name=two  lines\n"},
  };
  for (const auto& c : cases) {
    std::string entry = S(DesktopEntry("GAME1", c.title));
    EXPECT_NE(entry.find(std::string(c.name)), std::string::npos) << c.title << "\n" << entry;
    size_t lines = 0;
    for (char ch : entry) lines += ch == '\n';
    EXPECT_EQ(lines, 8u) << c.title;
  }
}

// The script as a shell runs it: vex-play beside it first, then on PATH,
// else a message and exit 127.
TEST(GameLauncher, ScriptFindsVexPlayBesideItThenOnPath) {
  fs::path dir = FreshDir(TestName());
  fs::create_directories(dir / "GAME 1" / "bin");
  const fs::path game = dir / "GAME 1", bin = game / "bin";
  Put(game / "GAME1.sh", LauncherScript("GAME1"));
  auto fake = [](const fs::path& at, const std::string& who) {
    Put(at, "#!/bin/sh\necho \"" + who + " $*\"\n");
    fs::permissions(at, fs::perms::owner_all);
  };
  auto run = [&](const std::string& path) {
    std::string cmd = "PATH='" + path + "' /bin/sh '" + (game / "GAME1.sh").string() + "' --scale 2 2>&1; echo \"rc=$?\"";
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
      char buf[512];
      while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
      ::pclose(p);
    }
    return out;
  };
  const std::string base_path = "/usr/bin:/bin";
  std::string none = run(base_path);
  EXPECT_NE(none.find("GAME1.sh: vex-play is neither in " + game.string() + " nor on PATH"), std::string::npos) << none;
  EXPECT_NE(none.find("rc=127"), std::string::npos) << none;

  fake(bin / "vex-play", "path");
  EXPECT_EQ(run(bin.string() + ":" + base_path), "path --scale 2 " + (game / "GAME1.CFG").string() + "\nrc=0\n");

  fake(game / "vex-play", "beside");
  EXPECT_EQ(run(bin.string() + ":" + base_path), "beside --scale 2 " + (game / "GAME1.CFG").string() + "\nrc=0\n");
}

TEST(GameLauncher, DesktopEntryPassesTheValidator) {
  if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "desktop-file-validate is not installed";
  fs::path dir = FreshDir(TestName());
  Put(dir / "GAME1.desktop", DesktopEntry("GAME1", "사라진 왕관"_j));
  std::string cmd = "desktop-file-validate '" + (dir / "GAME1.desktop").string() + "' 2>&1";
  std::string out;
  int status = -1;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    status = ::pclose(p);
  }
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace vex
