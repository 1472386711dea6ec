// vex lint on small broken games: the demo with one fault each. The demo
// itself lints clean, and each case finds its code and nothing else.

#include <nlohmann/json.hpp>
#include <set>

#include "cli/cli_test_support.h"
#include "converter/core/config_file.h"
#include "hangul/text/johab.h"

namespace vex::cli::testing {
namespace {

using Lint = DemoFolder;

// One fault and the first finding expected from it. The break functions are lambdas without
// captures, which is what lets them convert to plain function pointers.
struct Case {
  const char* name;
  void (*break_game)(const fs::path& dir);
  std::string code;
  std::string file;
  // Kept as JSON so that they compare directly with the output: nullptr stands for null, and {2,
  // 3} becomes the array [2,3], column first.
  nlohmann::json line, cell;
  int exit;
  const char* severity = nullptr;  // unless said: an error when it fails the lint, else a warning
};

// The start column is two bytes at offset 64, low byte first. The map is 36 columns wide, so 40 is
// off the grid.
void PutStart(const fs::path& map, int column) {
  std::string bytes = Read(map);
  bytes[64] = char(column);
  bytes[65] = 0;
  Write(map, bytes);
}

// The line numbers depend on the demo's scripts: STAGE1.TXT and STAGE2.TXT have 66 lines each, so
// the first appended line is 67. Adding a line to either script moves these numbers.
const Case kCases[] = {
    {"cell names no section",
     [](const fs::path& d) { Append(d / "STAGE1.POS", " 2, 3\r\nNOWHERE\r\n"); },
     "missing-section", "STAGE1.MAP", nullptr, {2, 3}, 1},
    {"section no cell names",
     [](const fs::path& d) { Append(d / "STAGE1.TXT", ":EXTRA\r\n##마침\r\n"_j); },
     "unused-section", "STAGE1.TXT", 67, nullptr, 0},
    {"warp never completed",
     [](const fs::path& d) { Append(d / "STAGE2.POS", std::string(" 3, 3\r\n##워프\r\n"_j)); },
     "warp-unpaired", "STAGE2.MAP", nullptr, {3, 3}, 1},
    {"warp half missing",
     [](const fs::path& d) { Append(d / "STAGE2.POS", std::string(" 3, 3\r\n##워프 5,5\r\n"_j)); },
     "warp-unpaired", "STAGE2.MAP", nullptr, {3, 3}, 1},
    {"warp off the grid",
     [](const fs::path& d) {
       // Column 37 is one past the last of the 36. The warp is a single half as well, yet only the
       // range is to be reported.
       Append(d / "STAGE2.POS", std::string(" 3, 3\r\n##워프 37,1\r\n"_j));
     },
     "warp-out-of-range", "STAGE2.MAP", nullptr, {3, 3}, 1},
    {"config's sheet missing", [](const fs::path& d) { fs::remove(d / "CASTLE.ICN"); },
     "missing-file", "CASTLE.ICN", nullptr, nullptr, 1},
    {"config's sheet broken", [](const fs::path& d) { Write(d / "HERO.ICN", std::string(100, 'x')); },
     "missing-file", "HERO.ICN", nullptr, nullptr, 1},
    {"script's quiz broken", [](const fs::path& d) { Write(d / "QUIZ.DAT", "not a quiz"); },
     "missing-file", "STAGE1.TXT", 46, nullptr, 1},
    {"map not in the config", [](const fs::path& d) { fs::copy_file(d / "STAGE1.MAP", d / "SPARE.MAP"); },
     "unregistered-file", "SPARE.MAP", nullptr, nullptr, 0},
    {"output older than its changed script",
     [](const fs::path& d) {
       // The text has to change as well as the time: a newer script that still compiles to the
       // same bytes does not count as stale.
       Append(d / "STAGE2.TXT", "끝\r\n"_j);
       fs::last_write_time(d / "STAGE2.TXT", fs::file_time_type::clock::now());
     },
     "stale-output", "STAGE2.INX", nullptr, nullptr, 0},
    {"script checker error", [](const fs::path& d) { Append(d / "STAGE2.TXT", "##없음\r\n"_j); },
     "script-4", "STAGE2.TXT", 67, nullptr, 1},
    {"start off the grid", [](const fs::path& d) { PutStart(d / "STAGE2.MAP", 40); },
     "start-position", "STAGE2.MAP", nullptr, nullptr, 1},
    {"tile set without a walk table", [](const fs::path& d) { fs::remove(d / "FIELD.WLK"); },
     "walk-table-missing", "STAGE1.MAP", nullptr, nullptr, 0, "note"},
    {"walk table a row short", [](const fs::path& d) { Write(d / "CASTLE.WLK", "...#.#.\r\n.######\r\n"); },
     "walk-table-bad", "CASTLE.WLK", 2, nullptr, 1},
    {"walk table with a stray mark",
     [](const fs::path& d) { Write(d / "FIELD.WLK", "...#.#.\r\n#.#.#.#\r\n###x##.\r\n"); },
     "walk-table-bad", "FIELD.WLK", 3, nullptr, 1},
};

TEST_F(Lint, TheDemoGameIsClean) {
  RunResult r = Vex("lint");
  EXPECT_EQ(r.exit, 0);
  EXPECT_EQ(r.out, "");
  // An empty result is still a JSON array, so a program reading the output can parse it. This run
  // also names the config, which the one above leaves lint to find.
  EXPECT_EQ(Vex("--json lint DEMO").out, "[]\n");
}

// A game copied, unpacked or checked out carries the copy's file times, in
// any order: outputs that compile again to the same bytes are not stale.
TEST_F(Lint, ACopyWhoseSourcesLookNewerIsCleanWhenItsOutputsMatch) {
  auto later = fs::file_time_type::clock::now();
  for (const char* source : {"STAGE1.TXT", "STAGE1.POS", "STAGE2.TXT", "START.TXT", "ENDING.TXT", "QUIZ.TXT"})
    fs::last_write_time(dir_ / source, later);
  RunResult r = Vex("lint");
  EXPECT_EQ(r.exit, 0);
  EXPECT_EQ(r.out, "");
}

TEST_F(Lint, EachBrokenGameFindsItsCodeAndNothingElse) {
  for (const Case& c : kCases) {
    // The fixture is set up once per test, so it is set up again here for each case; otherwise the
    // faults would pile up in one folder.
    SetUp();
    c.break_game(dir_);
    // The stale case is about the file times its lambda has just set, so they are left alone.
    if (c.code != "stale-output") SettleTimes();
    RunResult r = Vex("--json lint");
    EXPECT_EQ(r.exit, c.exit) << c.name << "\n" << r.out;
    nlohmann::json j = nlohmann::json::parse(r.out);
    // A set, because one fault may give several findings with the same code.
    std::set<std::string> codes;
    for (const auto& f : j) codes.insert(f["code"].get<std::string>());
    EXPECT_EQ(codes, std::set<std::string>{c.code}) << c.name << "\n" << r.out;
    // Guards the j[0] below. A failed ASSERT leaves the whole test, so the later cases do not run.
    ASSERT_FALSE(j.empty()) << c.name;
    EXPECT_EQ(j[0]["file"], c.file) << c.name;
    EXPECT_EQ(j[0]["line"], c.line) << c.name;
    EXPECT_EQ(j[0]["cell"], c.cell) << c.name;
    // Without a stated severity the exit status decides: 1 expects an error, 0 a warning. The
    // missing walk table exits with 0 too but is a note, so that case states it.
    EXPECT_EQ(j[0]["severity"], c.severity ? c.severity : c.exit ? "error" : "warning") << c.name;
  }
}

// Games broken under the player's rules, each from the demo.
void PutTile(const fs::path& map, int column, int row, int tile) {
  std::string bytes = Read(map);
  // Tiles start at byte 200, two bytes each, row by row, with columns and rows counted from 1.
  // Cell (3, 2) is tile 1 * 36 + 2 = 38 and lies at 200 + 76 = 276.
  const size_t at = 200 + 2 * size_t((row - 1) * 36 + column - 1);
  bytes[at] = char(tile);
  bytes[at + 1] = 0;
  Write(map, bytes);
}

// (2, 2) of stage 1 walled in by trees (tile 6).
void WallInTheCorner(const fs::path& d) {
  // Trees to the right and below are enough, as the demo already closes the other two sides; the
  // text test below expects a region of 1 cell.
  PutTile(d / "STAGE1.MAP", 3, 2, 6);
  PutTile(d / "STAGE1.MAP", 2, 3, 6);
}

void ReplaceInFile(const fs::path& file, const std::string& from, const std::string& to) {
  std::string bytes = Read(file);
  const size_t at = bytes.find(from);
  // Fails when the demo no longer holds the text, rather than testing an unbroken game. Only the
  // first occurrence is replaced. The ASSERT leaves this helper, not the test that called it.
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, from.size(), to);
  Write(file, bytes);
}

// The built .INX and .VEX are copied along with the sources so that the new stage is not reported
// as stale, and the config lists it so that its map is not reported as unregistered. What remains
// is a stage that no script leads to.
void AddThirdStage(const fs::path& d) {
  for (const char* ext : {".MAP", ".TXT", ".POS", ".INX", ".VEX"})
    fs::copy_file(d / (std::string("STAGE2") + ext), d / (std::string("STAGE3") + ext));
  const std::string cfg = Read(d / "DEMO.CFG");
  std::vector<uint8_t> bytes(cfg.begin(), cfg.end());
  GameConfig config = ReadConfigFields(bytes);
  config.lists[kStageMapList].push_back("STAGE3");
  // The fields are written back into the bytes that were read, so the file is edited, not made
  // anew.
  WriteConfigFields(bytes, config);
  Write(d / "DEMO.CFG", std::string(bytes.begin(), bytes.end()));
}

// Like Case, but one fault may rightly give more than one code, so the full set is listed apart
// from the code whose finding is checked.
struct PlayCase {
  const char* name;
  void (*break_game)(const fs::path& dir);
  std::set<std::string> codes;  // every code the run finds
  std::string code;             // the one whose first finding is checked
  std::string file;
  nlohmann::json line, cell;
  int exit;
  const char* severity;  // of the checked code
};

const PlayCase kPlayCases[] = {
    {"a section walled in",
     [](const fs::path& d) {
       // The section needs both its cell in the .POS and its text in the .TXT. With one of them
       // missing the run would find missing-section or unused-section as well.
       WallInTheCorner(d);
       Append(d / "STAGE1.POS", " 2, 2\r\nSECRET\r\n");
       Append(d / "STAGE1.TXT", ":SECRET\r\nhidden\r\n##마침\r\n"_j);
     },
     {"unreachable-section"}, "unreachable-section", "STAGE1.MAP", nullptr, {2, 2}, 0, "warning"},
    {"a coin walled in",
     [](const fs::path& d) {
       WallInTheCorner(d);
       Append(d / "STAGE1.POS", std::string(" 2, 2\r\n##동전\r\n"_j));
     },
     {"unreachable-cell"}, "unreachable-cell", "STAGE1.MAP", nullptr, {2, 2}, 0, "warning"},
    {"a warp into a tree",  // a warp of one half is also unpaired
     [](const fs::path& d) { Append(d / "STAGE1.POS", std::string(" 33, 17\r\n##워프 2,1\r\n"_j)); },
     {"warp-into-solid", "warp-unpaired"}, "warp-into-solid", "STAGE1.MAP", nullptr, {33, 17}, 1, "error"},
    {"a stage no ##가다 names", AddThirdStage,
     {"stage-never-entered"}, "stage-never-entered", "STAGE3.MAP", nullptr, nullptr, 0, "warning"},
    {"the king ends nothing",
     [](const fs::path& d) { ReplaceInFile(d / "STAGE2.TXT", std::string("##엔딩"_j), std::string("##마침"_j)); },
     {"ending-unreachable"}, "ending-unreachable", "STAGE1.MAP", nullptr, {18, 8}, 1, "error"},
    {"a trap warps into the walled corner",
     [](const fs::path& d) {
       // The warp makes the corner reachable, so it is no unreachable-cell. The hero cannot leave
       // it, and the finding lies at (2, 2), where he is stuck, not at the trap on (33, 17).
       WallInTheCorner(d);
       Append(d / "STAGE1.POS", " 33, 17\r\nTRAP\r\n");
       Append(d / "STAGE1.TXT", ":TRAP\r\n##워프 2, 2\r\n"_j);
     },
     {"dead-end"}, "dead-end", "STAGE1.MAP", nullptr, {2, 2}, 0, "warning"},
    {"##가다 to a ninth stage",
     [](const fs::path& d) {
       Append(d / "STAGE1.POS", " 33, 17\r\nFAR\r\n");
       Append(d / "STAGE1.TXT", ":FAR\r\n##가다 9\r\n"_j);
     },
     {"missing-stage"}, "missing-stage", "STAGE1.TXT", 68, nullptr, 1, "error"},
};

TEST_F(Lint, EachGameBrokenInPlayFindsItsCode) {
  for (const PlayCase& c : kPlayCases) {
    SetUp();
    c.break_game(dir_);
    SettleTimes();
    RunResult r = Vex("--json lint");
    EXPECT_EQ(r.exit, c.exit) << c.name << "\n" << r.out;
    nlohmann::json j = nlohmann::json::parse(r.out);
    std::set<std::string> codes;
    for (const auto& f : j) codes.insert(f["code"].get<std::string>());
    EXPECT_EQ(codes, c.codes) << c.name << "\n" << r.out;
    // The checked code need not come first: the warp into a tree also gives warp-unpaired, in an
    // order this test leaves open.
    auto first = std::find_if(j.begin(), j.end(), [&](const nlohmann::json& f) { return f["code"] == c.code; });
    ASSERT_NE(first, j.end()) << c.name;
    EXPECT_EQ((*first)["file"], c.file) << c.name;
    EXPECT_EQ((*first)["line"], c.line) << c.name;
    EXPECT_EQ((*first)["cell"], c.cell) << c.name;
    EXPECT_EQ((*first)["severity"], c.severity) << c.name;
  }
}

// The same trap as in the table, for the tests below that need one lasting warning.
void TrapInTheCorner(const fs::path& d) {
  WallInTheCorner(d);
  Append(d / "STAGE1.POS", " 33, 17\r\nTRAP\r\n");
  Append(d / "STAGE1.TXT", ":TRAP\r\n##워프 2, 2\r\n"_j);
}

TEST_F(Lint, PlayFindingsInTheTextForm) {
  TrapInTheCorner(dir_);
  SettleTimes();
  EXPECT_EQ(Vex("lint").out,
            "STAGE1.MAP:2:2: warning: from here no ##엔딩 can be reached (a region of 1 cell) (with every test of a "
            "number taken both ways) [dead-end]\n");
}

TEST_F(Lint, NoPlaySkipsTheExploration) {
  TrapInTheCorner(dir_);
  SettleTimes();
  RunResult r = Vex("lint --no-play");
  EXPECT_EQ(r.exit, 0);
  EXPECT_EQ(r.out, "");
  // The option belongs to lint; another subcommand must refuse it as a usage error.
  EXPECT_EQ(Vex("check STAGE1 --no-play").exit, 2);
}

TEST_F(Lint, ACommentLineSilencesAFindingAtItsCell) {
  TrapInTheCorner(dir_);
  Append(dir_ / "STAGE1.TXT", "' lint: ignore dead-end 3,3\r\n");
  SettleTimes();
  EXPECT_NE(Vex("lint").out, "");  // another cell: still said
  // A fresh demo, so that the line for cell 3,3 is gone and only the one for 2,2 can do the
  // silencing.
  SetUp();
  TrapInTheCorner(dir_);
  Append(dir_ / "STAGE1.TXT", "' lint: ignore dead-end 2,2\r\n");
  SettleTimes();
  RunResult r = Vex("lint");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.exit, 0);
  SetUp();
  // This finding concerns a whole map and has no cell, so only a line without a cell can silence
  // it.
  AddThirdStage(dir_);
  Append(dir_ / "STAGE3.TXT", "'lint: ignore stage-never-entered\r\n");  // "lint:" must stand apart
  Append(dir_ / "STAGE3.TXT", "' lint: ignore stage-never-entered\r\n");
  SettleTimes();
  EXPECT_EQ(Vex("lint").out, "");
}

