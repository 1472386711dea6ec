/*
 * Checks the page maker, the search for the player and the parsing of --web. The page tests start
 * from the small template and parts that Parts() gives, change at most one of them and compare the
 * text that comes out. The search test works on real files in a temporary directory, while the
 * option test only parses argument lists and touches no file.
 */
#include "cli/web_page.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "cli/options.h"

namespace vex::cli {
namespace {
namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(WebPage, Base64OfEveryRemainder) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(Base64(Bytes(in)), out) << in;
  // Bytes above 0x7F must not be sign-extended: FF FE 00 splits into the digits 63, 63, 56 and 0,
  // which are '/', '/', '4' and 'A'.
  EXPECT_EQ(Base64({0xFF, 0xFE, 0x00}), "//4A");
}

// The template holds all seven marks in the order MakeWebPage fills them. The script has both a
// closing tag, which must change, and a lone '<', which must not.
WebPageParts Parts() {
  WebPageParts p;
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

TEST(WebPage, MarksFilledAndScriptCannotEndEarly) {
  const std::string page = MakeWebPage(Parts());
  EXPECT_EQ(page,
            "<title>A &lt;b&gt;&amp;&quot;</title>{c:\"DEMO.CFG\",id:\"DEMO-1\",f:{\"DEMO.CFG\":\"Zm9v\"},"
            "d:{\"han.fnt\":\"Zm8=\"}}w=\"d2FzbQ==\"<script>x = '<\\/script>'; y = 1 < 2;</script>");
}

// The title puts in a second @@CONFIG@@ ahead of the real one. The next search starts behind the
// title, so only the template's own mark receives the config name.
TEST(WebPage, TitleThatLooksLikeAMarkStaysText) {
  WebPageParts p = Parts();
  p.title = "@@CONFIG@@";
  const std::string page = MakeWebPage(p);
  EXPECT_NE(page.find("<title>@@CONFIG@@</title>"), std::string::npos);
  EXPECT_NE(page.find("c:\"DEMO.CFG\""), std::string::npos);
}

TEST(WebPage, TemplateWithoutAMarkGivesNoPage) {
  WebPageParts p = Parts();
  p.page_template = "<title>@@TITLE@@</title>";
  EXPECT_EQ(MakeWebPage(p), "");
}

TEST(WebPage, PlayerFoundOnlyWithAllItsFiles) {
  const fs::path root = fs::temp_directory_path() / ("vex-web-find-" + std::to_string(::getpid()));
  // A failed ASSERT below returns before the clean-up at the end, so leftovers under the same
  // process number are cleared first.
  fs::remove_all(root);
  fs::create_directories(root / "share" / "web");
  DataDirPlaces places;
  places.install_data = root / "share";
  EXPECT_FALSE(FindWebPlayer(places));
  for (const char* name : {kWebPlayerJs, kWebPlayerWasm}) std::ofstream(root / "share" / "web" / name) << "x";
  EXPECT_FALSE(FindWebPlayer(places));  // no page template yet
  std::ofstream(root / "share" / "web" / kWebPageTemplate) << "x";
  // ASSERT rather than EXPECT, because the next line dereferences the result.
  ASSERT_TRUE(FindWebPlayer(places));
  EXPECT_EQ(*FindWebPlayer(places), root / "share" / "web");
  fs::remove_all(root);
}

// A word after --web is the page only if it ends like an HTML name, in upper or lower case;
// otherwise it stays the operand, as DEMO does. The web flag is set even in the cases that end in
// an error.
TEST(WebPage, WebOptionTakesAPageNameOnly) {
  struct Case {
    std::vector<std::string> args;
    bool web;
    std::string output, operand, error;
  } cases[] = {
      {{"build", "--web"}, true, "", "", ""},
      {{"build", "--web", "out.HTML", "DEMO"}, true, "out.HTML", "DEMO", ""},
      {{"build", "--web", "DEMO"}, true, "", "DEMO", ""},
      {{"build", "--web=x/game.htm"}, true, "x/game.htm", "", ""},
      {{"build", "--web="}, true, "", "", "--web= needs a file"},
      {{"lint", "--web"}, true, "", "", "--web belongs to vex build"},
  };
  for (const Case& c : cases) {
    const Options o = ParseOptions(c.args);
    EXPECT_EQ(o.web, c.web);
    EXPECT_EQ(o.web_output, c.output);
    EXPECT_EQ(o.operands.empty() ? "" : o.operands[0], c.operand);
    EXPECT_EQ(o.error, c.error) << c.args.back();
  }
}

}  // namespace
}  // namespace vex::cli
