// Undo, redo and recovery copies, through the programs: each action is
// undone and redone and the files saved at each point are compared byte for
// byte; a run that ends without cleaning up (the key script used up, or
// SIGKILL) leaves a copy that the next run offers back.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "converter/core/config_file.h"
#include "icon_editor/core/icon_file.h"
#include "icon_editor/icon_editor.h"
#include "map_editor/core/map_storage.h"
#include "map_editor/map_editor.h"
#include "platform/hosts/sound_kit.h"
#include "platform/hosts/host_headless.h"
#include "platform/hosts/key_script.h"
#include "map_editor/core/map_snapshot.h"
#include "platform/base/recovery_copy.h"
#include "platform/screen/platform.h"

namespace vex {
using vex::MakeSoundKit;
using map_editor::RunMapEditor;
namespace {

namespace fs = std::filesystem;

std::string Repeat(const std::string& token, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += token + " ";
  return out;
}

std::string PaintColour(int c) { return Repeat("Ctrl+Right", c); }
std::string SaveIconAs(const std::string& name) { return " Alt+V \"" + name + "\" Enter "; }
// vex-map: start-up waits for a key; Save As asks the name.
const std::string kMapStart = "Space ";
std::string SaveMapAs(const std::string& name) { return " Alt+V \"" + name + "\" Enter "; }
const std::string kLeave = " Esc Enter";

class UndoRun : public ::testing::Test {
 public:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(VEX_BINARY_DIR) / "e2e_undo" / (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  void MakeGame() {
    Dos dos(dir_);
    ASSERT_EQ(CreateConfigFile(dos, "GAME"), 0);
    GameConfig c;
    c.hero_icon = "HERO";
    c.lists[kIconSheetList] = {"TILES1", "TILES2"};
    ASSERT_EQ(SaveConfig(dos, "GAME", c), 0);
    IconSheet sheet;
    for (int x = 0; x < kSheetWidth; ++x) sheet.Set(x, 3, 14);
    for (const char* name : {"HERO.ICN", "TILES1.ICN", "TILES2.ICN"}) ASSERT_EQ(WriteIconFile(dos, name, sheet), 0);
  }

  // Runs a program headless on the key script; the exit code.
  int Run(const std::string& program, const std::string& keys, const std::string& argument = "") {
    std::ofstream(dir_ / "keys.txt") << keys << "\n";
    const std::string command = "cd '" + dir_.string() + "' && '" + std::string(VEX_BIN_DIR) + "/" + program +
                                "' --headless --keys keys.txt --screenshot last.png " + argument + " > out.txt 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string File(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<fs::path> RecoveryCopies() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().extension() == ".rcv") out.push_back(e.path());
    return out;
  }

  fs::path dir_;
};

struct ActionCase {
  const char* what;
  std::string setup;   // keys before the first save
  std::string action;  // the one step undone and redone
};

// Saved before the action, after it, after Ctrl+Z and after Ctrl+Y: the
// undone file is the one from before, the redone one the one from after.
void ExpectUndoneAndRedone(UndoRun& run, const std::string& program, const std::string& argument,
                           const std::string& start, const ActionCase& c,
                           std::string (*save_as)(const std::string&), const std::vector<std::string>& extensions,
                           const std::function<std::string(const std::string&)>& file) {
  const std::string keys = start + c.setup + save_as("BEFORE") + c.action + save_as("AFTER") + "Ctrl+Z" +
                           save_as("UNDONE") + "Ctrl+Y" + save_as("REDONE") + kLeave;
  ASSERT_EQ(run.Run(program, keys, argument), 0) << c.what;
  bool changed = false;
  for (const std::string& ext : extensions) changed = changed || file("BEFORE" + ext) != file("AFTER" + ext);
  EXPECT_TRUE(changed) << c.what << ": the action changed no file";
  for (const std::string& ext : extensions) {
    EXPECT_TRUE(file("UNDONE" + ext) == file("BEFORE" + ext)) << c.what << ext;
    EXPECT_TRUE(file("REDONE" + ext) == file("AFTER" + ext)) << c.what << ext;
  }
}

using IconUndo = UndoRun;

TEST_F(IconUndo, EachActionIsUndoneAndRedoneWhole) {
  const ActionCase cases[] = {
      {"one point", PaintColour(5) + "Space Right", "Space"},
      {"a tool on a block", PaintColour(3) + "Space", PaintColour(2) + "\"e1\" Space"},
      {"the move tool's whole run", PaintColour(7) + "Space", "\"dd6\" Space Right Right Down Esc"},
      {"a mouse stroke", PaintColour(4) + "Space",
       "mouse 22 80 1 wait 50 mouse 27 80 1 wait 50 mouse 33 86 1 wait 50 mouse 0 0 0 wait 50"},
      {"a new sheet", PaintColour(9) + "\"e1\" Space", "Alt+N Enter"},
  };
  for (const ActionCase& c : cases) {
    SetUp();
    ExpectUndoneAndRedone(*this, "vex-icon", "", "", c, SaveIconAs, {".ICN"},
                          [&](const std::string& n) { return File(n); });
  }
}

TEST_F(IconUndo, UndoingBackToTheSavedSheetClearsTheModifiedFlag) {
  // Undo with nothing to undo changes nothing.
  EXPECT_EQ(Run("vex-icon", "Ctrl+Z Ctrl+Y" + kLeave), 0);
  // Leaving asks no save question (the script would run out: exit 3).
  EXPECT_EQ(Run("vex-icon", PaintColour(5) + "Space" + SaveIconAs("S") + "Right Space Ctrl+Z" + kLeave), 0);
  // Redoing past the saved state sets it again: the question comes.
  EXPECT_EQ(Run("vex-icon", PaintColour(5) + "Space" + SaveIconAs("T") + "Right Space Ctrl+Z Ctrl+Y" + kLeave), 3);
}

TEST_F(IconUndo, ANewChangeAfterUndoDropsTheRedoSteps) {
  ASSERT_EQ(Run("vex-icon", PaintColour(5) + "Space" + SaveIconAs("ONE") + "Right Space Ctrl+Z Down Space" +
                                SaveIconAs("TWO") + "Ctrl+Y" + SaveIconAs("THREE") + kLeave),
            0);
  EXPECT_TRUE(File("THREE.ICN") == File("TWO.ICN"));
}

TEST_F(IconUndo, ACopyLeftByAnUnfinishedRunIsOfferedAndTaken) {
  const std::string painting = PaintColour(5) + "Space Right Space \"e1\" Space";
  ASSERT_EQ(Run("vex-icon", painting), 3);  // the script runs out: no clean-up
  ASSERT_EQ(RecoveryCopies().size(), 1u);
  // "복구할까요?": Enter takes it as a modified sheet, saved by the author.
  ASSERT_EQ(Run("vex-icon", "Enter" + SaveIconAs("GOT") + kLeave), 0);
  EXPECT_TRUE(RecoveryCopies().empty());
  ASSERT_EQ(Run("vex-icon", painting + SaveIconAs("WANT") + kLeave), 0);
  EXPECT_TRUE(File("GOT.ICN") == File("WANT.ICN"));
  EXPECT_TRUE(RecoveryCopies().empty()) << "a clean exit leaves no copy";
}

TEST_F(IconUndo, ARunEndedInsideAToolsOwnKeysLeavesEveryMoveInTheCopy) {
  const std::string moving = PaintColour(7) + "Space \"dd6\" Space Right Right Down";
  ASSERT_EQ(Run("vex-icon", moving), 3);  // ends inside the move tool: no clean-up
  ASSERT_EQ(RecoveryCopies().size(), 1u);
  ASSERT_EQ(Run("vex-icon", "Enter" + SaveIconAs("GOT") + kLeave), 0);
  ASSERT_EQ(Run("vex-icon", moving + " Esc" + SaveIconAs("WANT") + kLeave), 0);
  EXPECT_TRUE(File("GOT.ICN") == File("WANT.ICN"));
}

TEST_F(IconUndo, AnsweringNoDeletesTheCopyAndABrokenOneIsRefusedAndKept) {
  ASSERT_EQ(Run("vex-icon", PaintColour(5) + "Space"), 3);
  ASSERT_EQ(RecoveryCopies().size(), 1u);
  ASSERT_EQ(Run("vex-icon", "Tab Enter" + kLeave), 0);
  EXPECT_TRUE(RecoveryCopies().empty());

  ASSERT_EQ(Run("vex-icon", PaintColour(5) + "Space"), 3);
  const fs::path copy = RecoveryCopies().at(0);
  fs::resize_file(copy, fs::file_size(copy) - 1);
  // The refusal is a message until a key; no question follows, and the
  // unmodified sheet leaves without one.
  ASSERT_EQ(Run("vex-icon", "Enter" + kLeave), 0);
  EXPECT_TRUE(fs::exists(copy)) << "kept for inspection";
}

TEST_F(IconUndo, EscAtTheRecoveryQuestionKeepsTheCopy) {
  ASSERT_EQ(Run("vex-icon", PaintColour(5) + "Space"), 3);
  ASSERT_EQ(RecoveryCopies().size(), 1u);
  const fs::path copy = RecoveryCopies().at(0);
  ASSERT_EQ(Run("vex-icon", "Esc" + kLeave), 0);  // the sheet as on disk: nothing to save
  EXPECT_TRUE(fs::exists(copy));
}

using MapUndo = UndoRun;

TEST_F(MapUndo, EachActionIsUndoneAndRedoneWhole) {
  const ActionCase cases[] = {
      {"a tile", "Space Right", "Right Space"},
      {"the same tile again empties the cell", "Right Space", "Space"},
      {"a typed cell text", "Space", "Down Enter \"HELLO\" Enter"},
      {"a macro", "Space", "Down \"1\""},
      {"a warp pair, both halves", "Space", "Down \"6\" Down Down Right \"6\""},
      {"the title", "Space", "\"t\" \"Stage\" Enter"},
  };
  for (const ActionCase& c : cases) {
    SetUp();
    MakeGame();
    ExpectUndoneAndRedone(*this, "vex-map", "GAME", kMapStart, c, SaveMapAs, {".MAP", ".POS"},
                          [&](const std::string& n) { return File(n); });
  }
}

// Keys pressed while the editor is still busy with the one before (typed
// ahead) are all handled: three quick Ctrl+Z undo three steps.
TEST_F(MapUndo, KeysPressedFasterThanTheyAreHandledAreNeverLost) {
  MakeGame();
  // The start marker sits on (1, 1): the tiles go to columns 2-4.
  const std::string keys = kMapStart + SaveMapAs("BEFORE") + "Right Space Right Space Right Space" +
                           " Ctrl+Z ahead Ctrl+Z ahead Ctrl+Z " + SaveMapAs("UNDONE") +
                           " Right ahead Space ahead Right ahead Space " + SaveMapAs("TWO") + kLeave;
  ASSERT_EQ(Run("vex-map", keys, "GAME"), 0);
  EXPECT_TRUE(File("UNDONE.MAP") == File("BEFORE.MAP"));
  // Moves and tiles typed ahead land where they were meant to.
  Dos dos(dir_);
  auto two = LoadMap(dos, "TWO", 100, 100);
  ASSERT_TRUE(two.ok());
  // The undone tiles were at columns 2-4, the cursor stayed on column 4.
  for (int column = 2; column <= 7; ++column)
    EXPECT_EQ(two.value.doc.Tile(1, column) != 0, column == 5 || column == 6) << column;
}

TEST_F(MapUndo, UndoingBackToTheSavedMapClearsTheModifiedFlag) {
  MakeGame();
  EXPECT_EQ(Run("vex-map", kMapStart + "Space" + SaveMapAs("S") + "Right Space Ctrl+Z" + kLeave, "GAME"), 0);
  EXPECT_EQ(Run("vex-map", kMapStart + "Space" + SaveMapAs("T") + "Right Space Ctrl+Z Ctrl+Y" + kLeave, "GAME"), 3);
}

TEST_F(MapUndo, ACopyLeftByAnUnfinishedRunIsOfferedAndTaken) {
  MakeGame();
  const std::string editing = "Space Right Space Down Enter \"HELLO\" Enter";
  ASSERT_EQ(Run("vex-map", kMapStart + editing, "GAME"), 3);
  ASSERT_EQ(RecoveryCopies().size(), 1u);
  ASSERT_EQ(Run("vex-map", kMapStart + "Enter" + SaveMapAs("GOT") + kLeave, "GAME"), 0);
  EXPECT_TRUE(RecoveryCopies().empty());
  ASSERT_EQ(Run("vex-map", kMapStart + editing + SaveMapAs("WANT") + kLeave, "GAME"), 0);
  EXPECT_TRUE(File("GOT.MAP") == File("WANT.MAP"));
  EXPECT_TRUE(File("GOT.POS") == File("WANT.POS"));
}

TEST_F(MapUndo, ABrokenCopyIsRefusedAndKept) {
  MakeGame();
  ASSERT_EQ(Run("vex-map", kMapStart + "Right Space", "GAME"), 3);
  ASSERT_EQ(RecoveryCopies().size(), 1u);
  const fs::path copy = RecoveryCopies().at(0);
  std::string bytes = File(copy.filename().string());
  bytes[bytes.size() / 2] ^= 0x55;
  std::ofstream(copy, std::ios::binary) << bytes;
  ASSERT_EQ(Run("vex-map", kMapStart + "Enter" + kLeave, "GAME"), 0);
  EXPECT_TRUE(fs::exists(copy));
}

TEST_F(MapUndo, EscAtTheRecoveryQuestionKeepsTheCopyForTheNextStart) {
  MakeGame();
  const std::string editing = "Space Right Space";
  ASSERT_EQ(Run("vex-map", kMapStart + editing, "GAME"), 3);
  ASSERT_EQ(RecoveryCopies().size(), 1u);
  const fs::path copy = RecoveryCopies().at(0);
  // Esc: the map opens as it is on disk (unmodified: leaving asks nothing).
  ASSERT_EQ(Run("vex-map", kMapStart + "Esc" + kLeave, "GAME"), 0);
  EXPECT_TRUE(fs::exists(copy)) << "Esc is no answer: the copy stays";
  // Asked again, and taken.
  ASSERT_EQ(Run("vex-map", kMapStart + "\"y\"" + SaveMapAs("GOT") + kLeave, "GAME"), 0);
  EXPECT_TRUE(RecoveryCopies().empty());
  ASSERT_EQ(Run("vex-map", kMapStart + editing + SaveMapAs("WANT") + kLeave, "GAME"), 0);
  EXPECT_TRUE(File("GOT.MAP") == File("WANT.MAP"));
  // "n" deletes it.
  ASSERT_EQ(Run("vex-map", kMapStart + editing, "GAME"), 3);
  ASSERT_EQ(Run("vex-map", kMapStart + "\"n\"" + kLeave, "GAME"), 0);
  EXPECT_TRUE(RecoveryCopies().empty());
}

TEST_F(MapUndo, ARecoveredMapStaysModifiedUntilSavedWhateverIsUndone) {
  MakeGame();
  const std::string editing = "Space Right Space";
  ASSERT_EQ(Run("vex-map", kMapStart + editing, "GAME"), 3);
  // Taken, one tile laid and undone: leaving must ask to save (the script
  // runs out at the question).
  ASSERT_EQ(Run("vex-map", kMapStart + "\"y\" Down Space Ctrl+Z" + kLeave, "GAME"), 3);
  ASSERT_EQ(RecoveryCopies().size(), 1u) << "the recovered map is still in a copy";
  // Answered yes, the recovered map is what is saved.
  ASSERT_EQ(Run("vex-map", kMapStart + "\"y\" Down Space Ctrl+Z" + kLeave + " \"y\"", "GAME"), 0);
  ASSERT_EQ(Run("vex-map", kMapStart + editing + SaveMapAs("WANT") + kLeave, "GAME"), 0);
  EXPECT_TRUE(File("NONAME.MAP") == File("WANT.MAP"));
  EXPECT_TRUE(RecoveryCopies().empty());
}

TEST_F(MapUndo, ACopyWithValuesNoMapFileHoldsIsRefusedInWordsAndKept) {
  MakeGame();
  struct Case {
    const char* what;
    void (*spoil)(MapDocument&);
  };
  const Case cases[] = {
      {"background 255", [](MapDocument& d) { d.background = 255; }},
      {"tile set -1", [](MapDocument& d) { d.tile_set = -1; }},
      {"music -32768", [](MapDocument& d) { d.music = -32768; }},
      {"1,800 cell texts of 37,000 bytes",
       [](MapDocument& d) {
         for (int r = 1; r <= kMapRows; ++r)
           for (int c = 1; c <= kMapColumns; ++c) d.SetText(r, c, std::string(37000, 'x'));
       }},
  };
  for (const Case& c : cases) {
    for (const fs::path& old : RecoveryCopies()) fs::remove(old);
    MapDocument doc;
    doc.Reset();
    c.spoil(doc);
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const fs::path copy = RecoveryPath(dir_, "NONAME.MAP", "vex-map", int(child));
    ASSERT_EQ(WriteRecoveryCopy(copy, EncodeMapSnapshot(doc, CountTiles(doc))), 0);
    // The refusal waits for a key; no question follows and the map is
    // unmodified, so leaving asks nothing.
    ASSERT_EQ(Run("vex-map", kMapStart + "Enter" + kLeave, "GAME"), 0) << c.what;
    EXPECT_TRUE(fs::exists(copy)) << c.what;
  }
}

TEST_F(MapUndo, ATemporaryOfAKilledCopyWriteGoesAtTheNextStart) {
  MakeGame();
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const fs::path left = dir_ / (".NONAME.MAP.vex-map." + std::to_string(child) + ".rcv.tmp");
  const fs::path running = dir_ / ".NONAME.MAP.vex-map.1.rcv.tmp";  // process 1 always runs
  std::ofstream(left) << "half a copy";
  std::ofstream(running) << "being written";
  ASSERT_EQ(Run("vex-map", kMapStart + kLeave, "GAME"), 0);
  EXPECT_FALSE(fs::exists(left));
  EXPECT_TRUE(fs::exists(running));
}

TEST_F(MapUndo, AnOpenWarpPairIsUndoneAndEditsInsideItAreRecorded) {
  MakeGame();
  // The first half alone, undone: no lone half is saved.
  ASSERT_EQ(Run("vex-map", kMapStart + "Down Space" + SaveMapAs("BEFORE") + "\"6\" Ctrl+Z" + SaveMapAs("UNDONE") + kLeave,
                "GAME"),
            0);
  EXPECT_TRUE(File("UNDONE.POS") == File("BEFORE.POS"));
  EXPECT_TRUE(File("UNDONE.MAP") == File("BEFORE.MAP"));
  // A tile laid while the pair is open is a step of its own: Ctrl+Z takes
  // it back, the pair stays open and "6" completes it.
  ASSERT_EQ(Run("vex-map", kMapStart + "Down \"6\" Right Space Ctrl+Z Down \"6\"" + SaveMapAs("GOT") + kLeave, "GAME"), 0);
  ASSERT_EQ(Run("vex-map", kMapStart + "Down \"6\" Right Down \"6\"" + SaveMapAs("WANT") + kLeave, "GAME"), 0);
  EXPECT_TRUE(File("GOT.POS") == File("WANT.POS"));
  EXPECT_TRUE(File("GOT.MAP") == File("WANT.MAP"));
  // An open pair is in the recovery copy.
  ASSERT_EQ(Run("vex-map", kMapStart + "Down \"6\"", "GAME"), 3);
  EXPECT_EQ(RecoveryCopies().size(), 1u);
}

// The headless host, except that once the script is used up it waits for
// real, so that the run can be killed between edits.
class StallingHost : public Host {
 public:
  StallingHost(std::vector<ScriptEvent> events, fs::path ready) : inner_(std::move(events)), ready_(std::move(ready)) {}
  void Present(const Screen& s, const TextConsole& c, bool g) override { inner_.Present(s, c, g); }
  void Pump(InputState& input, ReadKind kind) override {
    try {
      inner_.Pump(input, kind);
    } catch (const HostExit&) {
      // The program is still inside its key wait, with nothing cleaned up.
      std::ofstream(ready_) << "ready\n";
      for (;;) ::pause();
    }
  }
  uint64_t NowMs() override { return inner_.NowMs(); }
  void SleepMs(int ms) override { inner_.SleepMs(ms); }
  void Tone(int hz, int ms) override { inner_.Tone(hz, ms); }
  int ClockSeconds() override { return inner_.ClockSeconds(); }
  bool Headless() const override { return true; }