TEST_F(Lint, TextFormNamesTheCellAndTheCode) {
  Append(dir_ / "STAGE1.POS", " 2, 3\r\nNOWHERE\r\n");
  SettleTimes();
  EXPECT_EQ(Vex("lint").out,
            "STAGE1.MAP:2:3: error: the cell names the section NOWHERE, which STAGE1.TXT lacks [missing-section]\n");
}

TEST_F(Lint, WalkTableFindingsSayWhereAndWhatFollows) {
  // The x is the fourth mark of the third row, hence 3:4 below. In a .WLK these are line and
  // column of the text, while a finding on a .MAP gives column and row of the cell.
  Write(dir_ / "FIELD.WLK", "...#.#.\r\n#.#.#.#\r\n###x##.\r\n");
  fs::remove(dir_ / "CASTLE.WLK");
  EXPECT_EQ(Vex("lint").out,
            "FIELD.WLK:3:4: error: a mark other than '#' (stops the hero) and '.' (walkable); the hero walks over "
            "every tile of FIELD until it is mended [walk-table-bad]\n"
            "STAGE2.MAP:1:1: note: its tile set 2 (CASTLE) has no walk table CASTLE.WLK, so the hero walks over "
            "every tile; vex-map's Alt+W makes one [walk-table-missing]\n");
}

