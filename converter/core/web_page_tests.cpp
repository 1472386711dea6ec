/*
 * Tests the page from its pieces up to the finished file. The first tests work in memory, on
 * Base64 and on a small template filled from Parts(). The next ones build folders to see where a
 * player is found. The rest use PageGame, a scratch game directory with its own player and data
 * folder, to compare the written page with an expected one and to check what failures report and
 * leave behind.
 */
#include "converter/core/web_page.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "converter/core/test_game_dir.h"
#include "game/config_format.h"
#include "hangul/text/johab.h"

namespace vex {
namespace {
namespace fs = std::filesystem;

// A literal passed here ends at its first zero byte, since it becomes a string_view by way of its
// length as a C string.
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(WebPage, Base64OfEveryRemainder) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(Base64(Bytes(in)), out) << in;
  // Bytes above 0x7F and a zero byte: the 24 bits split into 63, 63, 56 and 0, which also reaches
  // the '/' digit.
  EXPECT_EQ(Base64({0xFF, 0xFE, 0x00}), "//4A");
}

WebPageParts Parts() {
  WebPageParts p;
  // The marks stand in the order MakeWebPage fills them. The values below include characters that
  // need escaping: the title for HTML, the script for "</script>".
  p.page_template = "<title>@@TITLE@@</title>{c:\"@@CONFIG@@\",id:\"@@GAME_ID@@\",f:@@GAME_FILES@@,d:@@DATA_FILES@@}"
                    "w=\"@@PLAYER_WASM@@\"<script>@@PLAYER_JS@@</script>";
  p.title = "A <b>&\"";
  p.config = "DEMO.CFG";
  p.game_id = "DEMO-1";
  p.player_js = "x = '</script>'; y = 1 < 2;";
  p.player_wasm = Bytes("wasm");
  p.game_files["DEMO.CFG"] = Bytes("foo");
  p.data_files["han.fnt"] = Bytes("fo");
  return p;
}

// The "</script>" inside the player's code turns into "<\/script>", while the template's own
// closing tag stays, because only inserted text is escaped.
TEST(WebPage, MarksFilledAndScriptCannotEndEarly) {
  const std::string page = MakeWebPage(Parts());
  EXPECT_EQ(page,
            "<title>A &lt;b&gt;&amp;&quot;</title>{c:\"DEMO.CFG\",id:\"DEMO-1\",f:{\"DEMO.CFG\":\"Zm9v\"},"
            "d:{\"han.fnt\":\"Zm8=\"}}w=\"d2FzbQ==\"<script>x = '<\\/script>'; y = 1 < 2;</script>");
}

// The search for @@CONFIG@@ starts behind the inserted title, so the template's real mark is the
// one filled.
TEST(WebPage, TitleThatLooksLikeAMarkStaysText) {
  WebPageParts p = Parts();
  p.title = "@@CONFIG@@";
  const std::string page = MakeWebPage(p);
  EXPECT_NE(page.find("<title>@@CONFIG@@</title>"), std::string::npos);
  EXPECT_NE(page.find("c:\"DEMO.CFG\""), std::string::npos);
}

// The title mark is found and filled before @@CONFIG@@ turns out to be missing; the half-filled
// text must not come back.
TEST(WebPage, TemplateWithoutAMarkGivesNoPage) {
  WebPageParts p = Parts();
  p.page_template = "<title>@@TITLE@@</title>";
  EXPECT_EQ(MakeWebPage(p), "");
}

TEST(WebPage, PlayerFoundOnlyWithAllItsFiles) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("vex-web-find-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "share" / "web");
  DataDirPlaces places;
  // FindWebPlayer adds "web" to a data folder itself, so the place given is its parent.
  places.install_data = root / "share";
  EXPECT_FALSE(FindWebPlayer(places));
  for (const char* name : {kWebPlayerJs, kWebPlayerWasm}) std::ofstream(root / "share" / "web" / name) << "x";
  EXPECT_FALSE(FindWebPlayer(places));  // no page template yet
  std::ofstream(root / "share" / "web" / kWebPageTemplate) << "x";
  ASSERT_TRUE(FindWebPlayer(places));
  EXPECT_EQ(*FindWebPlayer(places), root / "share" / "web");
  fs::remove_all(root);
}

TEST(WebPage, ChosenFolderIsTheOnlyPlace) {
  const fs::path root = testing_dir::FreshDir(testing_dir::TestName());
  fs::create_directories(root / "share" / "web");
  fs::create_directories(root / "mine");
  // Both folders hold a complete player, so the result depends on the choice alone.
  for (const fs::path& dir : {root / "share" / "web", root / "mine"})
    for (const char* name : {kWebPlayerJs, kWebPlayerWasm, kWebPageTemplate}) std::ofstream(dir / name) << "x";
  DataDirPlaces places;
  places.install_data = root / "share";
  EXPECT_EQ(FindWebPlayer(places, (root / "mine").c_str()), root / "mine");
  EXPECT_FALSE(FindWebPlayer(places, (root / "none").c_str()));  // not the data folders instead
  EXPECT_FALSE(FindWebPlayer(places, ""));                        // nor the current folder
}

// A game directory GAME1 as a game disk build leaves it, a player of three
// small files and a data folder with two of the page's fonts.
struct PageGame : testing_dir::GameDir {
  // Both folders stand beside the game folder, not in it. Their names derive from `path`, which
  // the base class has set before these members are initialized.
  fs::path player = path.parent_path() / (path.filename().string() + ".player");
  fs::path data = path.parent_path() / (path.filename().string() + ".data");
  GameConfig config;

