// Undo, redo and recovery in the converter's config editor and in the map
// editor's mini text editor, through the programs. Both write their file
// only when leaving, so each point of an action (before it, after it,
// undone, redone) is reached by its own run from the same start, and the
// files those runs save are compared byte for byte.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "converter/conv_state.h"
#include "converter/core/config_file.h"
#include "icon_editor/core/icon_file.h"
#include "converter/core/config_snapshot.h"
#include "platform/base/recovery_copy.h"
#include "platform/hosts/host_headless.h"
#include "platform/hosts/key_script.h"
#include "platform/screen/platform.h"

namespace vex {
using converter::RunConverter;
namespace {

namespace fs = std::filesystem;

class SafetyRun : public ::testing::Test {
 public:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(VEX_BINARY_DIR) / "e2e_undo_conv" /
           (std::string(info->test_suite_name()) + "." + info->name());
    Reset();
  }

  // A game folder: GAME.CFG with the hero sheet and one icon sheet, and the
  // files the editor's name checks look for.
  void Reset() {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Dos dos(dir_);
    ASSERT_EQ(CreateConfigFile(dos, "GAME"), 0);
    GameConfig c;
    c.hero_icon = "HERO";
    c.lists[kIconSheetList] = {"TILES1"};
    ASSERT_EQ(SaveConfig(dos, "GAME", c), 0);
    IconSheet sheet;
    for (const char* name : {"HERO.ICN", "TILES1.ICN", "TILES2.ICN", "OTHER.ICN"})
      ASSERT_EQ(WriteIconFile(dos, name, sheet), 0);
    ASSERT_EQ(dos.WriteAll("SONG.AMF", std::vector<uint8_t>{1, 2, 3}), 0);
  }

  // Runs a program headless on the key script; the exit code. The script
  // stays outside the folder, so no file list shows it.
  int Run(const std::string& program, const std::string& keys, const std::string& argument = "") {
    const fs::path script = dir_.string() + ".keys";
    std::ofstream(script) << keys << "\n";
    const std::string command = "cd '" + dir_.string() + "' && '" + std::string(VEX_BIN_DIR) + "/" + program +
                                "' --headless --keys '" + script.string() + "' " + argument +
                                " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string File(const std::string& name) {
    auto path = Dos(dir_).Resolve(name);
    std::ifstream in(path ? *path : dir_ / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<fs::path> RecoveryCopies() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().extension() == ".rcv") out.push_back(e.path());
    return out;
  }
  // Under a script the opening (which rewrites BASE.CFG) and the first
  // change can fall in one tick of the file clock; an author is slower.
  void OpenedEarlier(const std::string& name) {
    const fs::path path = *Dos(dir_).Resolve(name);
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::seconds(2));
  }

  fs::path dir_;
};

// vex-conv: menu item 1, the only config of the folder, then the editor.
const std::string kOpenConfig = "Enter Enter ";
// Leaving a modified config: Esc, yes to saving, Esc from the file list,
// and yes to leaving the program.
const std::string kSaveAndQuit = " Esc Enter Esc Esc Enter";
const std::string kQuit = " Esc Enter";
std::string Downs(int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += "Down ";
  return out;
}
std::string IconList() { return Downs(8) + "Enter "; }

struct ConfigCase {
  const char* what;
  std::string setup;   // leaves the config modified, so every run saves
  std::string action;  // the one step undone and redone
  std::string close;   // back from where the action ends to the field list
};

using ConfigUndo = SafetyRun;

