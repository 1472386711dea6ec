// The programs over game folders holding what a shared or unpacked folder
// may hold: FIFOs and huge sparse files where maps are read, a folder where
// an output goes, links to outside and a linked game directory, an empty
// NAME.POS, a full disk during the game-disk build and a run cut off between
// the renames of a stage conversion.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "converter/core/config_file.h"
#include "converter/core/stage_compiler.h"
#include "hangul/text/johab.h"
#include "icon_editor/core/icon_file.h"
#include "map_editor/core/map_file.h"
#include "tests/reliability_support.h"

namespace vex::reliability {
namespace {

std::string Bytes(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }
std::string CrLf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}
std::string Item(int n) {
  std::string keys;
  for (int k = 1; k < n; ++k) keys += "Down ";
  return keys + "Enter ";
}
const std::string kConvQuit = " Esc Enter";

class FileSafetyRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(VEX_BINARY_DIR) / "file_safety" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_.parent_path() / (dir_.filename().string() + "_outside"));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    outside_ = dir_.parent_path() / (dir_.filename().string() + "_outside");
    fs::create_directories(outside_);
  }
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::optional<std::string> File(const std::string& name) const { return GameFile(dir_, name); }
  // A sparse file of 40 GB starting with `head`; false where the file system refuses.
  bool Sparse(const std::string& name, const std::string& head) const {
    Put(name, head);
    return ::truncate((dir_ / name).c_str(), off_t(40) << 30) == 0;
  }
  void Fifo(const std::string& name) const { ASSERT_EQ(::mkfifo((dir_ / name).c_str(), 0666), 0); }
  void MapGame() const {
    std::vector<uint8_t> cfg = NewConfigBytes({});
    WriteCredits(cfg);
    GameConfig c;
    c.hero_icon = "HERO";
    c.lists[kIconSheetList] = {"TILES1"};
    WriteConfigFields(cfg, c);
    Put("GAME.CFG", Bytes(cfg));
    Put("HERO.ICN", Bytes(EncodeIconFile(IconSheet{})));
    Put("TILES1.ICN", Bytes(EncodeIconFile(IconSheet{})));
  }
  void DiskGame() const {
    std::vector<uint8_t> cfg = NewConfigBytes({});
    GameConfig c;
    c.start_message = "START";
    c.lists[kStageMapList] = {"STAGE1"};
    WriteConfigFields(cfg, c);
    Put("GAME1.CFG", Bytes(cfg));
    for (const char* f : {"STAGE1.MAP", "STAGE1.INX", "STAGE1.VEX", "VEX-PLAY.EXE"}) Put(f, std::string("new ") + f);
  }

  fs::path dir_, outside_;
};

std::string StoredMap(int first_tile) {
  MapDocument doc;
  doc.Reset();
  std::vector<uint8_t> bytes = EncodeMap(doc);
  PutI16(bytes.data() + kMapTileOffset + 8, first_tile);  // row 1, column 5
  return Bytes(bytes);
}

// What the data compiler makes of these inputs.
std::pair<std::string, std::string> StageOutputs(const std::string& pos_lines, const std::vector<std::string>& txt) {
  std::vector<std::string> pos;
  std::string line;
  for (char ch : pos_lines) {
    if (ch == '\n') pos.push_back(line), line.clear();
    else if (ch != '\r') line += ch;
  }
  StageRun run = CompileStageLines(DecodePos(pos), txt, [](std::string_view) { return false; }, {});
  return {Bytes(EncodeInx(run.index)), Bytes(EncodeVex(run.script))};
}

const std::string kStageRun = Item(3) + "Enter Enter";  // stage list, first stage, fast

