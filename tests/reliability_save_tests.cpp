// Every save path of the three programs with a failing write: whichever
// write of the save fails first, the error is shown, the old file is left
// byte for byte, the document and its modified flag stay as they were (so
// saving again later writes what a clean save writes), and the program goes
// on to a normal end.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "converter/core/config_file.h"
#include "hangul/text/johab.h"
#include "icon_editor/core/icon_file.h"
#include "icon_editor/core/palette_file.h"
#include "icon_editor/messages.h"
#include "tests/reliability_support.h"

using vex::icon_editor::WriteErrorMessage;

namespace vex::reliability {
namespace {

struct SaveCase {
  const char* name;
  Tool tool;
  std::string argument;
  std::function<void(Dos&)> setup;  // the game directory before the run
  std::string before;      // keys up to the one that starts the save
  std::string dismiss;     // the key that closes the error message
  std::string after_fault; // then: go on, save again or leave saving
  std::string after_clean; // the clean run's keys after `before`
  std::string message;     // a text the error message shows
  std::vector<std::string> watched;  // files the failed save must not touch
  // (file after the faulty run, file after the clean run) that must agree.
  std::vector<std::pair<std::string, std::string>> finals;
};

class SaveFaultTest : public ::testing::TestWithParam<SaveCase> {
 protected:
  fs::path FreshDir(const std::string& tag) {
    fs::path dir = fs::path(VEX_BINARY_DIR) / "reliability_save" / (std::string(GetParam().name) + tag);
    fs::remove_all(dir);
    fs::create_directories(dir);
    Dos dos(dir);
    if (GetParam().setup) GetParam().setup(dos);
    return dir;
  }
};

// The game directory holds a file before the run.
std::function<void(Dos&)> Files(std::vector<std::pair<std::string, std::string>> files) {
  return [files](Dos& dos) {
    for (const auto& [name, bytes] : files)
      ASSERT_EQ(dos.WriteAll(name, std::vector<uint8_t>(bytes.begin(), bytes.end())), 0) << name;
  };
}

std::string Bytes(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }

TEST_P(SaveFaultTest, FailedWriteKeepsOldFileDocumentAndFlag) {
  const SaveCase& c = GetParam();
  const fs::path clean_dir = FreshDir("_clean");
  RunResult clean = RunTool(c.tool, clean_dir, c.before + " " + c.after_clean, c.argument);
  ASSERT_EQ(clean.exit_code, 0);
  ASSERT_TRUE(clean.script_done);

  const size_t arm_after = KeyCount(c.before);
  const size_t look_at = arm_after + 1;  // the key that closes the message
  bool hit = false;
  // Fail each write of the save in turn, from the first on, until one is
  // the write that stores the document (the error message shows).
  for (int n = 1; n <= 12 && !hit; ++n) {
    SCOPED_TRACE("failing write " + std::to_string(n));
    const fs::path dir = FreshDir("_fault");
    RunResult run = RunTool(c.tool, dir, c.before + " " + c.dismiss + " " + c.after_fault, c.argument,
                            [&](FaultHost& host) {
                              host.arm_after = arm_after;
                              host.fault.fail_write_at = n;
                              host.look_at = look_at;
                              host.watched = c.watched;
                            });
    // Whatever failed, the program neither crashed nor left a broken file.
    EXPECT_TRUE(run.exit_code == 0 || run.exit_code == 3) << run.exit_code;
    EXPECT_TRUE(run.leftover.empty()) << run.leftover.front();
    if (!run.fault_fired) break;  // the save and what follows used fewer writes
    if (run.seen.empty() || !ScreenShows(run.seen, c.message)) continue;
    hit = true;
    for (const auto& name : c.watched) EXPECT_EQ(run.seen_files[name], run.armed_files[name]) << name;
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(run.script_done);
    for (const auto& [faulty, reference] : c.finals) {
      auto got = GameFile(dir, faulty);
      auto want = GameFile(clean_dir, reference);
      ASSERT_TRUE(want.has_value()) << reference;
      EXPECT_EQ(got, want) << faulty << " against " << reference;
    }
  }
  EXPECT_TRUE(hit) << "no failing write showed the error message";
}

IconSheet Marked(int seed) {
  IconSheet s;
  for (int y = 0; y < kSheetHeight; ++y)
    for (int x = 0; x < kSheetWidth; ++x) s.Set(x, y, (x + 2 * y + seed) % 16);
  return s;
}

const std::string kDiskFullIcon(WriteErrorMessage(dos_error::kDiskFull));
const std::string kIconQuit = " Esc Enter";                // unmodified sheet
const std::string kIconQuitSaving = " Esc Enter Enter";    // yes, then yes to saving

const SaveCase kIconCases[] = {
    {"IconF2OnNamedSheet", Tool::Icon, "", {},
     "Ctrl+Right Ctrl+Right Right Space F2 \"tiles\" Enter Down Space F2", "Space", kIconQuitSaving, kIconQuit,
     kDiskFullIcon, {"TILES.ICN"}, {{"TILES.ICN", "TILES.ICN"}}},
    // A failed first save keeps the name NONAME, so F2 asks for it again.
    {"IconFirstSaveAsksTheName", Tool::Icon, "", {}, "Ctrl+Right Space F2 \"first\" Enter", "Space",
     "F2 \"first\" Enter" + kIconQuit, kIconQuit, kDiskFullIcon, {"FIRST.ICN"}, {{"FIRST.ICN", "FIRST.ICN"}}},
    {"IconSaveAsOverAnotherSheet", Tool::Icon, "", Files({{"OLD.ICN", Bytes(EncodeIconFile(Marked(1)))}}),
     "Ctrl+Right Space Alt+V \"old\" Enter Enter", "Space", " Alt+V \"old\" Enter Enter" + kIconQuit, kIconQuit,
     kDiskFullIcon, {"OLD.ICN"}, {{"OLD.ICN", "OLD.ICN"}}},
    {"IconPaletteSave", Tool::Icon, "",
     Files({{"SKY.PAL", Bytes(EncodePaletteFile(StandardPalette()))}}),
     "F7 Enter Right Right Enter Alt+S \"sky\" Enter", "Space", "Alt+S \"sky\" Enter Esc" + kIconQuit,
     "Esc" + kIconQuit, kDiskFullIcon, {"SKY.PAL"}, {{"SKY.PAL", "SKY.PAL"}}},
};

// A game for the map editor: GAME.CFG with the hero sheet and one tile
// sheet, both present, and what else the case needs.
std::function<void(Dos&)> MapGame(std::vector<std::pair<std::string, std::string>> more = {}) {
  return [more](Dos& dos) {
    ASSERT_EQ(CreateConfigFile(dos, "GAME"), 0);
    GameConfig c;
    c.hero_icon = "HERO";
    c.lists[kIconSheetList] = {"TILES1"};
    ASSERT_EQ(SaveConfig(dos, "GAME", c), 0);
    ASSERT_EQ(WriteIconFile(dos, "HERO.ICN", Marked(3)), 0);
    ASSERT_EQ(WriteIconFile(dos, "TILES1.ICN", Marked(4)), 0);
    Files(more)(dos);
  };
}

const std::string kDiskFullMap("디스크가 꽉 찼어요"_j);
const std::string kMapStart = "Space ";  // the start-up's "Press any key"
const std::string kMapLeave = " Esc Enter";
const std::string kMapLeaveSaving = " Esc Enter Enter";  // leave, yes to saving
std::string MapSaveAs(const std::string& name) { return " Alt+V \"" + name + "\" Enter "; }
const std::string kOldText = "' an old script\r\n:a\r\n##MSG 1\r\n";

const SaveCase kMapCases[] = {
    {"MapF2OnNamedMap", Tool::Map, "GAME", MapGame(),
     kMapStart + "Right Space" + MapSaveAs("t") + "Right Space F2", "Space", kMapLeaveSaving, kMapLeave,
     kDiskFullMap, {"T.MAP", "T.POS"}, {{"T.MAP", "T.MAP"}, {"T.POS", "T.POS"}}},
    {"MapSaveAsOverAnotherMap", Tool::Map, "GAME", MapGame({{"OLD.MAP", std::string(3800, 'x')}, {"OLD.POS", ""}}),
     kMapStart + "Right Space Alt+V \"old\" Enter Enter", "Space",
     "Alt+V \"old\" Enter Enter" + kMapLeave, kMapLeave, kDiskFullMap, {"OLD.MAP", "OLD.POS"},
     {{"OLD.MAP", "OLD.MAP"}, {"OLD.POS", "OLD.POS"}}},
    {"MapMiniEditorText", Tool::Map, "GAME", MapGame({{"S.TXT", kOldText}}),
     kMapStart + MapSaveAs("s") + "F4 Down Ins F2", "Space", kMapLeaveSaving, kMapLeave, kDiskFullMap,
     {"S.TXT"}, {{"S.TXT", "S.TXT"}}},
    {"MapAutomaticAttributes", Tool::Map, "GAME", MapGame({{"TILES1.ATT", std::string(420, 'o')}}),
     kMapStart + "Alt+A \"warp\" Enter", "Space", "Alt+A \"warp\" Enter" + kMapLeave, kMapLeave, kDiskFullMap,
     {"TILES1.ATT"}, {{"TILES1.ATT", "TILES1.ATT"}}},
    {"MapPictureExport", Tool::Map, "GAME", MapGame({{"NONAME.ASC", "old picture\r\n"}}),
     kMapStart + "Right Space Alt+P", "Space", "Alt+P" + kMapLeaveSaving.substr(0, 10) + " Tab Enter",
     "Esc Enter Tab Enter", kDiskFullMap, {"NONAME.ASC"}, {{"NONAME.ASC", "NONAME.ASC"}}},
    {"MapLabelListExport", Tool::Map, "GAME", MapGame({{"T.INF", "old list\r\n"}}),
     kMapStart + "Enter \"abc\" Enter" + MapSaveAs("t") + "Alt+T", "Space", "Alt+T" + kMapLeave, kMapLeave,
     kDiskFullMap, {"T.INF"}, {{"T.INF", "T.INF"}}},
};

INSTANTIATE_TEST_SUITE_P(MapEditor, SaveFaultTest, ::testing::ValuesIn(kMapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The converter's main menu starts on item 1; Enter opens the item.
std::string Item(int n) {
  std::string keys;
  for (int k = 1; k < n; ++k) keys += "Down ";
  return keys + "Enter ";
}
const std::string kConvQuit = " Esc Enter";
// The converter names the file that could not be written.
std::string DiskFull(const std::string& file) { return file + std::string(": 디스크가 가득 찼어요."_j); }

std::string ConfigBytes(const std::string& title) {
  std::vector<uint8_t> bytes = NewConfigBytes({});
  GameConfig c;
  c.title = title;
  c.lists[kStageMapList] = {"STAGE1"};
  WriteConfigFields(bytes, c);
  return Bytes(bytes);
}
std::string CrLf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}
const std::string kQuizText = CrLf({":q1", "a", std::string(":문서끝"_j)});

const SaveCase kConverterCases[] = {
    {"ConvConfigEditor", Tool::Conv, "", Files({{"GAME1.CFG", ConfigBytes("old")}}),
     Item(1) + "Enter Enter \"new\" Enter Esc Enter", "Space", "Esc Enter Esc" + kConvQuit, "Esc" + kConvQuit,
     DiskFull("GAME1.CFG"), {"GAME1.CFG"}, {{"GAME1.CFG", "GAME1.CFG"}}},
    // After a file error the converter is back in its main menu, on the same item.
    {"ConvMessages", Tool::Conv, "",
     Files({{"M.TXT", CrLf({"hello", "world"})}, {"M.MSG", "old messages"}}), Item(4) + "Enter Enter", "Space",
     "Enter Enter Enter Esc" + kConvQuit, "Esc" + kConvQuit, DiskFull("M.MSG"), {"M.MSG"}, {{"M.MSG", "M.MSG"}}},
    {"ConvQuiz", Tool::Conv, "", Files({{"Q.TXT", kQuizText}, {"Q.DAT", "old quiz"}}), Item(5) + "Enter Enter",
     "Space", "Enter Enter Enter Esc" + kConvQuit, "Esc" + kConvQuit, DiskFull("Q.DAT"), {"Q.DAT"},
     {{"Q.DAT", "Q.DAT"}}},
    {"ConvStage", Tool::Conv, "",
     Files({{"STAGE1.POS", CrLf({" 1 , 1 ", "a"})}, {"STAGE1.MAP", std::string(3800, ' ')},
            {"STAGE1.TXT", CrLf({":a", "hello"})}, {"STAGE1.INX", "old index"}, {"STAGE1.VEX", "old script"}}),
     Item(3) + "Enter Enter", "Space", "Enter Enter Enter Esc" + kConvQuit, "Esc" + kConvQuit, DiskFull("STAGE1.INX"),
     {"STAGE1.INX", "STAGE1.VEX"}, {{"STAGE1.INX", "STAGE1.INX"}, {"STAGE1.VEX", "STAGE1.VEX"}}},
    // A copy that fails stops the build; building again completes it.
    {"ConvGameDisk", Tool::Conv, "",
     Files({{"GAME1.CFG", ConfigBytes("disk")}, {"STAGE1.MAP", std::string(3800, ' ')}, {"STAGE1.INX", "i"},
            {"STAGE1.VEX", "v"}, {"VEX-PLAY.EXE", "player"}}),
     Item(6) + "Enter", "Space", "Enter Enter Esc" + kConvQuit, "Esc" + kConvQuit, DiskFull("GAME1\\GAME1.BAT"), {},
     {{"GAME1\\GAME1.BAT", "GAME1\\GAME1.BAT"}, {"GAME1\\STAGE1.MAP", "GAME1\\STAGE1.MAP"},
      {"GAME1\\VEX-PLAY.EXE", "GAME1\\VEX-PLAY.EXE"}}},
};

INSTANTIATE_TEST_SUITE_P(Converter, SaveFaultTest, ::testing::ValuesIn(kConverterCases),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(IconEditor, SaveFaultTest, ::testing::ValuesIn(kIconCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving the icon editor with "yes" to saving, when the save fails, keeps
// the editor running with the sheet still marked modified.
TEST(SaveFaultQuit, IconQuitWithAFailedSaveStaysInTheEditor) {
  const fs::path dir = fs::path(VEX_BINARY_DIR) / "reliability_save" / "IconQuit";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string before = "Ctrl+Right Ctrl+Right Space Esc Enter Enter";
  RunResult run = RunTool(Tool::Icon, dir, before + " Space F2 \"kept\" Enter" + kIconQuit, "",
                          [&](FaultHost& host) {
                            host.arm_after = KeyCount(before);
                            host.fault.fail_write_at = 1;
                            host.look_at = host.arm_after + 1;
                          });
  EXPECT_TRUE(run.fault_fired);
  EXPECT_TRUE(ScreenShows(run.seen, kDiskFullIcon));
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.script_done);
  EXPECT_FALSE(GameFile(dir, "NONAME.ICN").has_value());
  auto kept = GameFile(dir, "KEPT.ICN");
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(DecodeIconFile({kept->begin(), kept->end()}).sheet.At(0, 0), 2);
}

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

}  // namespace
}  // namespace vex::reliability