TEST_F(ConfigUndo, EachActionIsUndoneAndRedoneWhole) {
  const std::string title = "Enter \"1\" Enter ";
  const ConfigCase cases[] = {
      {"a typed title", title, "Enter \"22\" Enter", ""},
      {"a fixed file name", title, Downs(3) + "Enter \"tiles2\" Enter", ""},
      {"a missing file clears the field", title, Downs(4) + "Enter \"nohero\" Enter Space", ""},
      {"the first name of an empty list", title, Downs(9) + "Enter \"song\" Enter Esc", ""},
      {"a name added in the grid", title + IconList(), "Ins \"tiles2\" Enter", "Esc"},
      {"a name replaced in the grid", title + IconList(), "Enter \"other\" Enter", "Esc"},
      {"the last name deleted", title + IconList() + "Ins \"tiles2\" Enter", "Del Enter", "Esc"},
      {"the only name deleted", title, IconList() + "Del Enter", ""},
  };
  for (const ConfigCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto saved = [&](const std::string& edits) {
      Reset();
      EXPECT_EQ(Run("vex-conv", kOpenConfig + c.setup + " " + edits + kSaveAndQuit), 0) << edits;
      return File("GAME.CFG");
    };
    const std::string before = saved(c.close);
    const std::string after = saved(c.action + " " + c.close);
    const std::string undone = saved(c.action + " Ctrl+Z " + c.close);
    const std::string redone = saved(c.action + " Ctrl+Z Ctrl+Y " + c.close);
    EXPECT_NE(before, after) << "the action changed nothing";
    EXPECT_TRUE(undone == before);
    EXPECT_TRUE(redone == after);
  }
}

TEST_F(ConfigUndo, UndoingBackToTheOpenedConfigLeavesWithoutAQuestion) {
  const std::string opened = [&] {
    EXPECT_EQ(Run("vex-conv", kOpenConfig + "Esc Esc" + kQuit), 0);
    return File("GAME.CFG");
  }();
  // Not asked: Esc leaves the editor, Esc the file list. Asked, the first
  // Esc would only close the question.
  EXPECT_EQ(Run("vex-conv", kOpenConfig + "Enter \"1\" Enter Ctrl+Z Esc Esc" + kQuit), 0);
  EXPECT_TRUE(File("GAME.CFG") == opened);
  // Redoing past it asks again ("no" here); Ctrl+Y with nothing to redo
  // changes nothing.
  EXPECT_EQ(Run("vex-conv", kOpenConfig + "Enter \"1\" Enter Ctrl+Z Ctrl+Y Ctrl+Y Esc Tab Enter Esc" + kQuit),
            0);
  EXPECT_TRUE(File("GAME.CFG") == opened);
  // Undone inside the grid down to an empty list: back on the main screen,
  // and nothing to save.
  EXPECT_EQ(Run("vex-conv", kOpenConfig + Downs(9) + "Enter \"song\" Enter Ctrl+Z Esc Esc" + kQuit), 0);
  EXPECT_TRUE(File("GAME.CFG") == opened);
  EXPECT_TRUE(RecoveryCopies().empty());
}

TEST_F(ConfigUndo, ACopyLeftByAnUnfinishedRunIsOfferedAndTaken) {
  const std::string editing = "Enter \"7\" Enter " + IconList() + "Ins \"tiles2\" Enter Esc";
  ASSERT_EQ(Run("vex-conv", kOpenConfig + editing), 3);  // the script runs out: no clean-up
  const auto copies = RecoveryCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(copies[0].filename().string().starts_with(".GAME.CFG.vex-conv.")) << copies[0];
  OpenedEarlier("GAME.CFG");
  // "복구할까요?": yes takes it as a modified config, saved by the author.
  ASSERT_EQ(Run("vex-conv", kOpenConfig + "Enter" + kSaveAndQuit), 0);
  const std::string got = File("GAME.CFG");
  EXPECT_TRUE(RecoveryCopies().empty());
  Reset();
  ASSERT_EQ(Run("vex-conv", kOpenConfig + editing + kSaveAndQuit), 0);
  EXPECT_TRUE(got == File("GAME.CFG"));
  EXPECT_TRUE(RecoveryCopies().empty()) << "a save leaves no copy";
}

