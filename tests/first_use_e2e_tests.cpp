// What a new author meets first, run end to end in this process: the input
// mode in the window title, the cell text editor starting empty, the close
// button, refusals that name what they refuse, and a start-up failure that
// waits for a key in a window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/core/config_file.h"
#include "hangul/text/johab.h"
#include "icon_editor/core/icon_file.h"
#include "tests/reliability_support.h"

namespace vex::reliability {
namespace {

std::string Bytes(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }

class FirstUse : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(VEX_BINARY_DIR) / "first_use" / info->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  // GAME.CFG with the hero sheet HERO and one tile sheet TILES1.
  void MakeGame() {
    std::vector<uint8_t> bytes = NewConfigBytes({});
    WriteCredits(bytes);
    GameConfig c;
    c.hero_icon = "HERO";
    c.lists[kIconSheetList] = {"TILES1"};
    WriteConfigFields(bytes, c);
    Put("GAME.CFG", Bytes(bytes));
    const std::string sheet = Bytes(EncodeIconFile(IconSheet{}));
    Put("HERO.ICN", sheet);
    Put("TILES1.ICN", sheet);
  }
  void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }

  fs::path dir_;
};

// Start-up ends with "Press any key to continue..."; Esc then asks to leave.
const std::string kMapStart = "Space ";

