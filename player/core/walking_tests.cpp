// The hero's steps: what stops him, and every attribute word a cell can
// hold, as a table of one step from the start.

#include <gtest/gtest.h>

#include "hangul/text/johab.h"
#include "player/core/rules.h"
#include "player/core/tiny_game_test_support.h"

namespace vex::player {
namespace {

std::string J(std::string_view s) { return std::string(s); }

// The table below fills the members by position, so their order here is part of every row; coins
// may be left off and is then 0.
struct StepCase {
  const char* what;
  std::vector<CellText> cells;
  int tile_right = 1;  // the tile of (6, 5); tile 8 stops the hero
  KeyEvent key = kRightKey;
  int column, row;     // where the hero is after the step
  int coins = 0;
};

// Each row changes what lies to the right of the start at (5, 5). In "move chains" the words at
// (6, 5) and (7, 5) each carry the hero on, so he ends at (8, 5). In the warp row the target cell
// holds a warp back to (6, 5), and he must still be at (20, 30): arriving by warp does not set off
// the next one.
const StepCase kSteps[] = {
    {"open ground", {}, 1, kRightKey, 6, 5},
    {"a solid tile stops", {}, 8, kRightKey, 5, 5},
    {"an empty cell does not stop", {}, 0, kRightKey, 6, 5},
    {"other ways", {}, 1, kUpKey, 5, 4},
    {"illusion stops on open ground", {{6, 5, J("##허상"_j)}}, 1, kRightKey, 5, 5},
    {"pass goes through a solid tile", {{6, 5, J("##통과"_j)}}, 8, kRightKey, 6, 5},
    {"a coin is taken", {{6, 5, J("##동전"_j)}}, 8, kRightKey, 6, 5, 1},
    {"a warp moves", {{6, 5, J("##워프 20,30"_j)}, {20, 30, J("##워프 6,5"_j)}}, 1, kRightKey, 20, 30},
    {"an unpaired warp does nothing", {{6, 5, J("##워프"_j)}}, 1, kRightKey, 6, 5},
    {"a warp outside the map does nothing", {{6, 5, J("##워프 40,2"_j)}}, 1, kRightKey, 6, 5},
    {"move carries one more", {{6, 5, J("##이동"_j)}}, 8, kRightKey, 7, 5},
    {"move onto a coin takes it", {{6, 5, J("##이동"_j)}, {7, 5, J("##동전"_j)}}, 1, kRightKey, 7, 5, 1},
    {"move chains", {{6, 5, J("##이동"_j)}, {7, 5, J("##이동"_j)}}, 1, kRightKey, 8, 5},
    {"move stops at a wall", {{6, 5, J("##이동"_j)}, {7, 5, J("##허상"_j)}}, 1, kRightKey, 6, 5},
    {"delete opens the way", {{6, 5, J("##삭제"_j)}}, 8, kRightKey, 6, 5},
    {"another ## word walks by its tile", {{6, 5, "##foo"}}, 8, kRightKey, 5, 5},
    {"a section on a solid tile keeps the hero", {{6, 5, "sign"}}, 8, kRightKey, 5, 5},
    {"a section on open ground takes him in", {{6, 5, "sign"}}, 1, kRightKey, 6, 5},
};

TEST(PlayerWalking, OneStepFromTheStart) {
  for (const StepCase& c : kSteps) {
    SCOPED_TRACE(c.what);
    TinyGame g;
    // Cell texts give the column first, {6, 5}, but SetTile takes the row first, so SetTile(5, 6)
    // means the same cell.
    g.AddStage("S1", {":sign", "read me"}, c.cells, 5, 5,
               [&](MapDocument& d) { d.SetTile(5, 6, c.tile_right); });
    auto p = g.Start({.stage = 1});
    p->Key(c.key);
    // A row that runs the section "sign" opens the message window; its pages must be turned before
    // the screen can be the map again.
    TurnPages(*p);
    EXPECT_EQ(p->State().column, c.column);
    EXPECT_EQ(p->State().row, c.row);
    EXPECT_EQ(p->State().vars.coins, c.coins);
    EXPECT_EQ(p->View().screen, PlayScreen::kMap);
  }
}

// The hero goes to 6 and takes the coin, to 7 through the deleted cell, back to 6 and again to 7.
// The second visit to 6 must not pay again.
TEST(PlayerWalking, TakenCoinsAndDeletedCellsBecomeGround) {
  TinyGame g;
  g.AddStage("S1", {}, {{6, 5, J("##동전"_j)}, {7, 5, J("##삭제"_j)}}, 5, 5, [](MapDocument& d) {
    d.SetTile(5, 6, 3);
    d.SetTile(5, 7, 8);
  });
  auto p = g.Start({.stage = 1});
  p->Key(kRightKey);
  p->Key(kRightKey);
  p->Key(kLeftKey);
  p->Key(kRightKey);  // the coin is gone: nothing more
  EXPECT_EQ(p->State().vars.coins, 1);
  const PlayView& v = p->View();
  // Tiles lie row by row, 36 to a row: (6, 5) is (5 - 1) * 36 + (6 - 1) = 149. It was tile 3 and
  // its neighbour tile 8; both must now be tile 1.
  EXPECT_EQ((*v.tiles)[4 * 36 + 5], 1);
  EXPECT_EQ((*v.tiles)[4 * 36 + 6], 1);
  EXPECT_EQ(p->State().column, 7);
}

// From the corner (1, 1) both keys point off the map: the facing changes, but the place and the
// step count do not.
TEST(PlayerWalking, TheMapEdgeOnlyTurns) {
  TinyGame g;
  g.AddStage("S1", {}, {}, 1, 1);
  auto p = g.Start({.stage = 1});
  p->Key(kUpKey);
  EXPECT_EQ(p->State().facing, Facing::kUp);
  p->Key(kLeftKey);
  EXPECT_EQ(p->State().column, 1);
  EXPECT_EQ(p->State().row, 1);
  EXPECT_EQ(p->State().facing, Facing::kLeft);
  EXPECT_EQ(p->State().steps, 0);
}

TEST(PlayerWalking, SectionsRunByStepSpaceAndAutomaticCell) {
  TinyGame g;
  // The sign stands on solid tile 8, so the hero runs it by bumping into it and stays at (5, 5),
  // still facing it for the space key. The trap lies on open ground below him and adds 10 to the 2
  // coins he has by then.
  g.AddStage("S1", {":sign", J("##동전 +1"_j), ":trap", J("##동전 +10"_j)},
             {{6, 5, "sign"}, {5, 6, J("##자동 trap"_j)}}, 5, 5, [](MapDocument& d) { d.SetTile(5, 6, 8); });
  auto p = g.Start({.stage = 1});
  p->Key(kRightKey);  // walks into the sign: it runs, the hero stays
  EXPECT_EQ(p->State().vars.coins, 1);
  p->Key(kSpaceKey);  // facing it: runs again
  EXPECT_EQ(p->State().vars.coins, 2);
  p->Key(kDownKey);   // the automatic cell runs "trap"
  EXPECT_EQ(p->State().vars.coins, 12);
  EXPECT_EQ(p->State().row, 6);
  // The sign ran twice but is listed once, and each name carries its stage in front.
  EXPECT_EQ(p->State().sections_run, (std::vector<std::string>{"S1:sign", "S1:trap"}));
}

TEST(PlayerWalking, WalkThroughIgnoresSolidTiles) {
  TinyGame g;
  g.AddStage("S1", {}, {{7, 5, J("##허상"_j)}}, 5, 5, [](MapDocument& d) { d.SetTile(5, 6, 8); });
  // With walking through on he crosses the solid tile at 6 and even enters the illusion at 7. He
  // has to stand beyond the solid tile before the switch goes off, so that the step back can test
  // it.
  auto p = g.Start({.stage = 1, .walk_through = true});
  p->Key(kRightKey);
  p->Key(kRightKey);
  EXPECT_EQ(p->State().column, 7);
  p->SetWalkThrough(false);
  p->Key(kLeftKey);  // onto the solid tile 8: stopped now
  EXPECT_EQ(p->State().column, 7);
}

TEST(PlayerWalking, TheMapWindowFollowsTheHeroInsideTheMap) {
  // The expected corners fit hero column - 12 and hero row - 10, held to 1..12 and 1..30. Column
  // 18 gives 6 and row 25 gives 15; at (36, 50) the results 24 and 40 are held to 12 and 30.
  struct Case {
    int column, row, top_column, top_row;
  } cases[] = {{1, 1, 1, 1}, {18, 25, 6, 15}, {36, 50, 12, 30}, {13, 11, 1, 1}, {14, 12, 2, 2}};
  for (const Case& c : cases) {
    TinyGame g;
    g.AddStage("S1", {}, {}, c.column, c.row);
    auto p = g.Start({.stage = 1});
    EXPECT_EQ(p->View().top_column, c.top_column) << c.column;
    EXPECT_EQ(p->View().top_row, c.top_row) << c.row;
    EXPECT_EQ(p->View().hero_column, c.column);
  }
}

TEST(PlayerRules, CellWordsAndLineKinds) {
  EXPECT_EQ(CellWordOf(""), CellWord::kNone);
  EXPECT_EQ(CellWordOf("   "), CellWord::kNone);
  EXPECT_EQ(CellWordOf(J("촌장"_j)), CellWord::kSection);
  EXPECT_EQ(CellWordOf(J("##워프 3,4"_j)), CellWord::kWarp);
  EXPECT_EQ(CellWordOf(J("##마침"_j)), CellWord::kOther);
  const WarpTarget t = WarpTargetOf(J("##워프 33,2"_j));
  EXPECT_TRUE(t.valid);
  EXPECT_EQ(t.column, 33);
  EXPECT_EQ(t.row, 2);
  // Columns count from 1, so 0 is no target.
  EXPECT_FALSE(WarpTargetOf(J("##워프 0,2"_j)).valid);
  EXPECT_EQ(AutoSectionOf(J("##자동  함정 "_j)), J("함정"_j));
  EXPECT_EQ(LineKindOf("-name-"), LineKind::kSpeaker);
  // Two dashes with no name between them are text, not a speaker.
  EXPECT_EQ(LineKindOf("--"), LineKind::kText);
  EXPECT_EQ(LineKindOf("[t]"), LineKind::kTitle);
  EXPECT_EQ(LineKindOf("#:x."), LineKind::kMarker);
  EXPECT_EQ(LineKindOf(":x."), LineKind::kLabel);
  EXPECT_EQ(CommandOf(J("##수-7 =1"_j)), Command::kNumber);
  EXPECT_EQ(NumberVariableOf(J("##수-7 =1"_j)), 7);
  // The variable must be a digit; with another character the line is no command at all.
  EXPECT_EQ(CommandOf(J("##수-X =1"_j)), Command::kNotCommand);
  EXPECT_EQ(CommandOf(J("##허상"_j)), Command::kNotCommand);
}

}  // namespace
}  // namespace vex::player