TEST_F(FileSafetyRun, EmptyPosIsAStageWithoutCellTexts) {
  Put("S.POS", "");
  Put("S.MAP", StoredMap(5));
  Put("S.TXT", CrLf({":a", "hello"}));
  RunResult conv = RunTool(Tool::Conv, dir_, kStageRun + " Esc" + kConvQuit, "");
  EXPECT_EQ(conv.exit_code, 0);
  EXPECT_TRUE(conv.script_done);
  auto [inx, vex] = StageOutputs("", {":a", "hello"});
  EXPECT_EQ(File("S.INX"), inx);
  EXPECT_EQ(File("S.VEX"), vex);
  EXPECT_EQ(File("S.POS"), "");  // never deleted

  // vex-map opens it like any map and saves it back the same.
  MapGame();
  RunResult map = RunTool(Tool::Map, dir_, "Space F3 Enter Alt+V \"again\" Enter Esc Enter", "GAME");
  EXPECT_EQ(map.exit_code, 0);
  EXPECT_TRUE(map.script_done);
  EXPECT_TRUE(File("AGAIN.MAP") == StoredMap(5));
  EXPECT_EQ(File("AGAIN.POS"), "");
}

TEST_F(FileSafetyRun, ZeroLengthUserFilesSurviveEveryStart) {
  MapGame();
  Put("DEMO.CFG", "");
  Put("NAME.TXT", "");
  Put("EMPTY.ICN", "");
  for (Tool tool : {Tool::Icon, Tool::Map, Tool::Conv}) {
    std::string keys = tool == Tool::Conv ? "Esc Enter" : tool == Tool::Map ? "Space Esc Enter" : "Space Esc Enter";
    RunTool(tool, dir_, keys, tool == Tool::Map ? "GAME" : "");
    for (const char* f : {"DEMO.CFG", "NAME.TXT", "EMPTY.ICN"}) EXPECT_EQ(File(f), "") << f;
  }
}

TEST_F(FileSafetyRun, FolderWhereTheScriptFileGoesFailsTheConversion) {
  Put("STAGE1.POS", CrLf({" 1 , 1 ", "a"}));
  Put("STAGE1.MAP", StoredMap(0));
  Put("STAGE1.TXT", CrLf({":a", "hello"}));
  Put("STAGE1.INX", "old index");
  fs::create_directory(dir_ / "STAGE1.VEX");
  RunResult run = RunTool(Tool::Conv, dir_, kStageRun + " Space" + kConvQuit, "",
                          [&](FaultHost& host) { host.look_at = KeyCount(kStageRun) + 1; });
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.script_done);
  ASSERT_FALSE(run.seen.empty());
  EXPECT_TRUE(ScreenShows(run.seen, "STAGE1.VEX: 파일이 아니라 폴더예요."_j));
  EXPECT_FALSE(ScreenShows(run.seen, "데이터 파일의 변환을 마쳤어요."_j));
  EXPECT_EQ(File("STAGE1.INX"), "old index");  // not an index without its script
}

TEST_F(FileSafetyRun, FifoAndHugeInputsNeitherHangNorEndTheConverter) {
  Fifo("A.POS");
  Put("A.MAP", StoredMap(0));
  Put("A.TXT", CrLf({":a"}));
  // A stage whose map is 40 GB: only its title is read.
  Put("B.POS", CrLf({" 1 , 1 ", "a"}));
  Put("B.TXT", CrLf({":a", "hello"}));
  if (!Sparse("B.MAP", StoredMap(0))) GTEST_SKIP() << "no sparse files here";
  RunResult run = RunTool(Tool::Conv, dir_, Item(3) + "Enter Down Enter Enter Esc" + kConvQuit, "",
                          [&](FaultHost& host) { host.look_at = KeyCount(Item(3) + "Enter") + 1; });
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.script_done);
  EXPECT_TRUE(ScreenShows(run.seen, "A" + std::string(".POS 파일이 없습니다."_j)));
  auto [inx, vex] = StageOutputs(CrLf({" 1 , 1 ", "a"}), {":a", "hello"});
  EXPECT_EQ(File("B.INX"), inx);
  EXPECT_EQ(File("B.VEX"), vex);
}

