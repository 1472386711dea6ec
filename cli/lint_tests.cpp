// vex lint on small broken games: the demo with one fault each. The demo
// itself lints clean, and each case finds its code and nothing else.

#include <nlohmann/json.hpp>
#include <set>

#include "cli/cli_test_support.h"
#include "hangul/text/johab.h"

namespace vex::cli::testing {
namespace {

using Lint = DemoFolder;

struct Case {
  const char* name;
  void (*break_game)(const fs::path& dir);
  std::string code;
  std::string file;
  nlohmann::json line, cell;
  int exit;
  const char* severity = nullptr;  // unless said: an error when it fails the lint, else a warning
};

void PutStart(const fs::path& map, int column) {
  std::string bytes = Read(map);
  bytes[64] = char(column);
  bytes[65] = 0;
  Write(map, bytes);
}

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
     [](const fs::path& d) { Append(d / "STAGE2.POS", std::string(" 3, 3\r\n##워프 4,4\r\n"_j)); },
     "warp-unpaired", "STAGE2.MAP", nullptr, {3, 3}, 1},
    {"warp off the grid",
     [](const fs::path& d) {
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
    SetUp();
    c.break_game(dir_);
    if (c.code != "stale-output") SettleTimes();
    RunResult r = Vex("--json lint");
    EXPECT_EQ(r.exit, c.exit) << c.name << "\n" << r.out;
    nlohmann::json j = nlohmann::json::parse(r.out);
    std::set<std::string> codes;
    for (const auto& f : j) codes.insert(f["code"].get<std::string>());
    EXPECT_EQ(codes, std::set<std::string>{c.code}) << c.name << "\n" << r.out;
    ASSERT_FALSE(j.empty()) << c.name;
    EXPECT_EQ(j[0]["file"], c.file) << c.name;
    EXPECT_EQ(j[0]["line"], c.line) << c.name;
    EXPECT_EQ(j[0]["cell"], c.cell) << c.name;
    EXPECT_EQ(j[0]["severity"], c.severity ? c.severity : c.exit ? "error" : "warning") << c.name;
  }
}

TEST_F(Lint, TextFormNamesTheCellAndTheCode) {
  Append(dir_ / "STAGE1.POS", " 2, 3\r\nNOWHERE\r\n");
  SettleTimes();
  EXPECT_EQ(Vex("lint").out,
            "STAGE1.MAP:2:3: error: the cell names the section NOWHERE, which STAGE1.TXT lacks [missing-section]\n");
}

TEST_F(Lint, WalkTableFindingsSayWhereAndWhatFollows) {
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
  EXPECT_EQ(j[0]["message"], "명령어 형식이 잘못 되었네요.: ##교환 0");
}

TEST_F(Lint, WritesNothing) {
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
