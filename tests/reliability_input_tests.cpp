// Hostile and broken input files, each opened end to end by the program
// that reads it: the program says clearly what is wrong (on the text
// screen at start-up, or in a message while it runs), keeps what it had,
// and goes on or ends cleanly.

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "converter/core/config_file.h"
#include "converter/core/stage_compiler.h"
#include "hangul/text/johab.h"
#include "icon_editor/core/icon_file.h"
#include "icon_editor/messages.h"
#include "map_editor/core/map_file.h"
#include "tests/reliability_support.h"

using vex::icon_editor::IconFaultMessage;

namespace vex::reliability {
namespace {

using FileList = std::vector<std::pair<std::string, std::string>>;

struct BadInput {
  const char* name;
  Tool tool;
  std::string argument;
  FileList files;         // the game directory before the run
  std::string before;     // keys up to the moment the message shows
  std::string after;      // the key that closes it, and on to the end
  std::string message;    // shown on the screen then ("" for none), or
  std::string console;    // printed on the text screen by the end
  int exit_code = 0;
  // Checks of the files afterwards: (file, expected bytes); an empty
  // expectation means the file must not exist.
  FileList expect_files = {};
  std::vector<std::string> unreadable = {};  // files the host refuses to read after the first key
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, ClearMessageAndNothingLost) {
  const BadInput& c = GetParam();
  const fs::path dir = fs::path(VEX_BINARY_DIR) / "reliability_input" / c.name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    Dos dos(dir);
    for (const auto& [name, bytes] : c.files) {
      std::ofstream(dir / name, std::ios::binary) << bytes;
    }
  }
  RunResult run = RunTool(c.tool, dir, c.before + " " + c.after, c.argument, [&](FaultHost& host) {
    host.look_at = KeyCount(c.before) + 1;
    if (!c.unreadable.empty()) {
      host.arm_after = 1;
      host.fault.unreadable = c.unreadable;
    }
  });
  EXPECT_EQ(run.exit_code, c.exit_code) << run.console;
  EXPECT_TRUE(run.script_done);
  if (!c.message.empty()) {
    ASSERT_FALSE(run.seen.empty()) << "the program never waited for the key after the message";
    EXPECT_TRUE(ScreenShows(run.seen, c.message));
  }
  if (!c.console.empty()) {
    EXPECT_NE(run.console.find(c.console), std::string::npos) << run.console;
  }
  EXPECT_TRUE(run.leftover.empty()) << run.leftover.front();
  for (const auto& [name, bytes] : c.expect_files) {
    auto got = GameFile(dir, name);
    if (bytes.empty()) {
      EXPECT_FALSE(got.has_value()) << name;
    } else {
      EXPECT_EQ(got, bytes) << name;
    }
  }
}

std::string Bytes(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }

IconSheet Marked(int seed) {
  IconSheet s;
  for (int y = 0; y < kSheetHeight; ++y)
    for (int x = 0; x < kSheetWidth; ++x) s.Set(x, y, (x + 2 * y + seed) % 16);
  return s;
}
const std::string kGoodSheet = Bytes(EncodeIconFile(Marked(1)));
std::string WithByte(std::string bytes, size_t at, char value) {
  bytes[at] = value;
  return bytes;
}
// What the icon editor saves after painting pixel (0, 0) in colour 4 on a
// new sheet: the sheet it had before the refused load.
std::string PaintedSheet() {
  IconSheet s;
  s.Set(0, 0, 4);
  return Bytes(EncodeIconFile(s));
}

std::string CutFont() {
  auto font = ReadFile(fs::path(VEX_SOURCE_DIR) / "data" / "han.fnt");
  return font ? font->substr(0, 7 + 300) : std::string();
}
// An icon sheet of another size (width and height words after the header,
// data length to match).
std::string SheetOfSize(int width, int height) {
  const int length = 4 + (width + 7) / 8 * 4 * height;
  std::string bytes(size_t(7 + length), '\x11');
  bytes[0] = char(0xFD);
  bytes[1] = bytes[2] = bytes[3] = bytes[4] = 0;
  PutI16(reinterpret_cast<uint8_t*>(bytes.data()) + 5, length);
  PutI16(reinterpret_cast<uint8_t*>(bytes.data()) + 7, width);
  PutI16(reinterpret_cast<uint8_t*>(bytes.data()) + 9, height);
  return bytes;
}

// Paint, open the browser, pick the file (after the one entry before it),
// say no to saving first; the message shows.
const std::string kIconLoad = "Ctrl+Right Ctrl+Right Ctrl+Right Ctrl+Right Space F3 Right Enter Tab Enter";
const std::string kIconKeep = "Space F2 \"kept\" Enter Esc Enter";

const BadInput kIconCases[] = {
    {"TruncatedIcn",
     Tool::Icon,
     "",
     {{"BAD.ICN", kGoodSheet.substr(0, 2000)}},
     kIconLoad,
     kIconKeep,
     std::string(IconFaultMessage(IconFault::kShort)),
     "",
     0,
     {{"KEPT.ICN", PaintedSheet()}}},
    {"IcnWithWrongSignature",
     Tool::Icon,
     "",
     {{"BAD.ICN", WithByte(kGoodSheet, 0, 0)}},
     kIconLoad,
     kIconKeep,
     std::string(IconFaultMessage(IconFault::kSignature)),
     "",
     0,
     {{"KEPT.ICN", PaintedSheet()}}},
    {"IcnWithWrongSize",
     Tool::Icon,
     "",
     {{"BAD.ICN", WithByte(kGoodSheet, 5, 0x40)}},
     kIconLoad,
     kIconKeep,
     std::string(IconFaultMessage(IconFault::kDataLength)),
     "",
     0,
     {{"KEPT.ICN", PaintedSheet()}}},
    {"IcnWithWrongWidth",
     Tool::Icon,
     "",
     {{"BAD.ICN", WithByte(kGoodSheet, 7, 0x20)}},
     kIconLoad,
     kIconKeep,
     std::string(IconFaultMessage(IconFault::kWidth)),
     "",
     0,
     {{"KEPT.ICN", PaintedSheet()}}},
    {"UnreadableSheet",
     Tool::Icon,
     "",
     {{"BAD.ICN", kGoodSheet}},
     kIconLoad,
     kIconKeep,
     std::string(IconFaultMessage(IconFault::kUnreadable)),
     "",
     0,
     {{"KEPT.ICN", PaintedSheet()}},
     {"BAD.ICN"}},
    // Typed names that would leave the game directory are refused.
    {"SaveAsNameWithSlash",
     Tool::Icon,
     "",
     {},
     "Space Alt+V \"a/b\" Enter",
     "Space Esc Enter Tab Enter",
     "a/b: " + std::string("폴더는 지정할 수 없어요"_j),
     "",
     0,
     {{"A", ""}, {"B.ICN", ""}}},
    {"SaveAsNameWithBackslashes",
     Tool::Icon,
     "",
     {},
     "Space Alt+V \"x\\\\..\\\\y\" Enter",
     "Space Esc Enter Tab Enter",
     "x\\..\\y: " + std::string("폴더는 지정할 수 없어요"_j),
     "",
     0,
     {{"X", ""}}},
    // An empty file counts as missing (and is kept), as the DOS file
    // services did; start-up says which font it could not load.
    {"ZeroByteFontInTheGameDirectory",
     Tool::Icon,
     "",
     {{"han.fnt", ""}},
     "",
     "",
     "",
     "han.fnt not found!!!",
     1},
    // The header says 11,520 bytes; the file holds 300 of them.
    {"FontShorterThanItsHeader",
     Tool::Icon,
     "",
     {{"han.fnt", CutFont()}},
     "",
     "",
     "",
     "han.fnt is shorter than its header says!!!",
     1,
     {{"han.fnt", CutFont()}}},
};

INSTANTIATE_TEST_SUITE_P(IconEditor, BadInputTest, ::testing::ValuesIn(kIconCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- map editor --------------------------------------------------------------

std::string Config(const std::vector<std::string>& sheets, const std::string& hero = "HERO") {
  std::vector<uint8_t> bytes = NewConfigBytes({});
  WriteCredits(bytes);
  GameConfig c;
  c.hero_icon = hero;
  c.lists[kIconSheetList] = sheets;
  WriteConfigFields(bytes, c);
  return Bytes(bytes);
}
std::string WithCount(std::string cfg, int list, int count) {
  PutI16(reinterpret_cast<uint8_t*>(cfg.data()) + SlotOffset(136 + list), count);
  return cfg;
}
FileList MapGame(FileList more = {}) {
  FileList files = {{"GAME.CFG", Config({"TILES1"})}, {"HERO.ICN", kGoodSheet}, {"TILES1.ICN", kGoodSheet}};
  files.insert(files.end(), more.begin(), more.end());
  return files;
}
std::string CrLf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}
// A stored map whose cells hold the given values, row by row from (1, 1).
std::string MapWithTiles(std::initializer_list<int> values) {
  MapDocument doc;
  doc.Reset();
  std::vector<uint8_t> bytes = EncodeMap(doc);
  size_t at = kMapTileOffset;
  for (int v : values) PutI16(bytes.data() + at, v), at += 2;
  return Bytes(bytes);
}
std::string Lines(int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += "line " + std::to_string(k) + "\r\n";
  return out;
}

const std::string kMapStart = "Space ";
const std::string kMapLeave = "Esc Enter";
// F3 lists the maps; Enter loads the first one.
const std::string kMapOpenFirst = kMapStart + "F3 Enter";

const BadInput kMapCases[] = {
    {"MapShorterThan3800Bytes",
     Tool::Map,
     "GAME",
     MapGame({{"SHORT.MAP", std::string(3799, ' ')}}),
     kMapOpenFirst,
     "Space Alt+V \"kept\" Enter " + kMapLeave,
     "SHORT.MAP: " + std::string("파일이 깨졌네요"_j),
     "",
     0,
     {{"SHORT.MAP", std::string(3799, ' ')}}},
    {"UnreadableMap",
     Tool::Map,
     "GAME",
     MapGame({{"LOCKED.MAP", MapWithTiles({5})}, {"LOCKED.POS", ""}}),
     kMapOpenFirst,
     "Space " + kMapLeave,
     "LOCKED.MAP: ",
     "",
     0,
     {},
     {"LOCKED.MAP"}},
    {"MapTilesOutOfRange",
     Tool::Map,
     "GAME",
     MapGame({{"ODD.MAP", MapWithTiles({0, 23, -1, 32767, 5, -32768})}}),
     kMapOpenFirst,
     "Alt+V \"again\" Enter " + kMapLeave,
     "",
     "",
     0,
     {{"AGAIN.MAP", MapWithTiles({0, 0, 0, 0, 5, 0})}}},
    {"PosWithNonNumbersAndOutsideTheGrid",
     Tool::Map,
     "GAME",
     MapGame({{"P.MAP", MapWithTiles({})},
              {"P.POS", CrLf({" x, y", "junk", " 37, 1", "east", " 1, 51", "south", " 0, 0", "zero", " 2, 1",
                              "kept", " 3"})}}),
     kMapOpenFirst,
     "Alt+V \"again\" Enter " + kMapLeave,
     "",
     "",
     0,
     {{"AGAIN.POS", CrLf({" 2, 1", "kept"})}}},
    {"ConfigOf100Bytes",
     Tool::Map,
     "GAME",
     {{"GAME.CFG", Config({"TILES1"}).substr(0, 100)}},
     "",
     "",
     "",
     "GAME.CFG Error!!!",
     1},
    // Held to 100 entries, of which only the first names a sheet: the
    // editor starts on that one.
    {"ConfigCountAbove100", Tool::Map, "GAME", MapGame({{"GAME.CFG", WithCount(Config({"TILES1"}), 1, 300)}}),
     "", kMapStart + kMapLeave, "", "", 0},
    {"ConfigCountNegative", Tool::Map, "GAME", MapGame({{"GAME.CFG", WithCount(Config({"TILES1"}), 1, -5)}}),
     "", "", "", "GAME.CFG Error!!!", 1},
    // Sheets of the wrong size are refused as the icon editor refuses them:
    // the hero sheet ends the start, a tile sheet is reported on the edit
    // screen, and F6 with a cut font keeps the font in use.
    {"HeroSheetOfWidth0", Tool::Map, "GAME", MapGame({{"HERO.ICN", SheetOfSize(0, 49)}}), "", "Space", "",
     "HERO.ICN Error!!!", 1},
    {"TileSheetOf640x8", Tool::Map, "GAME", MapGame({{"TILES1.ICN", SheetOfSize(640, 8)}}), kMapStart,
     "Space " + kMapLeave, "TILES1.ICN: " + std::string("파일이 깨졌네요"_j), "", 0},
    {"F6WithACutFont", Tool::Map, "GAME", MapGame({{"HAN3.FNT", CutFont()}}), kMapStart + "F6 \"3\" Enter",
     "Space " + kMapLeave, "han3.fnt: " + std::string("파일이 깨졌네요"_j), "", 0},
    {"SheetNameWithPathSeparators", Tool::Map, "GAME", MapGame({{"GAME.CFG", Config({"..\\TILES1"})}}), "",
     "", "", "Not Found!", 1},
    {"ScriptLineOf10000Bytes",
     Tool::Map,
     "GAME",
     MapGame({{"S.TXT", CrLf({std::string(10000, 'a'), ":end"})}}),
     kMapStart + "Alt+V \"s\" Enter F4 F2",
     kMapLeave,
     "",
     "",
     0,
     {{"S.TXT", CrLf({std::string(54, 'a'), ":end"})}}},
    // Lines past the 16384 the viewer indexes are never shown; End puts
    // line 16370 (text "line 16369") at the top.
    {"HelpFileOf20000Lines", Tool::Map, "GAME", MapGame({{"vex-map.hlp", Lines(20000)}}),
     kMapStart + "F1 End", "Esc " + kMapLeave, "line 16382", "", 0},
};

INSTANTIATE_TEST_SUITE_P(MapEditor, BadInputTest, ::testing::ValuesIn(kMapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- converter ---------------------------------------------------------------

std::string Item(int n) {
  std::string keys;
  for (int k = 1; k < n; ++k) keys += "Down ";
  return keys + "Enter ";
}
const std::string kConvQuit = " Esc Enter";

// What the data compiler writes for these inputs, as the program must too.
FileList StageOutputs(const std::string& pos, const std::string& txt) {
  // Built while the test table is made, in every test process: one folder
  // per process, or parallel runs would delete each other's files.
  const fs::path dir = fs::path(VEX_BINARY_DIR) / "reliability_input" /
                       ("stage_reference_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "S.POS", std::ios::binary) << pos;
  std::ofstream(dir / "S.TXT", std::ios::binary) << txt;
  Dos dos(dir);
  StageRun run = CompileStageLines(DecodePos(dos.ReadLines("S.POS").value), dos.ReadLines("S.TXT").value,
                                   [](std::string_view) { return false; }, {});
  fs::remove_all(dir);
  return {{"S.INX", Bytes(EncodeInx(run.index))}, {"S.VEX", Bytes(EncodeVex(run.script))}};
}
const std::string kLongPos = CrLf({" 1 , 1 ", "a"});
const std::string kLongTxt = CrLf({":a", std::string(10000, 'b'), "' done"});
const std::string kOddPos = CrLf({" x , y ", "a", " 2, ", "b"});

const BadInput kConverterCases[] = {
    // Without the signature and not of the old two-file layout either: the
    // file is left as it is, and nothing is made beside it.
    {"ConfigOf100BytesIsRefused", Tool::Conv, "", {{"GAME1.CFG", std::string(100, 'z')}}, Item(1) + "Enter",
     "Space Esc" + kConvQuit, std::string("GAME1.CFG: Config 파일이 아니에요. 그대로 두었어요."_j), "", 0,
     {{"GAME1.CFG", std::string(100, 'z')}, {"GAME1.CF~", ""}}},
    {"ConfigCountsOutOfRange", Tool::Conv, "",
     {{"GAME1.CFG", WithCount(WithCount(Config({"A"}), 0, 30000), 2, -3)}}, Item(1) + "Enter Esc",
     "Esc" + kConvQuit, "", "", 0},
    {"NewConfigNameWithSlash", Tool::Conv, "", {}, Item(2) + "\"a/b\" Enter", "Space" + kConvQuit,
     std::string("a/b: 파일명은 폴더 없이 영문 8자까지예요."_j), "", 0},
    {"UnreadableMessageText", Tool::Conv, "", {{"M.TXT", CrLf({"hello"})}, {"M.MSG", "old"}},
     Item(4) + "Enter Enter", "Space" + kConvQuit, std::string("M.TXT: 읽거나 쓸 권한이 없어요."_j), "", 0, {{"M.MSG", "old"}}, {"M.TXT"}},
    {"StageLineOf10000Bytes", Tool::Conv, "",
     {{"S.POS", kLongPos}, {"S.MAP", std::string(3800, ' ')}, {"S.TXT", kLongTxt}},
     Item(3) + "Enter Enter", "Esc" + kConvQuit, "", "", 0, StageOutputs(kLongPos, kLongTxt)},
    {"PosWithNonNumbers", Tool::Conv, "",
     {{"S.POS", kOddPos}, {"S.MAP", std::string(3800, ' ')}, {"S.TXT", CrLf({":a"})}},
     Item(3) + "Enter Enter", "Esc" + kConvQuit, "", "", 0, StageOutputs(kOddPos, CrLf({":a"}))},
};

INSTANTIATE_TEST_SUITE_P(Converter, BadInputTest, ::testing::ValuesIn(kConverterCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vex::reliability
