// vex-conv run headless from key scripts in a scratch game directory; the
// files it writes are checked byte for byte through the converter's core.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>

#include "converter/core/config_file.h"
#include "converter/core/stage_compiler.h"
#include "converter/core/text_compilers.h"
#include "hangul/text/config_text.h"
#include "hangul/text/johab.h"
#include "tests/reliability_support.h"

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

// --- what the converter says, seen on its screen --------------------------
// In-process runs: the screen is kept at the key that closes a message
// (or the key after the one under test), so the test reads what the
// author read.

using reliability::RunResult;
using reliability::ScreenShows;

std::string Str(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
std::string Lines(std::initializer_list<std::string> lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// The older two-file config: NAME.INI with 14 texts, NAME.CFG with 320
// slots, texts stored with the shift taken off.
std::string OldText(std::string_view plain, size_t width) {
  std::string s(plain);
  for (char& c : s) c = char(uint8_t(c) - kConfigTextShift);
  s.resize(width, ' ');
  return s;
}
std::string OldIni() {
  std::string ini;
  for (int k = 1; k <= 14; ++k) ini += OldText(k == 12 ? std::string("옛 게임"_j) : "", 54);
  return ini;
}
std::string OldCfg() {
  std::string cfg;
  for (int k = 1; k <= 320; ++k) {
    std::string slot(8, ' ');
    if (k <= 3) slot[0] = char(k == 1 ? 1 : 0), slot[1] = 0;
    if (k == 8) slot = OldText("HERO", 8);
    if (k == 11) slot = OldText("STAGE1", 8);
    cfg += slot;
  }
  return cfg;
}

std::string ConfigWithTitle(const std::string& title) {
  std::vector<uint8_t> bytes = NewConfigBytes({});
  GameConfig c;
  c.title = title;
  WriteConfigFields(bytes, c);
  return Str(bytes);
}
std::string RandomBytes(size_t n) {
  std::mt19937 random(16);
  std::string out(n, ' ');
  for (char& c : out) c = char(random() & 0xFF);
  return out;
}

// The status bar's text, centred in its box. The box's edges cross the
// glyphs' top and bottom pixel rows, so only rows 1-14 are compared.
bool StatusBarShows(const std::vector<uint8_t>& pixels, std::string_view text) {
  Screen pattern;
  pattern.Clear(0);
  HanPrintTo(pattern, reliability::ToolsetFonts(), {0, 0}, PrintMode::OpaqueAtPixelRow, {1, 0}, text);
  const int left = 8 * (1 + (78 - int(text.size())) / 2), top = 28 * 16;
  int fg = -1, bg = -1;
  for (int y = 1; y < 15; ++y)
    for (int x = 0; x < 8 * int(text.size()); ++x) {
      int& want = pattern.Point(x, y) == 1 ? fg : bg;
      int c = pixels[size_t((top + y) * kScreenWidth + left + x)];
      if (want < 0) want = c;
      if (want != c) return false;
    }
  return fg != bg;
}

struct ScreenCase {
  const char* name;
  std::map<std::string, std::string> files;  // the game folder before the run
  std::vector<std::string> folders;          // folders in it (may stand where a file goes)
  std::string before;  // keys up to the screen under test
  std::string after;   // the key that closes it, and on to the end
  std::string shows;   // seen on that screen ("" for nothing to look for)
  std::string never = {};  // not seen on it
  std::string status = {};  // the status bar's text on it
  // Afterwards: (file, bytes); empty bytes: the file must not be there.
  std::map<std::string, std::string> files_after = {};
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

const std::string kCfg = ConfigWithTitle("kept");
// What opening leaves of it when nothing is changed: the credit lines.
const std::string kCfgOpened = [] {
  std::vector<uint8_t> b(kCfg.begin(), kCfg.end());
  WriteCredits(b);
  return Str(b);
}();
const std::string kJunk = RandomBytes(5000);
const std::string kOneByteChanged = [] {
  std::string b = ConfigWithTitle("demo");
  b[4] = 'x';
  return b;
}();
// The menu, Esc, "yes" to leaving; from a file list one Esc more.
const std::string kLeave = " Esc Enter";
const std::string kStagePos = Lines({" 1 , 1 ", "a"});
const std::string kStageMap = std::string(3800, ' ');

const ScreenCase kScreenCases[] = {
    // A config without its signature that is no old pair either stays as
    // it is, with its NAME.INI, and nothing is made beside it.
    {"RandomConfigIsRefused", {{"JUNK.CFG", kJunk}, {"JUNK.INI", "titles"}}, {}, Item(1) + "Enter",
     "Space Esc" + kLeave, std::string("JUNK.CFG: Config 파일이 아니에요. 그대로 두었어요."_j), {}, {},
     {{"JUNK.CFG", kJunk}, {"JUNK.INI", "titles"}, {"JUNK.CF~", ""}}},
    {"ConfigWithOneHeaderByteChangedIsRefused", {{"DEMO.CFG", kOneByteChanged}, {"DEMO.INI", OldIni()}}, {},
     Item(1) + "Enter", "Space Esc" + kLeave,
     std::string("DEMO.CFG: Config 파일이 아니에요. 그대로 두었어요."_j), {}, {},
     {{"DEMO.CFG", kOneByteChanged}, {"DEMO.INI", OldIni()}, {"DEMO.CF~", ""}}},
    // The old pair is converted, and both old files are kept under new names.
    {"OldPairIsConvertedAndKept", {{"OLD.CFG", OldCfg()}, {"OLD.INI", OldIni()}}, {}, Item(1) + "Enter",
     "Space Esc Esc" + kLeave, std::string("옛 형식을 바꿨어요. 원본: OLD.CF~ OLD.IN~"_j), {}, {},
     {{"OLD.CF~", OldCfg()}, {"OLD.IN~", OldIni()}, {"OLD.INI", ""}}},
    // A folder where an output goes: the failure names it, and the run is
    // not reported as finished.
    {"FolderInPlaceOfTheStageScript",
     {{"STAGE1.POS", kStagePos}, {"STAGE1.MAP", kStageMap}, {"STAGE1.TXT", Lines({":a", "hello"})}},
     {"STAGE1.VEX"}, Item(3) + "Enter Enter", "Space" + kLeave, "STAGE1.VEX:",
     std::string("데이터 파일의 변환을 마쳤어요."_j)},
    {"FolderInPlaceOfTheMessages", {{"M.TXT", Lines({"hello"})}}, {"M.MSG"}, Item(4) + "Enter Enter",
     "Space" + kLeave, "M.MSG:", std::string("메시지 파일의 변환을 마쳤습니다."_j)},
    {"FolderInPlaceOfTheQuiz", {{"Q.TXT", Lines({":q", "a", std::string(":문서끝"_j)})}}, {"Q.DAT"},
     Item(5) + "Enter Enter", "Space" + kLeave, "Q.DAT:", std::string("문제 파일의 변환을 마쳤습니다."_j)},
    // A script line naming a missing document: the status bar names it.
    {"MissingDocumentIsNamed",
     {{"STAGE1.POS", kStagePos}, {"STAGE1.MAP", kStageMap},
      {"STAGE1.TXT", Lines({":a", std::string("##문서 intro"_j)})}},
     {}, Item(3) + "Enter Enter", "Space Esc" + kLeave, "", {}, std::string("해당 파일이 없네요. INTRO.MSG"_j)},
    // A line that stops the whole run keeps its code and says which line.
    {"AnUnsplittableLineIsNamed",
     {{"STAGE1.POS", kStagePos}, {"STAGE1.MAP", kStageMap},
      {"STAGE1.TXT", Lines({":a", "hello", std::string("##메뉴 (예"_j)})}},
     {}, Item(3) + "Enter Enter", "Space" + kLeave, std::string("Error Code: 5 - 3 번째 줄을 나눌 수 없어요."_j)},
    // Names typed into the config editor: one plain name of this folder.
    {"SheetNameWithAFolderIsRefused", {{"GAME1.CFG", kCfg}, {"SUB/X.ICN", "icons"}}, {"SUB"},
     Item(1) + "Enter Down Down Down Enter \"sub\\\\x\" Enter", "Space Esc Tab Enter Esc" + kLeave,
     std::string("SUB\\X: 파일명은 폴더 없이 영문 8자까지예요."_j), {}, {}, {{"GAME1.CFG", kCfgOpened}}},
    {"KoreanConfigNameIsRefused", {}, {}, Item(2) + "Shift+Space \"rk\" Enter", "Space" + kLeave,
     std::string("가: 파일명은 폴더 없이 영문 8자까지예요."_j)},
    // A refused name says which file is missing and what makes it.
    {"StageMapWithoutItsIndexSaysWhatMakesIt", {{"GAME1.CFG", kCfg}, {"STAGE1.MAP", kStageMap}}, {},
     Item(1) + "Enter Down Down Down Down Down Down Down Enter \"stage1\" Enter", "Space Space Esc Esc" + kLeave,
     std::string("STAGE1.INX 파일이 없네요. 데이터 변환으로 만드세요."_j), {}, {}, {{"GAME1.CFG", kCfgOpened}}},
    {"MissingHeroSheetSaysWhatMakesIt", {{"GAME1.CFG", kCfg}}, {},
     Item(1) + "Enter Down Down Down Down Enter \"hero\" Enter", "Space Esc Tab Enter Esc" + kLeave,
     std::string("HERO.ICN 파일이 없네요. vex-icon 으로 만드세요."_j)},
    // Home and End in the main menu and in the field list move the help too.
    {"EndInTheMainMenuShowsTheLastItemsHelp", {}, {}, "Down Down End", kLeave, "", {},
     std::string("도스로 나갑니다."_j)},
    {"HomeInTheMainMenuShowsTheFirstItemsHelp", {}, {}, "Down Down End Home", kLeave, "", {},
     std::string("Config 파일(*.CFG) 을 수정합니다."_j)},
    {"EndInTheFieldListShowsTheLastFieldsHelp", {{"GAME1.CFG", kCfg}}, {}, Item(1) + "Enter End",
     "Esc Esc" + kLeave, "", {}, std::string("(선택) 배경 음악 파일을 등록합니다."_j)},
};

class ConverterScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ConverterScreen, ShowsWhatHappenedAndKeepsTheFiles) {
  const ScreenCase& c = GetParam();
  const fs::path dir = fs::path(VEX_BINARY_DIR) / "e2e_conv_screen" / c.name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& f : c.folders) fs::create_directories(dir / f);
  for (const auto& [name, bytes] : c.files) std::ofstream(dir / name, std::ios::binary) << bytes;
  RunResult run = reliability::RunTool(reliability::Tool::Conv, dir, c.before + " " + c.after, "",
                                       [&](reliability::FaultHost& host) {
                                         host.look_at = reliability::KeyCount(c.before) + 1;
                                       });
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.script_done);
  ASSERT_FALSE(run.seen.empty());
  if (!c.shows.empty()) {
    EXPECT_TRUE(ScreenShows(run.seen, c.shows)) << JohabToUtf8(c.shows);
  }
  if (!c.never.empty()) {
    EXPECT_FALSE(ScreenShows(run.seen, c.never)) << JohabToUtf8(c.never);
  }
  if (!c.status.empty()) {
    EXPECT_TRUE(StatusBarShows(run.seen, c.status)) << JohabToUtf8(c.status);
  }
  for (const auto& [name, bytes] : c.files_after) {
    auto got = reliability::GameFile(dir, name);
    if (bytes.empty())
      EXPECT_FALSE(got.has_value()) << name;
    else
      EXPECT_EQ(got, bytes) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Converter, ConverterScreen, ::testing::ValuesIn(kScreenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The converted pair opens as a config of the one-file form, with the old
// texts and names in it.
TEST(ConverterOldConfig, ConvertedPairHoldsTheOldValues) {
  const fs::path dir = fs::path(VEX_BINARY_DIR) / "e2e_conv_screen" / "ConvertedPairHoldsTheOldValues";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "OLD.CFG", std::ios::binary) << OldCfg();
  std::ofstream(dir / "OLD.INI", std::ios::binary) << OldIni();
  RunResult run = reliability::RunTool(reliability::Tool::Conv, dir, Item(1) + "Enter Space Esc Esc" + kLeave, "");
  ASSERT_EQ(run.exit_code, 0);
  auto cfg = reliability::GameFile(dir, "OLD.CFG");
  ASSERT_TRUE(cfg.has_value());
  std::vector<uint8_t> bytes(cfg->begin(), cfg->end());
  ASSERT_TRUE(HasConfigSignature(bytes));
  GameConfig c = ReadConfigFields(bytes);
  EXPECT_EQ(c.title, std::string("옛 게임"_j));
  EXPECT_EQ(c.hero_icon, "HERO");
  EXPECT_EQ(c.lists[kStageMapList], std::vector<std::string>{"STAGE1"});
}

}  // namespace
}  // namespace vex

namespace vex {
namespace {

// A UTF-8 message text converts as Korean and the log says how it was
// read; one that is neither encoding stops before NAME.MSG is written.
TEST_F(ConverterRun, Utf8TextsConvertAndBadOnesStopAtTheirLine) {
  Put("HELLO.TXT", "' 인사\r\n안녕하세요\r\n");
  ASSERT_EQ(Run(Item(4) + "Enter Enter shot utf8.png Esc " + kQuit), 0) << Output();
  std::string record = EncodeText("안녕하세요"_j);
  record.resize(54, ' ');
  EXPECT_EQ(Get("HELLO.MSG"), record);

  fs::remove(dir_ / "HELLO.MSG");
  Put("HELLO.TXT", "ok\r\nbad \x80\x20\r\n");
  ASSERT_EQ(Run(Item(4) + "Enter Enter shot bad.png Space " + kQuit), 0) << Output();
  EXPECT_FALSE(fs::exists(dir_ / "HELLO.MSG"));
}

}  // namespace
}  // namespace vex