TEST_F(FileSafetyRun, MapEditorKeepsItsMapOverFifoAndHugeMaps) {
  MapGame();
  // F3's list: A (FIFO cell texts), then A2 and B (40 GB). The edited map is kept
  // through both loads' troubles and saved whole at the end.
  Put("A.MAP", StoredMap(7));
  Fifo("A.POS");
  Fifo("C.MAP");  // never listed: not a file
  if (!Sparse("B.MAP", StoredMap(9))) GTEST_SKIP() << "no sparse files here";
  RunResult run = RunTool(Tool::Map, dir_,
                          "Space F3 Enter Alt+V \"a2\" Enter F3 Down Down Enter Alt+V \"b2\" Enter Esc Enter", "GAME");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.script_done);
  EXPECT_TRUE(File("A2.MAP") == StoredMap(7));
  EXPECT_EQ(File("A2.POS"), "");
  EXPECT_TRUE(File("B2.MAP") == StoredMap(9));  // the map's own 3800 bytes
}

TEST_F(FileSafetyRun, RunCutBetweenTheRenamesIsCompletedByTheNextStart) {
  const std::string pos = CrLf({" 1 , 1 ", "a"});
  Put("STAGE1.POS", pos);
  Put("STAGE1.MAP", StoredMap(0));
  Put("STAGE1.TXT", CrLf({":a", "hello"}));
  Put("STAGE1.INX", "old index");
  Put("STAGE1.VEX", "old script");
  RunResult cut = RunTool(Tool::Conv, dir_, kStageRun + " Space" + kConvQuit, "", [&](FaultHost& host) {
    host.arm_after = KeyCount(kStageRun);
    host.fault.stop_after_renames = 1;
    host.look_at = KeyCount(kStageRun) + 1;
    host.watched = {"STAGE1.INX", "STAGE1.VEX"};
  });
  EXPECT_EQ(cut.exit_code, 0);
  auto [inx, vex] = StageOutputs(pos, {":a", "hello"});
  // The folder as a kill after the first rename leaves it.
  EXPECT_EQ(cut.seen_files["STAGE1.INX"], inx);
  EXPECT_EQ(cut.seen_files["STAGE1.VEX"], "old script");

  for (Tool next : {Tool::Map, Tool::Icon}) {  // any program's start completes it
    RunTool(next, dir_, "Esc", "NOGAME");
    EXPECT_EQ(File("STAGE1.INX"), inx);
    EXPECT_EQ(File("STAGE1.VEX"), vex);
  }
  // No journal and no temporary is left (the icon editor's run ends at its
  // quit question, so its own swap files stay, as after any crash).
  for (const auto& e : fs::directory_iterator(dir_)) {
    const std::string name = e.path().filename().string();
    EXPECT_FALSE(name.starts_with(".vex-journal.") || name.ends_with(".tmp")) << e.path();
  }
}

TEST_F(FileSafetyRun, GameDiskTakesNothingThroughLinksToOutside) {
  DiskGame();
  std::ofstream(outside_ / "secret") << "root:x:0:0";
  fs::create_symlink(outside_ / "secret", dir_ / "START.MSG");
  fs::create_symlink(dir_ / "VEX-PLAY.EXE", dir_ / "VEX-PLAY.INI");  // inside: copied
  fs::create_directory(dir_ / "GAME1");
  fs::create_symlink(outside_ / "secret", dir_ / "GAME1" / "HAN.FNT");
  RunResult run = RunTool(Tool::Conv, dir_, Item(6) + "Enter Esc" + kConvQuit, "",
                          [&](FaultHost& host) { host.look_at = KeyCount(Item(6) + "Enter") + 1; });
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.script_done);
  EXPECT_FALSE(fs::exists(dir_ / "GAME1" / "START.MSG"));
  EXPECT_TRUE(ScreenShows(run.seen, "Refused (link to outside)"));
  EXPECT_EQ(File("GAME1\\VEX-PLAY.INI"), "new VEX-PLAY.EXE");
  // The font copy replaced the link in the game disk, not what it pointed at.
  EXPECT_FALSE(fs::is_symlink(dir_ / "GAME1" / "HAN.FNT"));
  EXPECT_EQ(ReadFile(outside_ / "secret"), "root:x:0:0");
}

