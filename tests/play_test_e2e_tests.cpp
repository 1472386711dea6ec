// vex-map's play-test (F10, Shift+F10) and vex-play's watch, end to end on
// a copy of the demo: the editor comes back from play as it left it (its
// files and its screen byte for byte, its undo history), the stage played
// is the one in memory compiled as `vex compile` compiles it, script errors
// come before play, and a map saved by another process while playing is
// shown at the next step.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "map_editor/core/map_storage.h"
#include "platform/base/files.h"
#include "platform/base/key_codes.h"
#include "platform/screen/music.h"
#include "player/session/play_session.h"
#include "player/session/play_test.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> Bytes(const fs::path& p) {
  const std::string s = ReadBytes(p);
  return std::vector<uint8_t>(s.begin(), s.end());
}

// Every file of a folder and its bytes.
std::map<std::string, std::string> Folder(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) out[e.path().filename().string()] = ReadBytes(e.path());
  return out;
}

class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(root_);
    Fresh();
  }
  void TearDown() override {
    if (!std::getenv("VEX_KEEP_PLAY_TEST")) fs::remove_all(root_);
  }

  void Fresh() {
    fs::remove_all(game_);
    fs::create_directories(game_);
    for (const auto& e : fs::directory_iterator(fs::path(VEX_SOURCE_DIR) / "data" / "demo"))
      if (e.is_regular_file()) fs::copy_file(e.path(), game_ / e.path().filename());
  }

  // vex-map on STAGE1 of the copy with these script lines (after the key
  // that closes the file check); the exit code.
  int Map(const std::vector<std::string>& lines, const std::string& stage = "STAGE1.MAP") {
    const fs::path keys = root_ / "map.keys";
    std::ofstream out(keys, std::ios::binary);
    out << "Space\nwait 50\n";
    for (const auto& l : lines) out << l << "\n";
    out.close();
    const std::string command = "cd '" + game_.string() + "' && XDG_DATA_HOME='" + (root_ / "xdg").string() +
                                "' '" VEX_BIN_DIR "/vex-map' --headless --keys '" + keys.string() + "' ./" + stage +
                                " > '" + (root_ / "log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Shot(const std::string& name) {
    EXPECT_TRUE(fs::exists(root_ / name)) << name;
    return ReadBytes(root_ / name);
  }
  std::string ShotLine(const std::string& name) { return "shot " + (root_ / name).string(); }

  // One folder a test: ctest runs them side by side.
  const fs::path root_ = fs::path(testing::TempDir()) /
                         (std::string("vex_play_test_") + testing::UnitTest::GetInstance()->current_test_info()->name());
  const fs::path game_ = root_ / "game";
};

// An edit, the play and back, then undo and save: the editor's files and
// screens are those of the same session without the play.
TEST_F(PlayTest, F10ThenEscLeavesTheEditorAsItWas) {
  const std::vector<std::string> edit = {"Right", "Right", "Down", "Space", "Enter", "\"wall\"", "Enter"};
  auto session = [&](bool play, const std::string& tag) {
    std::vector<std::string> keys = edit;
    keys.push_back(ShotLine(tag + "_before.png"));
    if (play) {
      keys.insert(keys.end(), {"F10", "wait 100", ShotLine(tag + "_play.png"), "Right", "Down", "wait 300",
                               "Esc", "\"y\"", "wait 50"});
    }
    keys.push_back(ShotLine(tag + "_after.png"));
    keys.insert(keys.end(), {"Ctrl+Z", ShotLine(tag + "_undone.png"), "F2", "wait 50", "Esc", "\"y\""});
    return keys;
  };
  ASSERT_EQ(Map(session(false, "plain")), 0) << ReadBytes(root_ / "log");
  const auto plain = Folder(game_);
  Fresh();
  ASSERT_EQ(Map(session(true, "play")), 0) << ReadBytes(root_ / "log");
  const auto played = Folder(game_);
  EXPECT_EQ(played, plain);  // every file of the folder, byte for byte
  EXPECT_NE(Shot("play_play.png"), Shot("play_before.png"));  // the play was on the screen
  EXPECT_EQ(Shot("play_after.png"), Shot("play_before.png"));
  EXPECT_EQ(Shot("play_after.png"), Shot("plain_after.png"));
  EXPECT_EQ(Shot("play_undone.png"), Shot("plain_undone.png"));
  EXPECT_NE(Shot("play_undone.png"), Shot("play_after.png"));  // the undo step was still there
}

