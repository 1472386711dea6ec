// What the hero can reach, on small games made in memory: one broken game
// per finding, games whose way on depends on an item, a changed tile or a
// number, and the demo, which can be won. The player plays each of the
// rules used here (walking_tests.cpp, commands_tests.cpp).

#include <gtest/gtest.h>

#include <cstdlib>

#include "hangul/text/johab.h"
#include "player/core/reach.h"
#include "player/core/rules.h"
#include "player/core/tiny_game_test_support.h"

namespace vex::player {
namespace {

// A string_view does not convert to std::string by itself, and the script lists own their lines,
// so the _j literals pass through here.
std::string J(std::string_view s) { return std::string(s); }

// A ring of the solid tile 8 two cells out from (c, r): the nine cells
// inside can be reached only through what the ring lets through.
void Ring(MapDocument& d, int c, int r) {
  // Only cells whose larger distance is exactly 2 are set: around (20, 20) that walls off columns
  // and rows 18 to 22 and leaves 19 to 21 alone. SetTile takes the row first, unlike Ring's own
  // parameters.
  for (int dc = -2; dc <= 2; ++dc)
    for (int dr = -2; dr <= 2; ++dr)
      if (std::max(std::abs(dc), std::abs(dr)) == 2) d.SetTile(r + dr, c + dc, 8);
}

const std::vector<std::string> kWinScript = {":win", J("##엔딩"_j)};

// The stages must be added before this call, since Start and the load follow at once. No stage is
// passed on, so the analysis begins at the game's own start.
ReachResult Analyse(TinyGame& g) {
  Problems problems;
  g.Start();
  Game game = LoadGame(g.files, "TINY.CFG", problems);
  return AnalyseReach(game);
}

// The part of a finding the tables compare. Texts, warp targets and region sizes are left out, so
// a change in those does not show in a table row.
struct Found {
  ReachKind kind;
  int stage, column, row;
  friend bool operator==(const Found&, const Found&) = default;
};

std::vector<Found> Kinds(const ReachResult& r) {
  std::vector<Found> out;
  for (const ReachFinding& f : r.findings) out.push_back({f.kind, f.stage, f.column, f.row});
  return out;
}

// A plain function pointer holds make, so its lambdas cannot capture. The expected list is
// complete and ordered: an extra finding fails the row just as a lost one does.
struct BrokenGame {
  const char* what;
  void (*make)(TinyGame& g);
  std::vector<Found> found;
};

const BrokenGame kBroken[] = {
    {"a section behind walls",
     [](TinyGame& g) {
       g.AddStage("S1", {":win", J("##엔딩"_j), ":sign", "hello"}, {{6, 5, "win"}, {20, 20, "sign"}}, 5, 5,
                  [](MapDocument& d) { Ring(d, 20, 20); });
     },
     {{ReachKind::kUnreachableSection, 1, 20, 20}}},
    {"a coin behind walls",
     [](TinyGame& g) {
       // A ## word in the cell instead of a section's name makes this kUnreachableCell, not
       // kUnreachableSection.
       g.AddStage("S1", kWinScript, {{6, 5, "win"}, {20, 20, J("##동전"_j)}}, 5, 5,
                  [](MapDocument& d) { Ring(d, 20, 20); });
     },
     {{ReachKind::kUnreachableCell, 1, 20, 20}}},
    {"a warp onto a wall",
     [](TinyGame& g) {
       // The finding sits on the warp at (4, 5), not on its solid target at (20, 20).
       g.AddStage("S1", kWinScript, {{6, 5, "win"}, {4, 5, J("##워프 20,20"_j)}}, 5, 5,
                  [](MapDocument& d) { d.SetTile(20, 20, 8); });
     },
     {{ReachKind::kWarpIntoSolid, 1, 4, 5}}},
    {"a stage no way leads into",
     [](TinyGame& g) {
       g.AddStage("S1", kWinScript, {{6, 5, "win"}});
       // The walled-off stage has a win cell of its own, yet one finding at 0, 0 stands for the
       // whole stage; its cells are not reported as well.
       g.AddStage("S2", kWinScript, {{6, 5, "win"}});
     },
     {{ReachKind::kStageNeverEntered, 2, 0, 0}}},
    {"no ending anywhere",
     [](TinyGame& g) { g.AddStage("S1", {":sign", "hello"}, {{6, 5, "sign"}}); },
     {{ReachKind::kEndingUnreachable, 1, 5, 5}}},
    {"a way into a stage with no way on",
     [](TinyGame& g) {
       // S1 can win, so the ending itself is reachable. S2 is entered at (10, 10), but its region
       // is reported by its first cell, (1, 1).
       g.AddStage("S1", {":win", J("##엔딩"_j), ":go", J("##가다 2"_j)}, {{6, 5, "win"}, {4, 5, "go"}});
       g.AddStage("S2", {}, {}, 10, 10);
     },
     {{ReachKind::kDeadEnd, 2, 1, 1}}},
    {"##가다 past the config's stages",
     [](TinyGame& g) { g.AddStage("S1", {":win", J("##엔딩"_j), ":go", J("##가다 3"_j)}, {{6, 5, "win"}, {4, 5, "go"}}); },
     {{ReachKind::kMissingStage, 1, 0, 0}}},
    {"a gate without its key",
     [](TinyGame& g) {
       // No script hands out the item the gate asks for, so the deletion never runs and the ring
       // stays shut. The only win cell is inside, so the ending is lost too, reported at the start
       // cell.
       g.AddStage("S1", {":win", J("##엔딩"_j), ":gate", J("##조건 열쇠"_j), J("##삭제"_j), "#:", "locked"},
                  {{20, 20, "win"}, {20, 18, "gate"}}, 5, 5, [](MapDocument& d) { Ring(d, 20, 20); });
     },
     {{ReachKind::kUnreachableSection, 1, 20, 20}, {ReachKind::kEndingUnreachable, 1, 5, 5}}},
};

TEST(Reach, FindsWhatEachBrokenGameBreaks) {
  for (const BrokenGame& c : kBroken) {
    SCOPED_TRACE(c.what);
    TinyGame g;
    c.make(g);
    EXPECT_EQ(Kinds(Analyse(g)), c.found);
  }
}

TEST(Reach, DeadEndCountsItsRegionOnce) {
  TinyGame g;
  g.AddStage("S1", {":win", J("##엔딩"_j), ":go", J("##가다 2"_j)}, {{6, 5, "win"}, {4, 5, "go"}});
  g.AddStage("S2", {}, {}, 10, 10, [](MapDocument& d) {
    for (int r = 1; r <= kMapRows; ++r) d.SetTile(r, 18, 8);  // two halves; only the left is reached
  });
  const ReachResult r = Analyse(g);
  ASSERT_EQ(r.findings.size(), 1u);
  // The wall fills column 18 from top to bottom, which leaves columns 1 to 17 as the region
  // entered at (10, 10).
  EXPECT_EQ(r.findings[0].cells, 17 * kMapRows);
  EXPECT_TRUE(r.stages[1].standing[size_t(CellBit(10, 10))]);
  EXPECT_FALSE(r.stages[1].standing[size_t(CellBit(20, 10))]);
}

// Games that can be won only through what the scripts change.
struct Winnable {
  const char* what;
  std::vector<std::string> script;
  std::vector<CellText> cells;
  bool numbers = false;
};

// In the first eight rows the win cell lies inside the ring, reached through the ring's top middle
// cell (20, 18) or by a warp to (21, 21), an inner corner. The last two win at (6, 5), outside it,
// and test script flow instead.
const Winnable kWinnable[] = {
    {"a gate opened by its key",
     {":win", J("##엔딩"_j), ":gate", J("##조건 열쇠"_j), J("##삭제"_j), "#:", "locked", ":key", J("##물품 열쇠"_j)},
     {{20, 20, "win"}, {20, 18, "gate"}, {3, 3, "key"}}},
    {"a lever that opens the wall elsewhere",
     {":win", J("##엔딩"_j), ":lever", J("##생성 1, 20, 18"_j)},
     {{20, 20, "win"}, {3, 3, "lever"}}},
    {"a wall that changes its own tile",
     {":win", J("##엔딩"_j), ":door", J("##교환 2"_j)},
     {{20, 20, "win"}, {20, 18, "door"}}},
    {"a deleted cell opens the way",
     {":win", J("##엔딩"_j)},
     {{20, 20, "win"}, {20, 18, J("##삭제"_j)}}},
    {"a pass through the wall",
     {":win", J("##엔딩"_j)},
     {{20, 20, "win"}, {20, 18, J("##통과"_j)}}},
    {"a warp inside", {":win", J("##엔딩"_j)}, {{20, 20, "win"}, {3, 3, J("##워프 21,21"_j)}}},
    {"a move over the wall", {":win", J("##엔딩"_j)}, {{20, 20, "win"}, {20, 18, J("##이동"_j)}}},
    {"a script warp inside", {":win", J("##엔딩"_j), ":door", J("##워프 21, 21"_j)}, {{20, 20, "win"}, {3, 3, "door"}}},
    {"an answer decides",
     {":win", J("##선택 예, 아니오 (끝낼까요?)"_j), J("##조건 1"_j), J("##엔딩"_j), "#:", "no"},
     {{6, 5, "win"}}, true},
    {"an automatic section goes on",
     {":win", J("##자동 end"_j), ":end", J("##엔딩"_j)},
     {{6, 5, "win"}}},
};

TEST(Reach, WinsThroughWhatScriptsChange) {
  for (const Winnable& c : kWinnable) {
    SCOPED_TRACE(c.what);
    TinyGame g;
    g.AddStage("S1", c.script, c.cells, 5, 5, [](MapDocument& d) { Ring(d, 20, 20); });
    const ReachResult r = Analyse(g);
    EXPECT_TRUE(r.ending_reachable);
    EXPECT_EQ(Kinds(r), std::vector<Found>{});
    // Item tests must leave this flag down; only the row whose condition compares a number expects
    // it set.
    EXPECT_EQ(r.numbers_both_ways, c.numbers);
  }
}

TEST(Reach, StartsFromTheStageAsked) {
  TinyGame g;
  g.AddStage("S1", kWinScript, {{6, 5, "win"}});
  g.AddStage("S2", kWinScript, {{6, 5, "win"}});
  Problems problems;
  g.Start();
  const Game game = LoadGame(g.files, "TINY.CFG", problems);
  const ReachResult r = AnalyseReach(game, 2);
  EXPECT_EQ(r.start_stage, 2);
  EXPECT_FALSE(r.stages[0].entered);
  EXPECT_TRUE(r.stages[1].entered);
  EXPECT_EQ(AnalyseReach(game, 9).start_stage, 1);  // no such stage: the game's own start
}

TEST(Reach, ConditionOfReadsEachTest) {
  const ConditionTest item = ConditionOf(J("##조건 열쇠"_j));
  EXPECT_EQ(item.kind, ConditionTest::Kind::kItem);
  EXPECT_EQ(item.item, J("열쇠"_j));
  const ConditionTest temp = ConditionOf(J("##조건 3"_j));
  EXPECT_EQ(temp.kind, ConditionTest::Kind::kTempEquals);
  EXPECT_EQ(temp.number, 3);
  const ConditionTest least = ConditionOf(J("##조건 5, 동전"_j));
  EXPECT_EQ(least.kind, ConditionTest::Kind::kAtLeast);
  EXPECT_EQ(least.number, 5);
  EXPECT_EQ(least.variable, J("동전"_j));
}

// Reads the demo from the source tree, so the build has to define VEX_SOURCE_DIR. No finding is
// allowed, so a demo cell put out of reach fails here.
TEST(Reach, TheDemoCanBeWon) {
  Dos dos(VEX_SOURCE_DIR "/data/demo");
  FolderFiles files(dos);
  Problems problems;
  const Game game = LoadGame(files, "DEMO.CFG", problems);
  const ReachResult r = AnalyseReach(game);
  EXPECT_TRUE(r.ending_reachable);
  EXPECT_EQ(Kinds(r), std::vector<Found>{});
  for (const ReachStage& s : r.stages) EXPECT_TRUE(s.entered);
}

}  // namespace
}  // namespace vex::player