TEST_F(ConfigUndo, AnsweringNoDeletesTheCopyAndABrokenOneIsRefusedAndKept) {
  ASSERT_EQ(Run("vex-conv", kOpenConfig + "Enter \"7\" Enter"), 3);
  ASSERT_EQ(RecoveryCopies().size(), 1u);
  OpenedEarlier("GAME.CFG");
  const std::string on_disk = File("GAME.CFG");
  ASSERT_EQ(Run("vex-conv", kOpenConfig + "Tab Enter Esc Esc" + kQuit), 0);
  EXPECT_TRUE(RecoveryCopies().empty());
  EXPECT_TRUE(File("GAME.CFG") == on_disk);

  ASSERT_EQ(Run("vex-conv", kOpenConfig + "Enter \"7\" Enter"), 3);
  OpenedEarlier("GAME.CFG");
  const fs::path copy = RecoveryCopies().at(0);
  fs::resize_file(copy, fs::file_size(copy) - 1);
  // The refusal waits for a key; the config opens as it is on disk and
  // leaves without a question.
  ASSERT_EQ(Run("vex-conv", kOpenConfig + "Space Esc Esc" + kQuit), 0);
  EXPECT_TRUE(fs::exists(copy)) << "kept for inspection";
}

TEST_F(ConfigUndo, EscKeepsTheCopyAndACopyNamingAFileOutsideIsRefusedAndKept) {
  ASSERT_EQ(Run("vex-conv", kOpenConfig + "Enter \"7\" Enter"), 3);
  ASSERT_EQ(RecoveryCopies().size(), 1u);
  OpenedEarlier("GAME.CFG");
  const fs::path copy = RecoveryCopies().at(0);
  const std::string on_disk = File("GAME.CFG");
  // Esc is no answer: the config opens as it is on disk, the copy stays.
  ASSERT_EQ(Run("vex-conv", kOpenConfig + "Esc Esc Esc" + kQuit), 0);
  EXPECT_TRUE(fs::exists(copy));
  EXPECT_TRUE(File("GAME.CFG") == on_disk);

  // A whole copy whose stage list names a file outside the folder.
  auto config = DecodeConfigSnapshot(*ReadRecoveryCopy(copy));
  ASSERT_TRUE(config);
  config->lists[kStageMapList] = {"../../etc/passwd"};
  ASSERT_EQ(WriteRecoveryCopy(copy, EncodeConfigSnapshot(*config)), 0);
  OpenedEarlier("GAME.CFG");
  // Refused until a key, then the config as on disk leaves without a question.
  ASSERT_EQ(Run("vex-conv", kOpenConfig + "Space Esc Esc" + kQuit), 0);
  EXPECT_TRUE(fs::exists(copy));
  EXPECT_TRUE(File("GAME.CFG") == on_disk);
}

// The headless host, throwing once like a library that failed, when the
// program waits for the key after the first `throw_after` keys.
class ThrowingHost : public Host {
 public:
  ThrowingHost(std::vector<ScriptEvent> events, size_t throw_after)
      : inner_(std::move(events)), throw_after_(throw_after) {}
  void Present(const Screen& s, const TextConsole& c, bool g) override { inner_.Present(s, c, g); }
  void Pump(InputState& input, ReadKind kind) override {
    if (!thrown && delivered_ == throw_after_ && input.keys.Empty() && kind == ReadKind::Blocking) {
      thrown = true;
      throw std::runtime_error("injected");
    }
    const size_t before = input.keys.Size();
    inner_.Pump(input, kind);
    delivered_ += input.keys.Size() - before;
  }
  uint64_t NowMs() override { return inner_.NowMs(); }
  void SleepMs(int ms) override { inner_.SleepMs(ms); }
  void Tone(int hz, int ms) override { inner_.Tone(hz, ms); }
  int ClockSeconds() override { return inner_.ClockSeconds(); }
  bool Headless() const override { return true; }
  bool thrown = false;

 private:
  HeadlessHost inner_;
  size_t throw_after_;
  size_t delivered_ = 0;
};

