// Every command of the script, run from a section the hero walks into:
// a table of lines and the state they leave.

#include <gtest/gtest.h>

#include "converter/core/script_checker.h"
#include "hangul/text/johab.h"
#include "player/core/tiny_game_test_support.h"

namespace vex::player {
namespace {

using Check = std::function<void(const PlayState&)>;

// One row of the table. The body runs in a game of its own, and `check` sees only the state left
// after it. A row shows that a line ended the section, or failed as a condition, by putting a coin
// command after it: the coins stay at 0 if the later line was not reached.
struct CommandCase {
  const char* what;
  std::vector<std::string> body;  // the section's lines after its label
  Check check;
};

// Does no conversion itself. The _j literal hands over the finished bytes and this copies them
// into a string the script vectors can own. Text known only at run time goes through
// ToJohabForTest instead.
std::string J(std::string_view utf8_literal_j) { return std::string(utf8_literal_j); }

// The section "go" on the cell right of the start; the hero walks into it.
std::unique_ptr<Player> RunSection(TinyGame& g, const std::vector<std::string>& body) {
  // The label is record 1 of the script, so the first line of `body` is record 2. Problem reports
  // count the same way.
  std::vector<std::string> script{":go"};
  script.insert(script.end(), body.begin(), body.end());
  // Stops a body that runs through to its last line. The section `other` behind it is there for
  // the ##자동 row, and its 100 coins cannot be mistaken for the small sums the rows add themselves.
  script.push_back(J("##마침"_j));
  script.push_back(":other");
  script.push_back(J("##동전 +100"_j));
  // Columns and rows count from 1 here, while the arrays in `changes` count from 0 with 36 cells
  // to a row. Column 6, row 5 is therefore index 4 * 36 + 5, the cell the table's checks look at.
  g.AddStage("S1", script, {{6, 5, "go"}});
  // The 3 and 4 are the column and row where the hero arrives when ##가다 2 names no cell. ##가다 2,
  // 7, 8 overrides them.
  g.AddStage("S2", {}, {}, 3, 4);
  auto p = g.Start({.seed = 7, .stage = 1});
  p->Key(kRightKey);
  // A body that shows text would leave the player waiting on a page with the section unfinished,
  // so the pages are turned before the state is handed back.
  TurnPages(*p);
  return p;
}

// The rows count on the state of a new game: coins 0, strength 10, maximum 10. Bet and refund: 10
// coins less a stake of 4 is 6, and a refund of 2 pays 2 * 4, giving 14 and clearing the stake. A
// contest needs more strength than it costs: 4 of 10 leaves 6 and sets temp to 1, while 10 of 10
// takes nothing and sets it to 0. Arithmetic stops at the limits, so 30000 * 3 gives 32767.
const CommandCase kCases[] = {
    {"coins add", {J("##동전 +10"_j)}, [](const PlayState& s) { EXPECT_EQ(s.vars.coins, 10); }},
    {"coins held at 0", {J("##동전 -5"_j)}, [](const PlayState& s) { EXPECT_EQ(s.vars.coins, 0); }},
    {"strength subtract", {J("##체력 -4"_j)}, [](const PlayState& s) { EXPECT_EQ(s.vars.strength, 6); }},
    {"strength held at maximum", {J("##체력 +40"_j)}, [](const PlayState& s) { EXPECT_EQ(s.vars.strength, 10); }},
    {"maximum lowers strength", {J("##최대 =5"_j)},
     [](const PlayState& s) { EXPECT_EQ(s.vars.maximum, 5); EXPECT_EQ(s.vars.strength, 5); }},
    {"temp multiply", {J("##임시 =3"_j), J("##임시 *2"_j)}, [](const PlayState& s) { EXPECT_EQ(s.vars.temp, 6); }},
    {"use set", {J("##사용 =4"_j)}, [](const PlayState& s) { EXPECT_EQ(s.vars.use, 4); }},
    {"number divide drops the remainder", {J("##수-1 =7"_j), J("##수-1 /2"_j)},
     [](const PlayState& s) { EXPECT_EQ(s.vars.numbers[1], 3); EXPECT_TRUE(s.vars.shown[1]); EXPECT_FALSE(s.vars.shown[2]); }},
    {"divide by 0 keeps", {J("##수-2 =9"_j), J("##수-2 /0"_j)}, [](const PlayState& s) { EXPECT_EQ(s.vars.numbers[2], 9); }},
    {"negative division towards 0", {J("##수-3 =-7"_j), J("##수-3 /2"_j)}, [](const PlayState& s) { EXPECT_EQ(s.vars.numbers[3], -3); }},
    {"held to 16 bits", {J("##수-4 =30000"_j), J("##수-4 *3"_j)}, [](const PlayState& s) { EXPECT_EQ(s.vars.numbers[4], 32767); }},
    {"item taken", {J("##물품 열쇠"_j)}, [](const PlayState& s) { EXPECT_EQ(s.items, std::vector<std::string>{J("열쇠"_j)}); }},
    {"item taken once", {J("##물품 열쇠"_j), J("##물품 열쇠"_j)}, [](const PlayState& s) { EXPECT_EQ(s.items.size(), 1u); }},
    {"item without a name", {J("##물품"_j)}, [](const PlayState& s) { EXPECT_TRUE(s.items.empty()); }},
    {"item deleted", {J("##물품 열쇠"_j), J("##물품 칼"_j), J("##삭제 열쇠"_j)},
     [](const PlayState& s) { EXPECT_EQ(s.items, std::vector<std::string>{J("칼"_j)}); }},
    {"delete without a name removes the cell", {J("##삭제"_j)},
     [](const PlayState& s) { EXPECT_TRUE(s.changes[0].text_gone[4 * 36 + 5]); }},
    {"condition holds", {J("##임시 =1"_j), J("##조건 1"_j), J("##동전 +1"_j), "#:", J("##동전 +10"_j)},
     [](const PlayState& s) { EXPECT_EQ(s.vars.coins, 11); }},
    {"condition fails to the marker", {J("##임시 =2"_j), J("##조건 1"_j), J("##동전 +1"_j), "#:", J("##동전 +10"_j)},
     [](const PlayState& s) { EXPECT_EQ(s.vars.coins, 10); }},
    {"condition fails without a marker", {J("##조건 1"_j), J("##동전 +1"_j)},
     [](const PlayState& s) { EXPECT_EQ(s.vars.coins, 0); }},
    {"condition on an item", {J("##물품 열쇠"_j), J("##조건 열쇠"_j), J("##동전 +1"_j), "#:", J("##조건 칼"_j), J("##동전 +10"_j)},
     [](const PlayState& s) { EXPECT_EQ(s.vars.coins, 1); }},
    {"condition at least", {J("##동전 =5"_j), J("##조건 5, 동전"_j), J("##수-0 =1"_j), "#:", J("##조건 6, ##동전"_j), J("##수-1 =1"_j)},
     [](const PlayState& s) { EXPECT_EQ(s.vars.numbers[0], 1); EXPECT_EQ(s.vars.numbers[1], 0); }},
    {"exchange the cell's tile", {J("##교환 13"_j)},
     [](const PlayState& s) { EXPECT_TRUE(s.changes[0].touched); EXPECT_EQ(s.changes[0].tiles[4 * 36 + 5], 13); }},
    {"create a tile elsewhere", {J("##생성 7, 1, 2"_j)},
     [](const PlayState& s) { EXPECT_EQ(s.changes[0].tiles[36], 7); EXPECT_EQ(s.changes[0].tiles[4 * 36 + 5], 1); }},
    {"create on the cell", {J("##생성 9"_j)}, [](const PlayState& s) { EXPECT_EQ(s.changes[0].tiles[4 * 36 + 5], 9); }},
    {"create out of range does nothing", {J("##생성 30, 1, 2"_j)}, [](const PlayState& s) { EXPECT_FALSE(s.changes[0].touched); }},
    {"warp", {J("##워프 10, 12"_j)}, [](const PlayState& s) { EXPECT_EQ(s.column, 10); EXPECT_EQ(s.row, 12); }},
    {"go to a stage", {J("##가다 2"_j), J("##동전 +1"_j)},
     [](const PlayState& s) { EXPECT_EQ(s.stage, 2); EXPECT_EQ(s.column, 3); EXPECT_EQ(s.row, 4); EXPECT_EQ(s.vars.coins, 0); }},
    {"go to a stage's cell", {J("##가다 2, 7, 8"_j)},
     [](const PlayState& s) { EXPECT_EQ(s.stage, 2); EXPECT_EQ(s.column, 7); EXPECT_EQ(s.row, 8); }},
    {"go to a stage that is not there", {J("##가다 9"_j), J("##동전 +1"_j)},
     [](const PlayState& s) { EXPECT_EQ(s.stage, 1); EXPECT_EQ(s.vars.coins, 1); }},
    {"ending", {J("##엔딩"_j), J("##동전 +1"_j)},
     [](const PlayState& s) { EXPECT_TRUE(s.ending_reached); EXPECT_EQ(s.vars.coins, 0); }},
    {"game lost", {J("##게임"_j)}, [](const PlayState& s) { EXPECT_TRUE(s.game_over); }},
    {"random draws 1 to N", {J("##랜덤 6"_j)}, [](const PlayState& s) { EXPECT_GE(s.vars.temp, 1); EXPECT_LE(s.vars.temp, 6); }},
    {"random below 1", {J("##임시 =5"_j), J("##랜덤 0"_j)}, [](const PlayState& s) { EXPECT_EQ(s.vars.temp, 0); }},
    {"bet and refund", {J("##동전 =10"_j), J("##배팅 4"_j), J("##환불 2"_j)},
     [](const PlayState& s) { EXPECT_EQ(s.vars.coins, 14); EXPECT_EQ(s.vars.stake, 0); EXPECT_EQ(s.vars.temp, 1); }},
    {"bet more than held", {J("##동전 =3"_j), J("##배팅 4"_j)},
     [](const PlayState& s) { EXPECT_EQ(s.vars.coins, 3); EXPECT_EQ(s.vars.stake, 0); EXPECT_EQ(s.vars.temp, 0); }},
    {"refund lost", {J("##동전 =10"_j), J("##배팅 10"_j), J("##환불 0"_j)},
     [](const PlayState& s) { EXPECT_EQ(s.vars.coins, 0); EXPECT_EQ(s.vars.stake, 0); }},
    {"contest won", {J("##대결 4"_j)}, [](const PlayState& s) { EXPECT_EQ(s.vars.strength, 6); EXPECT_EQ(s.vars.temp, 1); }},
    {"contest lost", {J("##대결 10"_j)}, [](const PlayState& s) { EXPECT_EQ(s.vars.strength, 10); EXPECT_EQ(s.vars.temp, 0); }},
    {"automatic runs another section", {J("##자동 other"_j), J("##동전 +1"_j)},
     [](const PlayState& s) { EXPECT_EQ(s.vars.coins, 100); EXPECT_EQ(s.sections_run.back(), "S1:other"); }},
    {"automatic without a section ends", {J("##자동 nowhere"_j), J("##동전 +1"_j)},
     [](const PlayState& s) { EXPECT_EQ(s.vars.coins, 0); }},
    {"end stops the section", {J("##마침"_j), J("##동전 +1"_j)}, [](const PlayState& s) { EXPECT_EQ(s.vars.coins, 0); }},
    {"a label ends the section", {":next", J("##동전 +1"_j)}, [](const PlayState& s) { EXPECT_EQ(s.vars.coins, 0); }},
    {"no command is skipped", {J("##없음"_j), J("##동전 +1"_j)}, [](const PlayState& s) { EXPECT_EQ(s.vars.coins, 1); }},
    {"no operator is skipped", {J("##동전 5"_j), J("##체력 -1"_j)},
     [](const PlayState& s) { EXPECT_EQ(s.vars.coins, 0); EXPECT_EQ(s.vars.strength, 9); }},
    {"menu without choices", {J("##임시 =4"_j), J("##메뉴 (질문)"_j)}, [](const PlayState& s) { EXPECT_EQ(s.vars.temp, 0); }},
};

TEST(PlayerCommands, EachCommandLeavesItsState) {
  for (const CommandCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // A new game for each row, because coins, items and changed tiles would otherwise carry over
    // and the expected numbers would depend on the order of the rows.
    TinyGame g;
    auto p = RunSection(g, c.body);
    // Asks only that no page is still waiting, since then the section would be unfinished and the
    // check would read a state from halfway. It does not ask for the map.
    EXPECT_NE(p->View().screen, PlayScreen::kPages);
    c.check(p->State());
  }
}

TEST(PlayerCommands, SkippedLinesAreReportedWithStageRecordAndText) {
  TinyGame g;
  auto p = RunSection(g, {J("##없음"_j), J("##가다 9"_j)});
  // An assertion that ends the test, because the lines below index both entries.
  ASSERT_EQ(p->AllProblems().size(), 2u);
  const Problem& a = p->AllProblems()[0];
  EXPECT_EQ(a.kind, ProblemKind::kLineSkipped);
  EXPECT_EQ(a.file, "S1.VEX");
  EXPECT_EQ(a.record, 2);
  EXPECT_EQ(a.line, J("##없음"_j));
  // The whole report in one string: file, record, the line as written, then the reason. The ##가다
  // line is the second of the body, hence record 3.
  EXPECT_EQ(ProblemText(p->AllProblems()[1]), J("S1.VEX:3: ##가다 9: no stage 9 in the config (skipped)"_j));
}

TEST(PlayerCommands, RandomReplaysFromItsSeed) {
  // Plays a new game from `seed` and returns five draws. Game and player are built inside, so each
  // call starts the random sequence afresh.
  auto draws = [](uint64_t seed) {
    TinyGame g;
    g.AddStage("S1", {":go", J("##랜덤 1000"_j)}, {{6, 5, "go"}});
    auto p = g.Start({.seed = seed, .stage = 1});
    std::vector<int> out;
    // Stepping right enters the cell and runs the section. Stepping left goes back to the start so
    // that the next step right enters it again. The draw is read in between.
    for (int k = 0; k < 5; ++k) {
      p->Key(kRightKey);
      out.push_back(p->State().vars.temp);
      p->Key(kLeftKey);
    }
    return out;
  };
  // Compares whole sequences of five draws from 1 to 1000, so a single number that two seeds
  // happen to share does not decide the result.
  EXPECT_EQ(draws(1), draws(1));
  EXPECT_NE(draws(1), draws(2));
}

// The result is the operand's place in the line, not its place in the list shown. Of 사과, 배, an
// empty operand and 귤, three choices appear, and picking the third gives 4. The selection stops at
// both ends instead of wrapping round.
TEST(PlayerCommands, MenuTakesTheChosenOperandNumber) {
  struct Case {
    std::vector<KeyEvent> keys;
    int temp;
  } cases[] = {
      {{kEnterKey}, 1},
      {{kDownKey, kEnterKey}, 2},
      {{kDownKey, kDownKey, kDownKey, kSpaceKey}, 4},  // held at the last
      {{kDownKey, kUpKey, kUpKey, kEnterKey}, 1},
      {{{"2"}}, 2},
      {{{"3"}}, 4},  // operand 3 is empty: "3" is no choice, 4 is not typed
  };
  for (const Case& c : cases) {
    TinyGame g;
    g.AddStage("S1", {":go", J("##메뉴 사과, 배, , 귤 (무엇을?)"_j)}, {{6, 5, "go"}});
    auto p = g.Start({.stage = 1});
    p->Key(kRightKey);
    ASSERT_EQ(p->View().screen, PlayScreen::kChoice);
    EXPECT_EQ(p->View().question, J("무엇을?"_j));
    EXPECT_EQ(p->View().choices, (std::vector<std::string>{J("사과"_j), J("배"_j), J("귤"_j)}));
    EXPECT_FALSE(p->View().across);
    for (const KeyEvent& k : c.keys) p->Key(k);
    // The row with "3" alone has not answered yet: the key names the empty operand and leaves the
    // menu open. "4" then picks 귤 by its operand number, although it is third on the screen.
    if (c.keys.size() == 1 && c.keys[0].key == "3") {
      EXPECT_EQ(p->View().screen, PlayScreen::kChoice);
      p->Key({"4"});
    }
    EXPECT_EQ(p->State().vars.temp, c.temp);
    EXPECT_EQ(p->View().screen, PlayScreen::kMap);
  }
}

TEST(PlayerCommands, ChoiceGoesAcross) {
  TinyGame g;
  g.AddStage("S1", {":go", J("##선택 예, 아니오"_j)}, {{6, 5, "go"}});
  auto p = g.Start({.stage = 1});
  p->Key(kRightKey);
  ASSERT_EQ(p->View().screen, PlayScreen::kChoice);
  EXPECT_TRUE(p->View().across);
  p->Key(kDownKey);  // not this way
  // `selected` counts from 0 but the answer in temp counts from 1, so the second choice is
  // selected 1 here and temp 2 below.
  EXPECT_EQ(p->View().selected, 0);
  p->Key(kRightKey);
  EXPECT_EQ(p->View().selected, 1);
  p->Key(kEnterKey);
  EXPECT_EQ(p->State().vars.temp, 2);
}

// With an operand, temp is 1 only for a matching answer; with an empty one, any typed text gives 1
// and none gives 0. The letters are two-set keyboard keys: t p make 세 and w h d make 종. In the
// last row `a` adds a final consonant to 세, and the backspace takes just that off again. The first
// key of the abc row makes the letters after it arrive as Latin.
TEST(PlayerCommands, InputComparesTheTypedAnswer) {
  struct Case {
    const char* operand;
    std::vector<KeyEvent> keys;
    int temp;
  } cases[] = {
      {"세종", {{"t"}, {"p"}, {"w"}, {"h"}, {"d"}, kEnterKey}, 1},
      {"세종", {{"t"}, {"p"}, kEnterKey}, 0},
      {"", {{"t"}, {"p"}, kEnterKey}, 1},
      {"", {kEnterKey}, 0},
      {"abc", {{" ", true}, {"a"}, {"b"}, {"c"}, kEnterKey}, 1},
      {"세종", {{"t"}, {"p"}, {"a"}, {std::string(1, char(key::kBackspace))}, {"w"}, {"h"}, {"d"}, kEnterKey}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operand);
    TinyGame g;
    const std::string operand = ToJohabForTest(c.operand);
    g.AddStage("S1", {":go", J("##입력 "_j) + operand + " (?)"}, {{6, 5, "go"}});
    auto p = g.Start({.stage = 1});
    p->Key(kRightKey);
    ASSERT_EQ(p->View().screen, PlayScreen::kInput);
    // Sends everything except the last key, so the half-finished answer can be looked at before
    // Enter. With one key the loop does nothing.
    for (size_t k = 0; k + 1 < c.keys.size(); ++k) p->Key(c.keys[k]);
    // The last syllable is still being composed at this point and is held apart from the finished
    // text. Enter has to count both parts, or 세종 would not match.
    if (std::string(c.operand) == "세종" && c.temp == 1) {
      EXPECT_EQ(p->View().input, J("세"_j));
      EXPECT_EQ(p->View().pending, J("종"_j));
    }
    p->Key(c.keys.back());
    EXPECT_EQ(p->State().vars.temp, c.temp);
    EXPECT_EQ(p->View().screen, PlayScreen::kMap);
  }
}

TEST(PlayerCommands, QuizAnsweredRightAndWrong) {
  // Each question runs from its label to :문서끝, and the 정답 line gives the number of the right
  // answer, 2 for both. Enter alone therefore takes the first answer and is wrong. The row with
  // `quiz` in small letters must find the same file.
  const std::vector<std::string> quiz = {":q1", J("하늘의 색은?"_j), "1. red", "2. blue", J("정답 2"_j), J(":문서끝"_j),
                                         ":q2", J("둘은?"_j), "1. one", "2. two", J("정답 2"_j), J(":문서끝"_j)};
  struct Case {
    const char* line;
    KeyEvent answer;
    int temp;
  } cases[] = {
      {"##문제 1, 1, , QUIZ", {"2"}, 1},
      {"##문제 1, 1, , QUIZ", {"1"}, 0},
      {"##문제 1, 2, , quiz", kDownKey, 1},  // then Enter
      {"##문제 1, 1, , QUIZ", kEnterKey, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TinyGame g;
    g.AddQuiz("QUIZ", quiz);
    g.AddStage("S1", {":go", ToJohabForTest(c.line)}, {{6, 5, "go"}});
    auto p = g.Start({.stage = 1});
    p->Key(kRightKey);
    ASSERT_EQ(p->View().screen, PlayScreen::kQuiz);
    EXPECT_EQ(p->View().choices.size(), 2u);
    p->Key(c.answer);
    // A digit or Enter answers at once, but Down only moves the selection and needs an Enter after
    // it.
    if (c.answer.key == kDownKey.key) p->Key(kEnterKey);
    EXPECT_EQ(p->State().vars.temp, c.temp);
    EXPECT_EQ(p->View().screen, PlayScreen::kMap);
  }
}

// Three ways to fail: a question without answers, a question number past the end of the file, and
// a file that does not exist. Each adds one problem and the section goes on, so the coin line
// still runs.
TEST(PlayerCommands, QuizThatCannotBeAskedIsSkipped) {
  TinyGame g;
  g.AddQuiz("QUIZ", {":q1", "no answers", J(":문서끝"_j)});
  g.AddStage("S1", {":go", J("##문제 1, 1, , QUIZ"_j), J("##문제 1, 5, , QUIZ"_j), J("##문제 1, , , NONE"_j), J("##동전 +1"_j)},
             {{6, 5, "go"}});
  auto p = g.Start({.stage = 1});
  p->Key(kRightKey);
  EXPECT_EQ(p->State().vars.coins, 1);
  EXPECT_EQ(p->AllProblems().size(), 3u);
}

TEST(PlayerCommands, DocumentShowsTheMessageThenGoesOn) {
  TinyGame g;
  // The empty line divides the message into pages: "one" and "two" on the first, "three" on the
  // second. It is not shown as a line itself.
  g.AddMessage("LETTER", {"one", "two", "", "three"});
  g.AddStage("S1", {":go", "before", J("##문서 LETTER"_j), J("##동전 +1"_j)}, {{6, 5, "go"}});
  auto p = g.Start({.stage = 1});
  p->Key(kRightKey);
  ASSERT_EQ(p->View().screen, PlayScreen::kPages);
  ASSERT_EQ(p->View().page.size(), 1u);
  EXPECT_EQ(p->View().page[0].text, "before");
  p->Key(kEnterKey);
  ASSERT_EQ(p->View().page.size(), 2u);
  EXPECT_EQ(p->View().page[1].text, "two");
  p->Key(kEnterKey);
  ASSERT_EQ(p->View().page.size(), 1u);
  EXPECT_EQ(p->View().page[0].text, "three");
  // The section waits while the last page is up. The coin comes only when that page is turned.
  EXPECT_EQ(p->State().vars.coins, 0);
  p->Key(kEnterKey);
  EXPECT_EQ(p->State().vars.coins, 1);
  EXPECT_EQ(p->View().screen, PlayScreen::kMap);
}

TEST(PlayerCommands, VoiceAsksForTheFile) {
  TinyGame g;
  g.files.Put("BELL.VOC", {1, 2, 3});
  g.AddStage("S1", {":go", J("##음성 bell"_j), J("##음성 NONE"_j)}, {{6, 5, "go"}});
  auto p = g.Start({.stage = 1});
  // Throws away the sounds asked for while the game started, so that the comparison below sees
  // only those of the section.
  p->TakeSounds();
  p->Key(kRightKey);
  // The name is put in capitals and given its extension. The missing file makes no request at all,
  // only the problem checked next.
  EXPECT_EQ(p->TakeSounds(), (std::vector<SoundRequest>{{SoundRequest::Kind::kVoice, "BELL.VOC"}}));
  ASSERT_EQ(p->AllProblems().size(), 1u);
  EXPECT_EQ(p->AllProblems()[0].words, "NONE.VOC is missing");
}

TEST(PlayerCommands, PadTurnsThePage) {
  TinyGame g;
  g.AddStage("S1", {":go", "a", J("##패드"_j), "b"}, {{6, 5, "go"}});
  auto p = g.Start({.stage = 1});
  p->Key(kRightKey);
  ASSERT_EQ(p->View().page.size(), 1u);
  // `more` is set because text follows the ##패드, and is clear on the page with "b", the last one.
  EXPECT_TRUE(p->View().more);
  p->Key(kEnterKey);
  ASSERT_EQ(p->View().page.size(), 1u);
  EXPECT_EQ(p->View().page[0].text, "b");
  EXPECT_FALSE(p->View().more);
}

}  // namespace
}  // namespace vex::player

namespace vex::player {
namespace {

// What the checker passes runs: every form of every command that the
// script checker lets through runs without being skipped. (A ##가다 to a
// stage the config does not list, and a ##문제 asking for a question past
// its file's, are the checker's blind spots: it knows neither the config
// nor the quiz's contents; they are reported and skipped, and vex lint
// reports them.)
TEST(PlayerCommands, EveryLineTheCheckerPassesRuns) {
  // Besides the plain forms, the list has commands without operands, an operator with no space
  // before it, a hexadecimal number, a fraction, and cells outside the map, such as column 40
  // where a row has 36.
  const char* const lines[] = {
      "##임시 +1", "##임시 =&H10", "##사용 -2", "##동전+5", "##동전 +5", "##수-5 =0", "##수-9 *2", "##체력 /2",
      "##최대 =1.5", "##물품", "##물품 검", "##랜덤", "##랜덤 -3", "##랜덤 2", "##배팅", "##배팅 3", "##환불",
      "##환불 -1", "##조건", "##조건 0", "##조건 검", "##조건 3, 없는말", "##조건 1, 수-3", "##삭제", "##삭제 검",
      "##생성", "##생성 3", "##생성 3, 40, 1", "##교환 21", "##교환 1", "##워프 36, 50", "##워프 1, 1",
      "##메뉴 예, 아니오 (질문)", "##메뉴 (질문)", "##메뉴 )", "##음성 BELL", "##문서 LETTER", "##게임", "##게임 1",
      "##문제 1, a, b, QUIZ1", "##문제 1, 1, , QUIZ1", "##대결", "##대결 -5", "##입력", "##입력 답 (질문)",
      "##선택", "##선택 a, b, c, d, e", "##가다 1", "##가다 1, 40, 60", "##자동", "##자동 없음", "##패드", "##엔딩",
      "##마침",
  };
  for (const char* utf8 : lines) {
    const std::string line = ToJohabForTest(utf8);
    SCOPED_TRACE(utf8);
    TinyGame g;
    // The files the lines name must be there, or the run would report them as missing.
    g.files.Put("BELL.VOC", {1});
    g.AddMessage("LETTER", {"x"});
    g.AddQuiz("QUIZ1", {":q", "?", "1. a", ToJohabForTest("정답 1")});
    std::string checked = line;
    // The checker asks the same file store that the player reads, so both judge a name alike. It
    // gets a copy of the line, and the section runs the original.
    const LineCheck check = CheckScriptLine(checked, [&](std::string_view n) { return g.files.Has(n); });
    ASSERT_EQ(check.error, 0);
    ASSERT_EQ(check.abandon, 0);
    g.AddStage("S1", {":go", line, J("##동전 +1"_j)}, {{6, 5, "go"}});
    auto p = g.Start({.stage = 1});
    p->Key(kRightKey);
    // Enter turns pages and answers menus, inputs and quizzes. The limit of 20 keeps the loop
    // finite when a line leads to a screen that does not return to the map.
    for (int k = 0; k < 20 && p->View().screen != PlayScreen::kMap; ++k) p->Key(kEnterKey);
    // Any report means a line the checker passed was skipped. The failure does not stop the loop,
    // so one run names every such line.
    for (const Problem& problem : p->AllProblems()) ADD_FAILURE() << ProblemText(problem);
  }
}

}  // namespace
}  // namespace vex::player