TEST_F(FileSafetyRun, LinkedGameDirectoryIsRefused) {
  DiskGame();
  fs::create_directory_symlink(outside_, dir_ / "GAME1");
  RunResult run = RunTool(Tool::Conv, dir_, Item(6) + "Enter Space" + kConvQuit, "",
                          [&](FaultHost& host) { host.look_at = KeyCount(Item(6) + "Enter") + 1; });
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.script_done);
  EXPECT_TRUE(ScreenShows(run.seen, "GAME1: 게임 폴더 밖을 가리키는 링크예요."_j));
  EXPECT_TRUE(fs::is_empty(outside_));
}

TEST_F(FileSafetyRun, FullDiskAtEveryWriteOfTheGameDiskKeepsEachOldFileWhole) {
  DiskGame();
  fs::create_directory(dir_ / "GAME1");
  // Each copy in the game disk, old and as a whole build writes it.
  const std::map<std::string, std::string> fresh = {
      {"GAME1.BAT", "@vex-play GAME1\r\n"},
      {"VEX-PLAY.EXE", "new VEX-PLAY.EXE"},
      {"HAN.FNT", *ReadFile(fs::path(VEX_SOURCE_DIR) / "data" / "han.fnt")},
      {"GAME1.CFG", *File("GAME1.CFG")},
      {"STAGE1.MAP", "new STAGE1.MAP"},
      {"STAGE1.VEX", "new STAGE1.VEX"}};
  bool last_write_reached = false;
  for (int n = 1; n <= 40 && !last_write_reached; ++n) {
    SCOPED_TRACE("failing write " + std::to_string(n));
    for (const auto& [f, bytes] : fresh) std::ofstream(dir_ / "GAME1" / f) << "old " << f;
    RunResult run = RunTool(Tool::Conv, dir_, Item(6) + "Enter Space" + kConvQuit, "", [&](FaultHost& host) {
      host.arm_after = KeyCount(Item(6) + "Enter");
      host.fault.fail_write_at = n;
    });
    // With no write left to fail, the keys run out in the file list (3).
    EXPECT_TRUE(run.exit_code == 0 || run.exit_code == 3) << run.exit_code;
    last_write_reached = !run.fault_fired;
    for (const auto& [f, bytes] : fresh) {
      auto got = File("GAME1\\" + f);
      EXPECT_TRUE(got == "old " + f || got == bytes) << f << " is cut or mixed";
    }
    for (const auto& e : fs::directory_iterator(dir_ / "GAME1"))
      EXPECT_FALSE(e.path().filename().string().starts_with(".")) << e.path();
  }
  EXPECT_TRUE(last_write_reached);
}


// A journal planted in the folder (a temporary through a linked folder
// outside, the removal of the config): every program's start says it in
// words on the text screen and leaves it and every file as they were.
TEST_F(FileSafetyRun, PlantedJournalIsSaidAtEveryStartAndLeft) {
  MapGame();
  Put("STAGE1.MAP", StoredMap(3));
  fs::create_directory_symlink(outside_, dir_ / ".STAGE1.MAP.31999.l");
  std::ofstream(outside_ / "v.31999.0.tmp") << "from outside";
  const std::string journal = ".vex-journal.31999.7";
  Put(journal, "VEX-SET 1\nR .STAGE1.MAP.31999.l/v.31999.0.tmp STAGE1.MAP\nD GAME.CFG\nEND\n");
  const std::string cfg = *File("GAME.CFG");
  for (Tool tool : {Tool::Map, Tool::Icon, Tool::Conv}) {
    RunResult run = RunTool(tool, dir_, "Esc", tool == Tool::Map ? "GAME" : "");
    EXPECT_NE(run.console.find(journal + ": an unfinished set of files, not carried out"), std::string::npos)
        << run.console;
    EXPECT_TRUE(File("STAGE1.MAP") == StoredMap(3));
    EXPECT_EQ(File("GAME.CFG"), cfg);
    EXPECT_TRUE(fs::exists(dir_ / journal));
    EXPECT_EQ(ReadFile(outside_ / "v.31999.0.tmp"), "from outside");
  }
}

}  // namespace
}  // namespace vex::reliability