// STAGE1's start marker is column 10, row 8 (the demo's map): Shift+F10
// there plays as F10 does, one cell to the right it does not.
TEST_F(PlayTest, ShiftF10StartsAtTheCursorCell) {
  const MapFileData map = *DecodeMap(Bytes(game_ / "STAGE1.MAP"));
  std::vector<std::string> to_start;
  for (int c = 1; c < map.start_column; ++c) to_start.push_back("Right");
  for (int r = 1; r < map.start_row; ++r) to_start.push_back("Down");
  auto keys = to_start;
  keys.insert(keys.end(), {"F10", "wait 50", ShotLine("f10.png"), "Esc", "\"y\"", "Shift+F10", "wait 50",
                           ShotLine("at_start.png"), "Esc", "\"y\"", "Right", "Shift+F10", "wait 50",
                           ShotLine("beside.png"), "Esc", "\"y\"", "Esc", "\"y\""});
  ASSERT_EQ(Map(keys), 0) << ReadBytes(root_ / "log");
  EXPECT_EQ(Shot("at_start.png"), Shot("f10.png"));
  EXPECT_NE(Shot("beside.png"), Shot("f10.png"));
  // The session places the hero where it is asked, facing down.
  Dos dos(game_);
  SilentMusicKit sound;
  player::SessionOptions options{.config = "DEMO.CFG", .stage = 1, .column = map.start_column + 1,
                                 .row = map.start_row, .play_test = true};
  player::PlaySession s(dos, sound, options);
  EXPECT_EQ(s.Core().State().column, map.start_column + 1);
  EXPECT_EQ(s.Core().State().row, map.start_row);
  EXPECT_EQ(s.Core().State().facing, player::Facing::kDown);
  // F5 in a play-test: through solid tiles and back, said in the title only.
  const std::string cell = "STAGE1 (" + std::to_string(map.start_column + 1) + ", " + std::to_string(map.start_row) + ")";
  EXPECT_NE(s.Title().find(cell), std::string::npos) << s.Title();
  s.Key({key::Ext(key::kF5), false});
  EXPECT_TRUE(s.Core().WalkThrough());
  EXPECT_NE(s.Title().find("walking through walls"), std::string::npos);
  s.Key({key::Ext(key::kF5), false});
  EXPECT_FALSE(s.Core().WalkThrough());
  EXPECT_EQ(s.Title().find("walking through walls"), std::string::npos);
}

TEST_F(PlayTest, ScriptErrorsComeBeforePlay) {
  {
    std::ofstream out(game_ / "STAGE1.TXT", std::ios::binary | std::ios::app);
    out << "##NOSUCHCMD 1\r\n";
  }
  ASSERT_EQ(Map({ShotLine("editor.png"), "F10", "wait 50", ShotLine("errors.png"), "Esc", "wait 50",
                 ShotLine("back.png"), "F10", "wait 50", "F4", "wait 50", ShotLine("script.png"), "Esc",
                 "F10", "wait 50", "Enter", "wait 50", ShotLine("play.png"), "Esc", "\"y\"", "Esc", "\"y\""}),
            0)
      << ReadBytes(root_ / "log");
  EXPECT_NE(Shot("errors.png"), Shot("editor.png"));
  EXPECT_EQ(Shot("back.png"), Shot("editor.png"));
  EXPECT_NE(Shot("script.png"), Shot("editor.png"));
  EXPECT_NE(Shot("play.png"), Shot("errors.png"));
  // What the box lists: the line number and the checker's words.
  Dos dos(game_);
  auto loaded = LoadMap(dos, "STAGE1", 9, 9);
  ASSERT_TRUE(loaded.ok());
  auto script = ReadMapTextFile(dos, "STAGE1");
  ASSERT_TRUE(script.ok());
  player::MemoryFiles files;
  std::vector<player::ScriptError> errors;
  player::CompileEditedStage(loaded.value.doc, script.value, [&dos](std::string_view n) { return dos.Exists(n); },
                             files, errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].line, int(script.value.size()));
  EXPECT_EQ(errors[0].message, std::string(ScriptErrorMessage(errors[0].code)));
  EXPECT_FALSE(errors[0].message.empty());
}

