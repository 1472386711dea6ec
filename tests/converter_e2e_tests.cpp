// vex-conv run headless from key scripts in a scratch game directory; the
// files it writes are checked byte for byte through the converter's core.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "converter/core/config_file.h"
#include "converter/core/stage_compiler.h"
#include "converter/core/text_compilers.h"
#include "hangul/text/johab.h"
#include "hangul/text/config_text.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

class ConverterRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(VEX_BINARY_DIR) / "e2e_conv" / info->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string Get(const fs::path& file) {
    std::ifstream in(dir_ / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::string CrLf(std::initializer_list<std::string> lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
  }

  // Runs vex-conv on the key script; returns its exit code. A screenshot of
  // the last screen is left as NAME.png in the test's directory.
  int Run(const std::string& keys, const std::string& shot = "last.png") {
    // The key script and the program's output stay outside the game
    // directory, so that they never show up in its file lists.
    std::ofstream(KeysFile(), std::ios::binary) << keys;
    std::string command = "cd '" + dir_.string() + "' && '" + std::string(VEX_BIN_DIR) +
                          "/vex-conv' --headless --keys '" + KeysFile().string() +
                          "' --screenshot " + shot + " > '" + OutFile().string() + "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path KeysFile() const { return fs::path(dir_.string() + ".keys"); }
  fs::path OutFile() const { return fs::path(dir_.string() + ".out"); }
  std::string Output() const {
    std::ifstream in(OutFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
};

// The main menu starts on item 1; each item is reached with Down presses.
std::string Item(int n) {
  std::string keys;
  for (int k = 1; k < n; ++k) keys += "Down ";
  return keys + "Enter\n";
}
// Yes/no dialogs start on yes: Enter answers yes, Tab Enter no.
const std::string kQuit = "Esc Enter\n";

TEST_F(ConverterRun, EscInTheMainMenuAsksToExit) {
  EXPECT_EQ(Run("Esc Tab Enter shot menu.png " + kQuit), 0);
  EXPECT_TRUE(fs::exists(dir_ / "menu.png"));
  // Answering no keeps the program: the script runs out while it waits.
  EXPECT_EQ(Run("Esc Tab Enter"), 3);
}

TEST_F(ConverterRun, NewConfigWithKoreanTitleAndRegisteredFiles) {
  Put("BOARD.ICN", "icons");
  Put("TILES.ICN", "icons");
  Put("MAP1.MAP", "m");
  Put("MAP1.INX", "i");
  Put("MAP1.VEX", "v");
  std::string keys = Item(2) + "\"game1\" Enter\n" +
                     // field 1, the title, typed on the 2-set layout: 용사
                     "Enter \"dydtk\" Enter\n" +
                     // field 4: the board sheet exists; field 5: a missing hero sheet
                     "Down Down Down Enter \"board\" Enter\n" +
                     "Down Enter \"nohero\" Enter shot missing.png Space\n" +
                     // field 8: one stage map; field 9: one icon sheet, then a missing one
                     "Down Down Down Enter \"map1.txt\" Enter Esc\n" +
                     "Down Enter \"tiles\" Enter Ins \"nosuch\" Enter Space shot grid.png Esc\n" +
                     "Esc Enter\n" + kQuit;
  ASSERT_EQ(Run(keys), 0) << Output();
  std::string bytes = Get("GAME1.cfg");
  if (bytes.empty()) bytes = Get("GAME1.CFG");
  ASSERT_EQ(bytes.size(), kNewConfigBytes);
  GameConfig c = ReadConfigFields({bytes.begin(), bytes.end()});
  EXPECT_EQ(c.title, std::string("용사"_j));
  EXPECT_EQ(c.board_icon, "BOARD");
  EXPECT_EQ(c.hero_icon, "");
  EXPECT_EQ(c.lists[kStageMapList], std::vector<std::string>{"MAP1"});
  EXPECT_EQ(c.lists[kIconSheetList], std::vector<std::string>{"TILES"});

  // Reopened through item 1, the values are there; leaving unchanged asks nothing.
  ASSERT_EQ(Run(Item(1) + "Enter shot editor.png Esc Esc " + kQuit), 0);
  std::string again = Get("GAME1.cfg");
  if (again.empty()) again = Get("GAME1.CFG");
  EXPECT_EQ(again, bytes);
}

TEST_F(ConverterRun, EmptyFileListShowsNoFile) {
  EXPECT_EQ(Run(Item(4) + "shot nofile.png Space " + kQuit), 0);
}

TEST_F(ConverterRun, FileListIsSortedAndConversionWritesOutputs) {
  for (const char* n : {"ABC.TXT", "2ND.TXT", "AB1.TXT"}) Put(n, CrLf({"' comment", n}));
  // The first entry of the sorted list is 2ND.
  ASSERT_EQ(Run(Item(4) + "shot list.png Enter Enter Esc " + kQuit), 0) << Output();
  EXPECT_TRUE(fs::exists(dir_ / "2ND.MSG"));
  EXPECT_FALSE(fs::exists(dir_ / "ABC.MSG"));
  std::string record = EncodeText("2ND.TXT");
  record.resize(54, ' ');
  EXPECT_EQ(Get("2ND.MSG"), record);
}

TEST_F(ConverterRun, StageConversionAndGameDisk) {
  Put("STAGE1.POS", CrLf({" 3 , 4 ", std::string("문지기"_j), " 10 , 2 ", std::string("##동전"_j)}));
  Put("STAGE1.MAP", "Gate" + std::string(3796, ' '));
  Put("STAGE1.TXT", CrLf({"' x", std::string(":문지기"_j), std::string("##문서 intro"_j),
                          std::string("##문서 ..\\evil"_j)}));
  Put("INTRO.MSG", "m");
  Put("VEX-PLAY.EXE", "player");
  std::vector<uint8_t> cfg = NewConfigBytes({});
  GameConfig c;
  c.lists[kStageMapList] = {"STAGE1"};
  WriteConfigFields(cfg, c);
  Put("GAME1.CFG", std::string(cfg.begin(), cfg.end()));

  // Item 3, fast; the ..\evil line fails its check (error 5): a key goes on.
  ASSERT_EQ(Run(Item(3) + "Enter Enter Space shot stage.png Esc " + kQuit), 0) << Output();
  std::string inx = Get("STAGE1.INX");
  ASSERT_EQ(inx.size(), 52u);
  std::vector<InxRecord> index = DecodeInx({inx.begin(), inx.end()});
  EXPECT_EQ(index[0].section_start, 1);
  EXPECT_EQ(Get("STAGE1.VEX").size(), 3u * 54);
  EXPECT_NE(Get("STAGE1.ERR").find("##"), std::string::npos);

  // Item 6 twice: the directory is written again without an error.
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(Run(Item(6) + "Enter shot disk.png Esc " + kQuit), 0) << Output();
    EXPECT_EQ(Get("GAME1/GAME1.BAT"), "@vex-play GAME1\r\n");
    EXPECT_EQ(Get("GAME1/INTRO.MSG"), "m");
    EXPECT_EQ(Get("GAME1/VEX-PLAY.EXE"), "player");
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "EVIL.MSG"));
    EXPECT_FALSE(fs::exists(dir_ / "EVIL.MSG"));
  }
}

TEST_F(ConverterRun, QuizConversionPausesAndAsksBeforeCancelling) {
  std::vector<std::string> lines = {":q1", "a", std::string(":문서끝"_j), ":q2", "b",
                                    std::string(":문서끝"_j)};
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  Put("QUIZ.TXT", text);
  // Slow mode. A letter typed during the run pauses it, and the next key,
  // even Esc, only ends the pause; a later Esc asks, and "no" goes on.
  ASSERT_EQ(Run(Item(5) + "Enter Space ahead byte:120 Esc ahead Esc Tab Enter shot quiz.png Esc " + kQuit), 0)
      << Output();
  TextRun whole = CompileQuizLines(lines, {});
  EXPECT_EQ(Get("QUIZ.DAT"), std::string(whole.bytes.begin(), whole.bytes.end()));

  // Esc and "yes": the file holds what was written up to the first line.
  ASSERT_EQ(Run(Item(5) + "Enter Enter ahead Esc Enter Esc " + kQuit), 0) << Output();
  TextHooks first_only;
  first_only.stored = [](const TextCounters&) { return false; };
  TextRun part = CompileQuizLines(lines, first_only);
  EXPECT_EQ(Get("QUIZ.DAT"), std::string(part.bytes.begin(), part.bytes.end()));
}

TEST_F(ConverterRun, AnUnsplittableLineAbandonsToTheMainMenu) {
  Put("STAGE1.POS", CrLf({" 1 , 1 ", "a"}));
  Put("STAGE1.MAP", std::string(3800, ' '));
  Put("STAGE1.TXT", CrLf({":a", "hello", std::string("##메뉴 (예"_j), "never"}));
  ASSERT_EQ(Run(Item(3) + "Enter Enter shot error.png Space shot menu.png " + kQuit), 0) << Output();
  EXPECT_EQ(Get("STAGE1.VEX").size(), 2u * 54);
}

TEST_F(ConverterRun, ListGridDeletesTheLastEntryAndMovesWithinTheList) {
  for (const char* n : {"A.ICN", "B.ICN", "C.ICN", "D.ICN", "S.AMF"}) Put(n, "x");
  std::vector<uint8_t> cfg = NewConfigBytes({});
  Put("GAME1.CFG", std::string(cfg.begin(), cfg.end()));
  std::string keys = Item(1) + "Enter\n" +
                     // icon sheets: A, B, C; back to the first; Del removes C and
                     // selects B; Right has no entry to go to; Enter replaces B
                     "Down Down Down Down Down Down Down Down Enter \"a\" Enter\n" +
                     "Ins \"b\" Enter Ins \"c\" Enter Up Up Del Enter Right Enter \"d\" Enter\n" +
                     "shot grid.png Esc\n" +
                     // music: the only entry deleted goes back to the field list
                     "Down Enter \"s\" Enter Del Enter\n" +
                     "Esc Enter Esc " + kQuit;
  ASSERT_EQ(Run(keys), 0) << Output();
  std::string bytes = Get("GAME1.CFG");
  GameConfig c = ReadConfigFields({bytes.begin(), bytes.end()});
  EXPECT_EQ(c.lists[kIconSheetList], (std::vector<std::string>{"A", "D"}));
  EXPECT_TRUE(c.lists[kMusicList].empty());
  EXPECT_EQ(GetI16(reinterpret_cast<const uint8_t*>(bytes.data()) + SlotOffset(137)), 2);
  EXPECT_EQ(GetI16(reinterpret_cast<const uint8_t*>(bytes.data()) + SlotOffset(138)), 0);
}

}  // namespace
}  // namespace vex