TEST_F(FirstUse, WindowTitleFollowsTheInputMode) {
  MakeGame();
  struct Case {
    Tool tool;
    std::string argument, keys;
    std::vector<std::string> titles;
  } cases[] = {
      // A cell text starts in Korean; Shift+Space switches while typing.
      {Tool::Map, "GAME", kMapStart + "Enter Shift+Space \"a\" Shift+Space Esc Esc Enter",
       {"vex-map — 영문", "vex-map — 한글", "vex-map — 영문", "vex-map — 한글"}},
      // Save As starts in English.
      {Tool::Icon, "", "Alt+V Shift+Space Esc Esc Enter", {"vex-icon — 영문", "vex-icon — 한글"}},
      {Tool::Conv, "", "Down Enter Shift+Space Esc Esc Enter", {"vex-conv — 영문", "vex-conv — 한글"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    RunResult run = RunTool(c.tool, dir_, c.keys, c.argument);
    EXPECT_EQ(run.exit_code, 0) << run.console;
    EXPECT_EQ(run.titles, c.titles);
  }
}

// Retyping "표지판" (2-set keys v y w l v k s) over itself: after the first
// jamo the old text must be gone from the field.
TEST_F(FirstUse, RetypedCellTextStartsOnAnEmptyField) {
  MakeGame();
  const std::string typed = kMapStart + "Right Enter \"vywlvks\" Enter";
  struct Case {
    std::string before;  // keys up to the look
    std::string after;   // on to the end
    bool old_text_shown;
  } cases[] = {
      {typed, "Esc \"y\" \"n\"", true},  // the check sees the text where it is
      {typed + " Enter \"r\"", "Esc Esc \"y\" \"n\"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    RunResult run = RunTool(Tool::Map, dir_, c.before + " " + c.after, "GAME",
                            [&](FaultHost& host) { host.look_at = KeyCount(c.before) + 1; });
    EXPECT_EQ(run.exit_code, 0) << run.console;
    ASSERT_FALSE(run.seen.empty());
    EXPECT_EQ(ScreenShows(run.seen, "지판"_j), c.old_text_shown);
  }
}

TEST_F(FirstUse, CloseButtonAsksTheLeaveQuestionAtOnce) {
  MakeGame();
  struct Case {
    const char* name;
    Tool tool;
    std::string argument, keys;
    int exit_code;
    std::string file, contents;  // a file the questions saved ("" contents: must not exist)
  } cases[] = {
      // From the main screen of a changed map: leave, save the map.
      {"MapChanged", Tool::Map, "GAME", kMapStart + "Right Space close \"y\" \"y\"", 0, "NONAME.MAP", "?"},
      // "아뇨" at the leave question: back where it was, the map unsaved;
      // the script then runs out in the editor.
      {"MapStays", Tool::Map, "GAME", kMapStart + "Right Space close \"n\"", 3, "NONAME.MAP", ""},
      // From inside the script editor, one click: leave, then the text's
      // save question.
      {"MapScriptEditor", Tool::Map, "GAME",
       kMapStart + "F4 \"y\" Enter Shift+Space \"hello\" Enter close \"y\" \"y\"", 0, "NONAME.TXT", "hello\r\n"},
      // From a dialog in the icon editor, with the sheet's save question.
      {"IconSaveAsPrompt", Tool::Icon, "", "Space Alt+V close \"y\" \"y\"", 0, "NONAME.ICN", "?"},
      {"Converter", Tool::Conv, "", "close \"y\"", 0, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* f : {"NONAME.MAP", "NONAME.POS", "NONAME.TXT", "NONAME.ICN"}) fs::remove(dir_ / f);
    RunResult run = RunTool(c.tool, dir_, c.keys, c.argument);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.console;
    EXPECT_TRUE(run.script_done);
    if (c.file.empty()) continue;
    auto got = GameFile(dir_, c.file);
    if (c.contents.empty()) EXPECT_FALSE(got.has_value());
    else if (c.contents == "?") EXPECT_TRUE(got.has_value());
    else EXPECT_EQ(got, c.contents);
  }
}

TEST_F(FirstUse, RefusalsNameWhatTheyRefuse) {
  MakeGame();
  fs::create_directories(dir_ / "SUB");
  struct Case {
    const char* name;
    Tool tool;
    std::string argument, before, after, message;
    std::vector<fs::path> never_written;
  } cases[] = {
      {"MapSaveAsIntoAMissingFolder", Tool::Map, "GAME", kMapStart + "Right Space Alt+V \"nodir/x\" Enter",
       "Space Esc \"y\" \"n\"", "nodir/x: " + std::string("폴더는 지정할 수 없어요"_j), {"nodir", "NODIR"}},
      // SUB/ exists (and might be a link to anywhere): still refused.
      {"MapSaveAsIntoASubfolder", Tool::Map, "GAME", kMapStart + "Right Space Alt+V \"sub\\\\evil\" Enter",
       "Space Esc \"y\" \"n\"", "sub\\evil: " + std::string("폴더는 지정할 수 없어요"_j),
       {"SUB/EVIL.MAP", "SUB/evil.map", "SUB/EVIL.POS"}},
      {"MapTileSetOutOfRange", Tool::Map, "GAME", kMapStart + "\"i5\" Enter", "Space Esc \"y\"",
       "5: 1~1 " + std::string("사이의 번호가 아니에요"_j), {}},
      {"IconSaveAsOutsideTheFolder", Tool::Icon, "", "Space Alt+V \"../evil\" Enter", "Space Esc \"y\" \"n\"",
       "../evil: " + std::string("폴더는 지정할 수 없어요"_j), {"../EVIL.ICN", "../evil.icn", "EVIL.ICN"}},
      {"IconSaveAsWithoutAName", Tool::Icon, "", "Space Alt+V \".icn\" Enter", "Space Esc \"y\" \"n\"",
       ".icn: " + std::string("파일명이 비었어요"_j), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult run = RunTool(c.tool, dir_, c.before + " " + c.after, c.argument,
                            [&](FaultHost& host) { host.look_at = KeyCount(c.before) + 1; });
    EXPECT_EQ(run.exit_code, 0) << run.console;
    EXPECT_TRUE(run.script_done);
    ASSERT_FALSE(run.seen.empty()) << "the message never waited for a key";
    EXPECT_TRUE(ScreenShows(run.seen, c.message));
    for (const auto& f : c.never_written) EXPECT_FALSE(fs::exists(dir_ / f)) << f;
  }
}

// In a window the start-up failure waits for a key, so it can be read;
// headless runs end at once.
TEST_F(FirstUse, StartUpFailureWaitsForAKeyInAWindow) {
  struct Case {
    bool window;
    std::string keys;
    int exit_code;
  } cases[] = {
      {true, "Space", 1},
      {true, "", 3},  // still waiting when the script ran out
      {false, "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    RunResult run = RunTool(Tool::Map, dir_, c.keys, "NOSUCH", [&](FaultHost& host) { host.window = c.window; });
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_NE(run.console.find("NOSUCH.CFG not found!!!"), std::string::npos) << run.console;
    EXPECT_EQ(run.console.find("Press any key") != std::string::npos, c.window) << run.console;
  }
}

}  // namespace
}  // namespace vex::reliability