// The records compiled from the map and script in memory are those that
// `vex compile` writes for the demo's stages.
TEST_F(PlayTest, InMemoryCompileEqualsVexCompile) {
  const std::string command = "'" VEX_BIN_DIR "/vex' -C '" + game_.string() + "' compile --all > '" +
                              (root_ / "log").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadBytes(root_ / "log");
  Dos dos(game_);
  for (const std::string stage : {"STAGE1", "STAGE2"}) {
    SCOPED_TRACE(stage);
    auto loaded = LoadMap(dos, stage, 9, 9);
    ASSERT_TRUE(loaded.ok());
    auto script = ReadMapTextFile(dos, stage);
    ASSERT_TRUE(script.ok());
    player::MemoryFiles files;
    std::vector<player::ScriptError> errors;
    player::CompileEditedStage(loaded.value.doc, script.value,
                               [&dos](std::string_view n) { return dos.Exists(n); }, files, errors);
    EXPECT_TRUE(errors.empty());
    for (const std::string ext : {".INX", ".VEX", ".MAP"}) {
      auto bytes = files.Read(stage + ext);
      ASSERT_TRUE(bytes.ok()) << ext;
      EXPECT_EQ(bytes.value, Bytes(game_ / (stage + ext))) << ext;
    }
  }
}

// A second process saves the map while the game is watched: the next step
// shows it, and the hero keeps his cell.
TEST_F(PlayTest, AMapSavedByAnotherProcessIsShownAtTheNextStep) {
  Dos dos(game_);
  SilentMusicKit sound;
  player::SessionOptions options{.config = "DEMO.CFG", .stage = 1, .watch = true};
  player::PlaySession s(dos, sound, options);
  const int column = s.Core().State().column, row = s.Core().State().row;
  const int before = s.Core().Loaded().stages[0].Tile(1, 1);
  EXPECT_EQ(s.Reload(), "");
  // vex-map lays tile 5 on cell (1, 1) and saves.
  ASSERT_EQ(Map({"Ctrl+Right", "Ctrl+Right", "Ctrl+Right", "Ctrl+Right", "Space", "F2", "wait 50", "Esc", "\"y\""}),
            0)
      << ReadBytes(root_ / "log");
  const int after_save = DecodeMap(Bytes(game_ / "STAGE1.MAP"))->Tile(1, 1);
  ASSERT_NE(after_save, before);
  EXPECT_NE(s.Reload().find("STAGE1"), std::string::npos);
  EXPECT_EQ(s.Core().Loaded().stages[0].Tile(1, 1), after_save);
  EXPECT_EQ(s.Core().State().column, column);
  EXPECT_EQ(s.Core().State().row, row);
  EXPECT_NE(s.Title().find("reloaded STAGE1"), std::string::npos);
  EXPECT_EQ(s.Reload(), "");  // nothing more changed
}

// vex-play --stage starts on that stage; vex play hands the folder to
// vex-play (here without a display, so that vex-play's own refusal shows
// that it was the one started).
TEST_F(PlayTest, StageOptionAndVexPlay) {
  const fs::path state = root_ / "state.json";
  for (const std::string stage : {"2", "stage2"}) {
    const std::string command = "cd '" + game_.string() + "' && XDG_DATA_HOME='" + (root_ / "xdg").string() +
                                "' '" VEX_BIN_DIR "/vex-play' --headless --keys /dev/null --stage " + stage +
                                " --state '" + state.string() + "' . > '" + (root_ / "log").string() + "' 2>&1";
    std::system(command.c_str());
    EXPECT_NE(ReadBytes(state).find("\"stage\": 2"), std::string::npos) << stage << ReadBytes(state);
  }
  const std::string bad = "cd '" + game_.string() + "' && '" VEX_BIN_DIR "/vex-play' --headless --keys /dev/null "
                          "--stage NOPE . > '" + (root_ / "log").string() + "' 2>&1";
  const int status = std::system(bad.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(ReadBytes(root_ / "log").find("NOPE is not a stage of DEMO.CFG"), std::string::npos);
  const std::string play = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" VEX_BIN_DIR "/vex' -C '" +
                           game_.string() + "' play STAGE2 > '" + (root_ / "log").string() + "' 2>&1";
  const int played = std::system(play.c_str());
  EXPECT_EQ(WEXITSTATUS(played), 1);
  EXPECT_NE(ReadBytes(root_ / "log").find("vex-play: no display"), std::string::npos) << ReadBytes(root_ / "log");
}

}  // namespace
}  // namespace vex