TEST_F(Lint, ScriptFindingsKeepTheCheckersCode) {
  Append(dir_ / "STAGE2.TXT", "##교환 0\r\n"_j);
  SettleTimes();
  nlohmann::json j = nlohmann::json::parse(Vex("--json lint").out);
  ASSERT_EQ(j.size(), 1u);
  EXPECT_EQ(j[0]["code"], "script-3");
  // The message is the checker's own text, a colon and the offending script line, all as UTF-8
  // although the script holds Johab.
  EXPECT_EQ(j[0]["message"], "명령어 형식이 잘못 되었네요.: ##교환 0");
}

TEST_F(Lint, WritesNothing) {
  // The empty file provokes a script error, so lint takes its failing path, where a real
  // conversion would leave a STAGE1.ERR behind. Comparing the file names before and after shows
  // such a new file.
  Write(dir_ / "EMPTY.VOC", "");
  Append(dir_ / "STAGE1.TXT", "##음성 EMPTY\r\n"_j);
  SettleTimes();
  std::set<std::string> before;
  for (const auto& e : fs::directory_iterator(dir_)) before.insert(e.path().filename().string());
  RunResult r = Vex("lint");
  EXPECT_EQ(r.exit, 1);  // an empty file counts as missing: error 5
  std::set<std::string> after;
  for (const auto& e : fs::directory_iterator(dir_)) after.insert(e.path().filename().string());
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace vex::cli::testing
