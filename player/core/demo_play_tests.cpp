// The demo game played from the title to the ending by the rules, the way a
// player would: walking by the shortest way the rules allow, reading every
// page, answering the gatekeeper's question right.

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "hangul/text/johab.h"
#include "player/core/rules.h"
#include "player/core/tiny_game_test_support.h"

namespace vex::player {
namespace {

std::string J(std::string_view s) { return std::string(s); }

struct Cell {
  int column, row;
  auto operator<=>(const Cell&) const = default;
};

// Where one step from `from` takes the hero by the rules, nullopt when it
// would run a section (only the goal may) or goes nowhere.
std::optional<Cell> StepFrom(const Player& p, Cell from, Facing f, Cell goal) {
  const Game& game = p.Loaded();
  const PlayState& st = p.State();
  const Stage& stage = game.stages[size_t(st.stage - 1)];
  const SolidTiles& solid = game.tile_sets[size_t(stage.tile_set - 1)].solid;
  const auto& tiles = *p.View().tiles;
  auto text = [&](Cell c) -> std::string {
    if (st.changes[size_t(st.stage - 1)].text_gone[size_t((c.row - 1) * 36 + c.column - 1)]) return "";
    for (const CellEntry& e : stage.cells)
      if (e.column == c.column && e.row == c.row) return e.text;
    return "";
  };
  const int dc = f == Facing::kLeft ? -1 : f == Facing::kRight ? 1 : 0;
  const int dr = f == Facing::kUp ? -1 : f == Facing::kDown ? 1 : 0;
  Cell at = from;
  for (int depth = 0; depth < 100; ++depth) {
    const Cell next{at.column + dc, at.row + dr};
    if (next.column < 1 || next.column > 36 || next.row < 1 || next.row > 50) return depth ? std::optional(at) : std::nullopt;
    const std::string t = text(next);
    const CellWord w = CellWordOf(t);
    if (w == CellWord::kSection || w == CellWord::kAuto) return next == goal ? std::optional(next) : std::nullopt;
    if (!CanEnter(tiles[size_t((next.row - 1) * 36 + next.column - 1)], t, solid)) return depth ? std::optional(at) : std::nullopt;
    if (w == CellWord::kWarp) {
      const WarpTarget to = WarpTargetOf(t);
      return to.valid ? Cell{to.column, to.row} : next;
    }
    if (w != CellWord::kMove) return next;
    at = next;
  }
  return at;
}

// Walks the shortest way to `goal` (a section cell is walked into).
void WalkTo(Player& p, Cell goal) {
  const Cell start{p.State().column, p.State().row};
  std::map<Cell, std::pair<Cell, Facing>> came;
  std::deque<Cell> queue{start};
  came[start] = {start, Facing::kDown};
  const Facing ways[] = {Facing::kUp, Facing::kDown, Facing::kLeft, Facing::kRight};
  while (!queue.empty() && !came.count(goal)) {
    const Cell c = queue.front();
    queue.pop_front();
    if (c == goal) break;
    for (Facing f : ways) {
      std::optional<Cell> n = StepFrom(p, c, f, goal);
      if (!n || came.count(*n)) continue;
      came[*n] = {c, f};
      queue.push_back(*n);
    }
  }
  ASSERT_TRUE(came.count(goal)) << "no way to " << goal.column << "," << goal.row;
  std::vector<Facing> path;
  for (Cell c = goal; !(c == start); c = came[c].first) path.push_back(came[c].second);
  const std::map<Facing, KeyEvent> keys = {
      {Facing::kUp, kUpKey}, {Facing::kDown, kDownKey}, {Facing::kLeft, kLeftKey}, {Facing::kRight, kRightKey}};
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    ASSERT_EQ(p.View().screen, PlayScreen::kMap);
    p.Key(keys.at(*it));
  }
}

void Visit(Player& p, Cell c) {
  WalkTo(p, c);
  TurnPages(p);
}

TEST(DemoGame, PlaysFromTheTitleToTheEnding) {
  Dos dos(VEX_SOURCE_DIR "/data/demo");
  FolderFiles files(dos);
  Player p(files, "DEMO.CFG", {.seed = 3});
  for (const Problem& problem : p.AllProblems()) ADD_FAILURE() << ProblemText(problem);
  ASSERT_EQ(p.View().screen, PlayScreen::kTitle);
  EXPECT_EQ(p.View().title, J("사라진 왕관"_j));
  p.Key(kEnterKey);
  ASSERT_EQ(p.View().screen, PlayScreen::kPages);  // the start message
  TurnPages(p);
  ASSERT_EQ(p.View().screen, PlayScreen::kMap);
  EXPECT_EQ(p.State().stage, 1);
  EXPECT_EQ(p.State().column, 18);
  EXPECT_EQ(p.State().row, 8);

  Visit(p, {5, 4});  // the mayor: the start message again, ten coins
  EXPECT_EQ(p.State().vars.coins, 10);

  WalkTo(p, {6, 17});  // the gatekeeper's question
  TurnPages(p);
  ASSERT_EQ(p.View().screen, PlayScreen::kQuiz);
  const bool first = !p.View().page.empty() && p.View().page[0].text.find(J("한글"_j)) != std::string::npos;
  p.Key({first ? "1" : "2"});
  EXPECT_EQ(p.State().vars.temp, 1);
  TurnPages(p);
  EXPECT_EQ(p.State().vars.coins, 13);

  Visit(p, {18, 48});  // the gate is locked: sent back out
  EXPECT_EQ(p.State().row, 49);

  Visit(p, {25, 11});  // the chest: the key
  EXPECT_EQ(p.State().items, std::vector<std::string>{J("열쇠"_j)});

  WalkTo(p, {28, 4});  // the trader: a potion for five coins
  TurnPages(p);
  ASSERT_EQ(p.View().screen, PlayScreen::kChoice);
  p.Key(kEnterKey);
  TurnPages(p);
  EXPECT_EQ(p.State().vars.coins, 8);
  EXPECT_EQ(p.State().items.size(), 2u);

  Visit(p, {18, 48});  // the gate opens with the key
  EXPECT_EQ(p.State().row, 48);
  Visit(p, {18, 47});  // the stairs: the castle
  ASSERT_EQ(p.State().stage, 2);
  EXPECT_EQ(p.State().column, 18);
  EXPECT_EQ(p.State().row, 47);

  Visit(p, {18, 10});  // the throne room's door opens
  WalkTo(p, {18, 3});  // the king asks for his crown
  TurnPages(p);
  ASSERT_EQ(p.View().screen, PlayScreen::kChoice);
  EXPECT_TRUE(p.View().across);
  p.Key(kEnterKey);
  TurnPages(p);
  EXPECT_FALSE(p.State().ending_reached);

  Visit(p, {26, 17});  // the treasure chest: the crown
  EXPECT_EQ(p.State().items.back(), J("왕관"_j));
  EXPECT_EQ(p.State().vars.coins, 58);

  Visit(p, {18, 3});  // the king again: the ending
  TurnPages(p);
  EXPECT_EQ(p.View().screen, PlayScreen::kEnding);
  EXPECT_TRUE(p.State().ending_reached);
  EXPECT_EQ(p.State().vars.coins, 158);
  for (const Problem& problem : p.AllProblems()) ADD_FAILURE() << ProblemText(problem);
}

}  // namespace
}  // namespace vex::player
