/*
 * Checks the launchers first as text, then by running them. The text tests compare whole files or
 * single lines with what the quoting should give. The others write the files to a fresh directory
 * and hand them to a real shell, to desktop-file-validate and to gio, with small scripts standing
 * in for the program to be started. The tests that need the last two tools skip themselves where
 * the tool is not installed.
 */
#include "converter/core/game_launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "converter/core/test_game_dir.h"
#include "hangul/text/johab.h"

namespace vex {
namespace {

using namespace testing_dir;
namespace fs = std::filesystem;

std::string S(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

TEST(GameLauncher, ScriptRunsVexPlayOnTheConfigBesideIt) {
  EXPECT_EQ(LauncherScriptName("GAME1"), "GAME1.sh");
  // The script is compared in full, so a change to its wording has to be made here too.
  EXPECT_EQ(S(LauncherScript("GAME1")),
            "#!/bin/sh\n"
            "# Plays this game with vex-play: the one in this directory if there is\n"
            "# one, else the one on PATH. Options (--scale N, ...) go to vex-play.\n"
            "name='GAME1'\n"
            "here=$(CDPATH= cd -- \"$(dirname -- \"$0\")\" && pwd) || exit 1\n"
            "if [ -x \"$here/vex-play\" ]; then\n"
            "  exec \"$here/vex-play\" \"$@\" \"$here/$name.CFG\"\n"
            "fi\n"
            "if command -v vex-play >/dev/null 2>&1; then\n"
            "  exec vex-play \"$@\" \"$here/$name.CFG\"\n"
            "fi\n"
            "printf '%s.sh: vex-play is neither in %s nor on PATH; install vex-tools to play\\n' \"$name\" \"$here\" >&2\n"
            "exit 127\n");
  // An 8.3 name may hold what the shell would read: it stays one quoted word.
  EXPECT_NE(S(LauncherScript("A$`'B")).find("name='A$`'\\''B'\n"), std::string::npos);
}

TEST(GameLauncher, DesktopEntryNamesTheGameAndStartsItsScript) {
  EXPECT_EQ(DesktopEntryName("GAME1"), "GAME1.desktop");
  // The title's two trailing spaces must be gone from the Name line below.
  auto entry = DesktopEntry("GAME1", "사라진 왕관  "_j, "/home/me/games/GAME1");
  ASSERT_TRUE(entry);
  EXPECT_EQ(S(*entry),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=사라진 왕관\n"
            "Comment=Play GAME1 with vex-play\n"
            "Exec=\"/home/me/games/GAME1/GAME1.sh\"\n"
            "Icon=vex-play\n"
            "Terminal=false\n"
            "Categories=Game;\n");
}

TEST(GameLauncher, DesktopEntryQuotesThePathAndKeepsEveryValueOneLine) {
  // Each want is one whole line to be found in the entry. In the title with \r\n the two
  // characters become two spaces, while the \x1A at the end becomes a space that is trimmed off.
  const struct {
    std::string_view base, title, dir, want;
  } cases[] = {
      {"GAME1", "", "/g", "Name=GAME1\n"},
      {"GAME1", "   ", "/g", "Name=GAME1\n"},
      {"GAME1", "a\\b", "/g", "Name=a\\\\b\n"},
      {"GAME1", "two\r\nlines\x1A", "/g", "Name=two  lines\n"},
      // " ` $ \\ escaped for the argument, then the backslashes for the value.
      {"A$`B", "t", "/my \"games\"/x\\y",
       "Exec=\"/my \\\\\"games\\\\\"/x\\\\\\\\y/A\\\\$\\\\`B.sh\"\n"},
  };
  for (const auto& c : cases) {
    auto entry = DesktopEntry(c.base, c.title, std::string(c.dir));
    ASSERT_TRUE(entry) << c.title;
    std::string text = S(*entry);
    EXPECT_NE(text.find(std::string(c.want)), std::string::npos) << c.title << "\n" << text;
    size_t lines = 0;
    for (char ch : text) lines += ch == '\n';
    // The group header and seven keys; a line break let through from a title would make it more.
    EXPECT_EQ(lines, 8u) << c.title;
  }
  // A path no desktop entry can hold: no entry.
  EXPECT_FALSE(DesktopEntry("GAME1", "t", "/games/\xB0\xA1"));
  EXPECT_FALSE(DesktopEntry("GAME1", "t", "/games/new\nline"));
  // The directory is plain here; the base name's bytes are not UTF-8, and they are part of the
  // script's path.
  EXPECT_FALSE(DesktopEntry("\x88\x61", "t", "/games"));
}

// The script as a shell runs it: vex-play beside it first, then on PATH,
// else a message and exit 127.
TEST(GameLauncher, ScriptFindsVexPlayBesideItThenOnPath) {
  fs::path dir = FreshDir(TestName());
  // The space in the directory's name tests the quoting of $here inside the script.
  fs::create_directories(dir / "GAME 1" / "bin");
  const fs::path game = dir / "GAME 1", bin = game / "bin";
  Put(game / "GAME1.sh", LauncherScript("GAME1"));
  Put(game / "A$`'B.sh", LauncherScript("A$`'B"));
  auto fake = [](const fs::path& at, const std::string& who) {
    Put(at, "#!/bin/sh\necho \"" + who + " $*\"\n");
    fs::permissions(at, fs::perms::owner_all);
  };
  auto run = [&](const std::string& path) {
    // PATH is set for the inner shell alone. The error stream is joined to the output, and the
    // outer shell then adds the exit status as a last line.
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

  // The one on PATH stays in place, so the answer "beside" shows which is tried first.
  fake(game / "vex-play", "beside");
  EXPECT_EQ(run(bin.string() + ":" + base_path), "beside --scale 2 " + (game / "GAME1.CFG").string() + "\nrc=0\n");
  // The file name stands in single quotes for the outer shell, so its own quote is written as
  // '\''.
  const std::string odd = "PATH=/usr/bin:/bin /bin/sh '" + game.string() + "/A$`'\\''B.sh' 2>&1";
  std::string out;
  if (FILE* p = ::popen(odd.c_str(), "r")) {
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ::pclose(p);
  }
  // Without options "$@" adds no word, not even an empty one, so a single space comes before the
  // path.
  EXPECT_EQ(out, "beside " + (game / "A$`'B.CFG").string() + "\n");
}

TEST(GameLauncher, DesktopEntryPassesTheValidator) {
  if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "desktop-file-validate is not installed";
  fs::path dir = FreshDir(TestName());
  Put(dir / "GAME1.desktop", *DesktopEntry("GAME1", "사라진 왕관"_j, "/home/me/my \"games\" $x/GAME1"));
  std::string cmd = "desktop-file-validate '" + (dir / "GAME1.desktop").string() + "' 2>&1";
  std::string out;
  // Stays -1 if the validator cannot be started, which then fails the check below.
  int status = -1;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    status = ::pclose(p);
  }
  EXPECT_EQ(status, 0) << out;
  // A remark from the validator fails the test even when its exit status is 0.
  EXPECT_EQ(out, "");
}

// GLib's own launcher (what file managers use) runs the Exec line as
// written, through a path full of what a shell or a desktop entry reads.
TEST(GameLauncher, DesktopEntryStartsItsScriptThroughGio) {
  if (std::system("command -v gio >/dev/null 2>&1") != 0) GTEST_SKIP() << "gio is not installed";
  fs::path game = FreshDir(TestName()) / "my \"games\" $x";
  fs::create_directories(game);
  const std::string base = "A$`B";
  // The script leaves its own path in a file beside it, as its output is not caught when gio
  // starts it.
  Put(game / (base + ".sh"), "#!/bin/sh\necho \"ran $0\" > \"$(dirname \"$0\")/ran.txt\"\n");
  fs::permissions(game / (base + ".sh"), fs::perms::owner_all);
  Put(game / (base + ".desktop"), *DesktopEntry(base, "t", game));
  // This quoting is only for the shell that std::system uses; gio gets the plain path.
  std::string quoted;
  for (char c : (game / (base + ".desktop")).string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  ASSERT_EQ(std::system(("gio launch '" + quoted + "' >/dev/null 2>&1").c_str()), 0);
  std::string ran;
  // The launch can return before the script has written its file, so the file is read again for up
  // to 100 times 50 ms, about five seconds.
  for (int k = 0; k < 100 && ran.empty(); ++k) {
    ran = Get(game / "ran.txt");
    if (ran.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(ran, "ran " + (game / (base + ".sh")).string() + "\n");
}

}  // namespace
}  // namespace vex