 private:
  HeadlessHost inner_;
  fs::path ready_;
};

TEST_F(MapUndo, EveryChangeBeforeASigkillIsRecovered) {
  MakeGame();
  // Edits, then more than 2 s (virtual) before the kill.
  const std::string editing = "Space Right Space Down Enter \"KILLED\" Enter Right \"1\" wait 2500";
  const fs::path ready = dir_ / "ready";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ScriptParse parse = ParseKeyScript(kMapStart + editing);
    StallingHost host(parse.events, ready);
    Platform p(host, Dos(dir_));
    p.dos.AddDataDir(fs::path(VEX_SOURCE_DIR) / "data");
    std::unique_ptr<MusicKit> music = MakeSoundKit(p);
    RunMapEditor(p, *music, "GAME");
    ::_exit(0);
  }
  for (int i = 0; i < 3000 && !fs::exists(ready); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(ready)) << "the editor never reached the end of its script";
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(Run("vex-map", kMapStart + "Enter" + SaveMapAs("GOT") + kLeave, "GAME"), 0);
  ASSERT_EQ(Run("vex-map", kMapStart + editing + SaveMapAs("WANT") + kLeave, "GAME"), 0);
  EXPECT_TRUE(File("GOT.MAP") == File("WANT.MAP"));
  EXPECT_TRUE(File("GOT.POS") == File("WANT.POS"));
}

}  // namespace
}  // namespace vex