  PageGame() {
    // Clears what an interrupted earlier run may have left under the same names.
    fs::remove_all(player);
    fs::remove_all(data);
    fs::create_directories(path / "GAME1");
    fs::create_directories(player);
    fs::create_directories(data);
    testing_dir::Put(player / kWebPageTemplate, "<title>@@TITLE@@</title>@@CONFIG@@ @@GAME_ID@@ @@GAME_FILES@@ "
                                                "@@DATA_FILES@@ @@PLAYER_WASM@@ <script>@@PLAYER_JS@@</script>");
    testing_dir::Put(player / kWebPlayerJs, "play();");
    // The length is given because the text starts with a zero byte; without it the string would be
    // empty.
    testing_dir::Put(player / kWebPlayerWasm, std::string("\0asm", 4));
    testing_dir::Put(data / "han.fnt", "han");
    testing_dir::Put(data / "eng.fnt", "eng");
    // Sits in the data folder but not in kPageDataFiles, so the expected page below does not
    // contain it.
    testing_dir::Put(data / "other.fnt", "not the page's");
    dos.AddDataDir(data);
    for (const char* name : {"GAME1.CFG", "GAME1.BAT", "STAGE1.MAP"})
      testing_dir::Put(path / "GAME1" / name, std::string("bytes of ") + name);
    // Johab, as a config holds it; the page is expected to show the UTF-8 form.
    config.title = "왕관"_j;
  }
  ~PageGame() {
    fs::remove_all(player);
    fs::remove_all(data);
  }
};

TEST(WebPage, PageHoldsTheGameDirectoryAndThePagesFonts) {
  PageGame g;
  // The base is typed in lower case on purpose: the folder, the page's name and the .CFG must come
  // out upper-cased.
  const WebPageWrite w = WriteWebPage(g.dos, g.player, "game1", g.config);
  ASSERT_TRUE(w.ok()) << w.error << " " << w.file;
  EXPECT_EQ(w.page, g.path / "GAME1" / "GAME1.html");
  WebPageParts want;
  want.page_template = testing_dir::Get(g.player / kWebPageTemplate);
  want.player_js = "play();";
  want.player_wasm = {0, 'a', 's', 'm'};
  want.title = "왕관";
  want.config = "GAME1.CFG";
  // Taken from the gatherer so that no hash value is fixed here; the check of its prefix further
  // down covers the readable half.
  want.game_id = GatherWebPageParts(g.dos, g.player, "GAME1", g.config).parts.game_id;
  for (const char* name : {"GAME1.CFG", "GAME1.BAT", "STAGE1.MAP"})
    want.game_files[name] = testing_dir::GetBytes(g.path / "GAME1" / name);
  // Just the two fonts present are expected: the other names of the page's list are passed over,
  // not reported.
  want.data_files["han.fnt"] = {'h', 'a', 'n'};
  want.data_files["eng.fnt"] = {'e', 'n', 'g'};
  const std::string page = testing_dir::Get(w.page);
  // Compares the whole text. The files sit in a std::map, so the order they were added in or found
  // on disk has no effect.
  EXPECT_EQ(page, MakeWebPage(want));
  EXPECT_EQ(w.bytes, page.size());
  EXPECT_TRUE(want.game_id.starts_with("GAME1-")) << want.game_id;
  // The base is the game directory's however it was typed: the same page.
  EXPECT_EQ(GatherWebPageParts(g.dos, g.player, "game1", g.config).parts.game_id, want.game_id);
}

TEST(WebPage, UntitledGameIsCalledByItsConfig) {
  PageGame g;
  g.config.title.clear();
  // The fallback is the upper-cased base, not the name as typed.
  EXPECT_EQ(GatherWebPageParts(g.dos, g.player, "game1", g.config).parts.title, "GAME1");
}

// Every failure names its file, and nothing is written.
TEST(WebPage, FailuresSayWhichFileAndWriteNothing) {
  struct Case {
    const char* what;
    std::function<void(PageGame&)> spoil;
    WebPageOutcome outcome;
    int error;
    // A function, because the expected path depends on the PageGame made for the case.
    std::function<fs::path(const PageGame&)> file;
  } cases[] = {
      {"a folder where the page goes", [](PageGame& g) { fs::create_directories(g.path / "GAME1" / "GAME1.html"); },
       WebPageOutcome::FileError, dos_error::kIsDirectory,
       [](const PageGame& g) { return g.path / "GAME1" / "GAME1.html"; }},
      {"no player's script", [](PageGame& g) { fs::remove(g.player / kWebPlayerJs); }, WebPageOutcome::FileError,
       dos_error::kFileNotFound, [](const PageGame& g) { return g.player / kWebPlayerJs; }},
      {"a template without its marks", [](PageGame& g) { testing_dir::Put(g.player / kWebPageTemplate, "<p>"); },
       WebPageOutcome::NotATemplate, dos_error::kNone,
       [](const PageGame& g) { return g.player / kWebPageTemplate; }},
      {"no game directory", [](PageGame& g) { fs::remove_all(g.path / "GAME1"); }, WebPageOutcome::FileError,
       dos_error::kPathNotFound, [](const PageGame&) { return fs::path("GAME1"); }},
  };
  for (const Case& c : cases) {
    // A new game for each case, so that one case's damage does not reach the next.
    PageGame g;
    c.spoil(g);
    const WebPageWrite w = WriteWebPage(g.dos, g.player, "GAME1", g.config);
    EXPECT_EQ(w.outcome, c.outcome) << c.what;
    EXPECT_EQ(w.error, c.error) << c.what;
    EXPECT_EQ(w.file, c.file(g)) << c.what;
    std::error_code ec;
    // Asks for a regular file and not for mere existence, since the first case puts a folder under
    // this very name.
    EXPECT_FALSE(fs::is_regular_file(g.path / "GAME1" / "GAME1.html", ec)) << c.what;
  }
}

// A named pipe in the game directory is no file of the game: never opened
// (nothing waits on it), never on the page.
TEST(WebPage, PipeInTheGameDirectoryIsLeftOut) {
  PageGame g;
  // The name fits "*.*" like a real map, so it is the kind of file that keeps it out. Opening a
  // pipe for reading without a writer would block, so a mistake here shows as a hanging test.
  ASSERT_EQ(::mkfifo((g.path / "GAME1" / "PIPE.MAP").c_str(), 0600), 0);
  ASSERT_TRUE(WriteWebPage(g.dos, g.player, "GAME1", g.config).ok());
  EXPECT_FALSE(GatherWebPageParts(g.dos, g.player, "GAME1", g.config).parts.game_files.contains("PIPE.MAP"));
}

TEST(WebPage, FailedWriteKeepsTheOldPage) {
  PageGame g;
  testing_dir::Put(g.path / "GAME1" / "GAME1.html", "old page");
  // The fault reaches WriteHostFiles through dos.faults, so gathering and filling the page succeed
  // and just the write fails.
  g.dos.faults.fail_write_at = 1;
  const WebPageWrite w = WriteWebPage(g.dos, g.player, "GAME1", g.config);
  EXPECT_EQ(w.outcome, WebPageOutcome::FileError);
  EXPECT_EQ(testing_dir::Get(g.path / "GAME1" / "GAME1.html"), "old page");
}

}  // namespace
}  // namespace vex