// Runs vex-conv in this process; the exit code, or -1 when it never threw.
int RunThrowing(const fs::path& dir, const std::string& before, const std::string& after) {
  ScriptParse first = ParseKeyScript(before);
  size_t keys = 0;
  for (const auto& e : first.events) keys += e.kind == ScriptEvent::Key;
  ScriptParse parse = ParseKeyScript(before + " " + after);
  EXPECT_TRUE(parse.ok()) << parse.error;
  ThrowingHost host(parse.events, keys);
  Platform p(host, Dos(dir));
  p.dos.AddDataDir(fs::path(VEX_SOURCE_DIR) / "data");
  int code = 0;
  try {
    code = RunConverter(p);
  } catch (const HostExit& e) {
    code = e.code;
  }
  return host.thrown ? code : -1;
}

using ConvUnexpected = SafetyRun;

TEST_F(ConvUnexpected, AFailureInTheConfigEditorOffersToSaveAndTheEditorGoesOn) {
  // Thrown while the field list waits after a change: the message (Space),
  // yes to saving; the editor is still open and leaves unmodified.
  EXPECT_EQ(RunThrowing(dir_, kOpenConfig + "Enter \"5\" Enter", "Space Enter Esc Esc" + kQuit), 0);
  const GameConfig c = [&] {
    const std::string bytes = File("GAME.CFG");
    return ReadConfigFields({bytes.begin(), bytes.end()});
  }();
  EXPECT_EQ(c.title, "5");
  EXPECT_TRUE(RecoveryCopies().empty()) << "saved: the copy went";
}

TEST_F(ConvUnexpected, AFailureInAMenuCommandEndsOnlyTheCommand) {
  // Thrown in the file list of the data conversion: the message, then the
  // main menu again, which leaves as usual.
  EXPECT_EQ(RunThrowing(dir_, "Down Down Enter", "Space" + kQuit), 0);
}

// vex-map's mini editor: F4 on the new map NONAME, "y" to creating its text.
const std::string kOpenText = "Space F4 Enter ";
const std::string kSaveText = " F2";
const std::string kLeaveMap = " Esc Enter";

using MiniEditorUndo = SafetyRun;

TEST_F(MiniEditorUndo, EachLineChangeIsUndoneAndRedoneWhole) {
  const std::string setup = "Ins Enter \"11\" Enter Down ";
  const ConfigCase cases[] = {
      {"a retyped line", setup, "Enter \"22\" Enter", ""},
      {"an inserted line", setup, "Ins", ""},
      {"a deleted line", setup, "Up Del", ""},
      {"the last line deleted", setup, "Del", ""},
  };
  for (const ConfigCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto saved = [&](const std::string& edits) {
      Reset();
      EXPECT_EQ(Run("vex-map", kOpenText + c.setup + " " + edits + kSaveText + kLeaveMap, "GAME"), 0)
          << edits;
      return File("NONAME.TXT");
    };
    const std::string before = saved("");
    const std::string after = saved(c.action);
    const std::string undone = saved(c.action + " Ctrl+Z");
    const std::string redone = saved(c.action + " Ctrl+Z Ctrl+Y");
    EXPECT_NE(before, after) << "the action changed nothing";
    EXPECT_TRUE(undone == before);
    EXPECT_TRUE(redone == after);
  }
}

TEST_F(MiniEditorUndo, UndoingBackToTheOpenedTextLeavesWithoutAQuestion) {
  // Esc keeps the work file; leaving the map editor asks to save the text
  // only when it is modified (the script would run out: exit 3).
  EXPECT_EQ(Run("vex-map", kOpenText + "Ins Del Ctrl+Z Ctrl+Z Esc" + kLeaveMap, "GAME"), 0);
  EXPECT_EQ(Run("vex-map", kOpenText + "Ins Ctrl+Z Ctrl+Y Esc" + kLeaveMap, "GAME"), 3);
}

}  // namespace
}  // namespace vex
