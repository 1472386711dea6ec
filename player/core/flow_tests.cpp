// A game from the title to the ending: pages, speakers and titles, the
// start and ending messages, music, saved games, the summary, and games
// with missing or broken files.

#include <gtest/gtest.h>

#include "hangul/text/johab.h"
#include "player/core/tiny_game_test_support.h"

namespace vex::player {
namespace {

// Copies the text into a string that owns its bytes, so it can stand beside plain literals in
// scripts, lists and expected values.
std::string J(std::string_view s) { return std::string(s); }

TEST(PlayerFlow, TitleStartMessageStageEndingMessageEnd) {
  TinyGame g;
  g.config.start_message = "START";
  g.config.ending_message = "END";
  g.config.lists[kMusicList] = {"TUNE"};
  // An empty line ends a page, so START makes two: "once" and "upon" first, then "a time" alone.
  g.AddMessage("START", {"once", "upon", "", "a time"});
  g.AddMessage("END", {"the end"});
  // A cell is written as column, row, text. The hero begins at column 5, row 5, so a single Right
  // key puts him on (6, 5) and runs the section named there. Later tests use the same spot.
  g.AddStage("S1", {":go", J("##엔딩"_j)}, {{6, 5, "go"}});
  auto p = g.Start();
  EXPECT_EQ(p->View().screen, PlayScreen::kTitle);
  EXPECT_EQ(p->View().title, "Tiny");
  EXPECT_EQ(p->View().prompt, J("Enter 키를 누르면 시작합니다"_j));
  p->Key(kRightKey);  // not a start key
  EXPECT_EQ(p->View().screen, PlayScreen::kTitle);
  p->Key(kEnterKey);
  ASSERT_EQ(p->View().screen, PlayScreen::kPages);
  // The start message comes before the first stage is entered, so there is no map behind it yet.
  // The ending message hides the map again, while pages from an ordinary section are free to
  // differ.
  EXPECT_FALSE(p->View().map_shown);
  EXPECT_EQ(p->View().page.size(), 2u);
  p->Key(kEnterKey);
  EXPECT_EQ(p->View().page[0].text, "a time");
  p->Key(kSpaceKey);
  ASSERT_EQ(p->View().screen, PlayScreen::kMap);
  EXPECT_EQ(p->State().stage, 1);
  EXPECT_TRUE(p->View().map_shown);
  EXPECT_EQ(p->TakeSounds(), (std::vector<SoundRequest>{}));  // music 0: nothing was playing
  p->Key(kRightKey);
  ASSERT_EQ(p->View().screen, PlayScreen::kPages);
  EXPECT_EQ(p->View().page[0].text, "the end");
  EXPECT_FALSE(p->View().map_shown);
  p->Key(kEnterKey);
  EXPECT_EQ(p->View().screen, PlayScreen::kEnding);
  EXPECT_TRUE(p->State().ending_reached);
  // The ending is final: unlike the game-over screen, Enter does not lead back to the title.
  p->Key(kEnterKey);
  EXPECT_EQ(p->View().screen, PlayScreen::kEnding);
}

TEST(PlayerFlow, PagesSpeakersAndTitles) {
  TinyGame g;
  // A page holds four lines, and the speaker line is not one of them. The first page is therefore
  // the title "Welcome" with 1, 2 and 3, which pushes "4" to a page of its own. The change to
  // Child ends that page early, and the empty line after "5" ends the next one.
  g.AddStage("S1", {":go", "-Mayor-", "[Welcome]", "1", "2", "3", "4", "-Child-", "5", "", "6"}, {{6, 5, "go"}});
  auto p = g.Start({.stage = 1});
  p->Key(kRightKey);
  // The pointer is taken once and read after each key, so the player has to update one view in
  // place. Returning a fresh view per call would leave v stale.
  const PlayView* v = &p->View();
  ASSERT_EQ(v->page.size(), 4u);
  EXPECT_EQ(v->speaker, "Mayor");
  EXPECT_EQ(v->page[0].text, "Welcome");
  EXPECT_EQ(v->page[0].style, LineStyle::kTitle);
  EXPECT_EQ(v->page[3].text, "3");
  EXPECT_TRUE(v->more);
  p->Key(kEnterKey);
  ASSERT_EQ(v->page.size(), 1u);  // "4", then the new speaker turns the page
  EXPECT_EQ(v->page[0].text, "4");
  p->Key(kEnterKey);
  EXPECT_EQ(v->speaker, "Child");
  ASSERT_EQ(v->page.size(), 1u);  // the empty line ends the page
  p->Key(kEnterKey);
  EXPECT_EQ(v->page[0].text, "6");
  EXPECT_FALSE(v->more);
  p->Key(kEnterKey);
  EXPECT_EQ(v->screen, PlayScreen::kMap);
  EXPECT_EQ(v->speaker, "");
}

TEST(PlayerFlow, MusicFollowsTheStage) {
  TinyGame g;
  g.config.lists[kMusicList] = {"TUNE", "OTHER"};
  g.AddStage("S1", {":go", J("##가다 2"_j)}, {{6, 5, "go"}});
  g.AddStage("S2", {":go", J("##가다 3"_j)}, {{6, 5, "go"}});
  g.AddStage("S3", {}, {});
  // Music numbers are set in the maps.
  for (auto [name, music] : {std::pair{"S1.MAP", 1}, {"S2.MAP", 1}, {"S3.MAP", 0}}) {
    // Read hands back a copy of the map's bytes, so the patched bytes must be Put back. This has
    // to come after AddStage, which makes the maps, and before Start, which loads them.
    Result<std::vector<uint8_t>> bytes = g.files.Read(name);
    PutI16(bytes.value.data() + 70, music);
    g.files.Put(name, bytes.value);
  }
  auto p = g.Start({.stage = 1});
  // Music numbers count from 1, so 1 picks the first name in the list, TUNE, and the player adds
  // the ending. Taking the sounds also empties the queue, which is why the next check sees only
  // what the move to stage 2 asked for.
  EXPECT_EQ(p->TakeSounds(), (std::vector<SoundRequest>{{SoundRequest::Kind::kMusic, "TUNE.AMF"}}));
  p->Key(kRightKey);
  EXPECT_EQ(p->State().stage, 2);
  EXPECT_TRUE(p->TakeSounds().empty());  // the same music goes on
  p->Key(kRightKey);
  EXPECT_EQ(p->State().stage, 3);
  // Music 0 means silence. It yields a stop request here because TUNE is still playing; with
  // nothing playing, it yields no request at all.
  EXPECT_EQ(p->TakeSounds(), (std::vector<SoundRequest>{{SoundRequest::Kind::kStopMusic, ""}}));
}

TEST(PlayerFlow, GameLostGoesBackToTheTitle) {
  TinyGame g;
  g.AddStage("S1", {":go", J("##게임"_j)}, {{6, 5, "go"}});
  auto p = g.Start();
  p->Key(kEnterKey);
  p->Key(kRightKey);
  EXPECT_EQ(p->View().screen, PlayScreen::kGameOver);
  EXPECT_EQ(p->View().prompt, J("게임이 끝났습니다."_j));
  p->Key(kEnterKey);
  EXPECT_EQ(p->View().screen, PlayScreen::kTitle);
  // A second start from the title must clear the lost state, or the new game would be over at
  // once.
  p->Key(kEnterKey);
  EXPECT_EQ(p->View().screen, PlayScreen::kMap);
  EXPECT_FALSE(p->State().game_over);
}

TEST(PlayerFlow, SaveAndRestore) {
  TinyGame g;
  g.AddStage("S1", {":go", J("##동전 +3"_j), J("##물품 열쇠"_j), J("##교환 9"_j), J("##수-4 =2"_j)}, {{6, 5, "go"}, {5, 7, J("##동전"_j)}});
  g.AddStage("S2", {}, {});
  auto p = g.Start({.stage = 1});
  // Right runs the section: three coins, the key, a tile change and a number on show. Left, Down,
  // Down then leads through (5, 5) and (5, 6) to the coin at (5, 7), so the save holds 3 + 1 = 4
  // coins.
  p->Key(kRightKey);
  p->Key(kLeftKey);
  p->Key(kDownKey);
  p->Key(kDownKey);
  ASSERT_TRUE(p->CanSave());
  const std::vector<uint8_t> saved = p->Save();
  const PlayState before = p->State();
  // Moves the hero away from the saved spot, so that a Restore that did nothing would be caught.
  p->Key(kUpKey);
  p->Key(kUpKey);
  p->Key(kRightKey);
  EXPECT_NE(p->State(), before);
  ASSERT_TRUE(p->Restore(saved));
  EXPECT_EQ(p->State(), before);
  EXPECT_EQ(p->State().vars.coins, 4);
  // Tiles are stored row by row, 36 to a row, counted from 0: 4 * 36 + 5 is row 5, column 6, the
  // cell where the section ran. The view must be rebuilt from the restored state, not just the
  // state itself.
  EXPECT_EQ((*p->View().tiles)[4 * 36 + 5], 9);
  EXPECT_EQ(p->View().numbers.size(), 1u);
  // Decoding and encoding again must give the same bytes, so no field may be lost or normalised on
  // the way. The 2 is the number of stages in this game.
  EXPECT_EQ(EncodeSave(*DecodeSave(saved, 2)), saved);
}

TEST(PlayerFlow, BrokenSavesAreRefusedAndChangeNothing) {
  TinyGame g;
  g.AddStage("S1", {}, {});
  g.AddStage("S2", {}, {});
  auto p = g.Start({.stage = 1});
  p->Key(kDownKey);
  const std::vector<uint8_t> good = p->Save();
  const PlayState before = p->State();
  // The bytes are good, but they were saved in a game of two stages, so asking for three must
  // refuse them.
  EXPECT_FALSE(DecodeSave(good, 3));  // another game
  std::vector<std::vector<uint8_t>> bad;
  bad.push_back({});
  bad.push_back(std::vector<uint8_t>(good.begin(), good.end() - 1));
  bad.push_back(good);
  bad.back().push_back(0);
  // Each copy has one byte overwritten and keeps its right length, so a length check alone cannot
  // refuse it.
  for (size_t at : {size_t(0), size_t(10), size_t(12), size_t(14), size_t(16), size_t(24)}) {
    bad.push_back(good);
    bad.back()[at] = 0xFF;
  }
  // Cuts the save at every length from 0 to one byte short, so the reader must check its bounds
  // before each field.
  for (size_t k = 0; k < good.size(); ++k) bad.push_back(std::vector<uint8_t>(good.begin(), good.begin() + long(k)));
  for (const auto& bytes : bad) {
    EXPECT_FALSE(p->Restore(bytes));
    // Restore has to decode the whole save before it touches the game; filling the state field by
    // field would leave it half changed on a late error.
    EXPECT_EQ(p->State(), before);
  }
}

TEST(PlayerFlow, NoSaveWhileASectionRuns) {
  TinyGame g;
  g.AddStage("S1", {":go", "text"}, {{6, 5, "go"}});
  auto p = g.Start();
  EXPECT_FALSE(p->CanSave());  // the title
  p->Key(kEnterKey);
  EXPECT_TRUE(p->CanSave());
  // The section stops at its page of text and waits for a key, and a save cannot be made in that
  // state.
  p->Key(kRightKey);
  EXPECT_FALSE(p->CanSave());
}

TEST(PlayerFlow, SummaryJson) {
  TinyGame g;
  g.AddStage("S1", {":go", J("##물품 \"열쇠\""_j), J("##엔딩"_j)}, {{6, 5, "go"}});
  auto p = g.Start({.stage = 1});
  p->Key(kRightKey);
  const std::string json = p->SummaryJson();
  EXPECT_NE(json.find("\"stage_name\": \"S1\""), std::string::npos) << json;
  // The quotes belong to the item's name and must come out escaped. The expected text is a plain
  // literal without _j, so the summary also has to turn game text into the encoding of this
  // source.
  EXPECT_NE(json.find("\"items\": [\"\\\"열쇠\\\"\"]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"sections_run\": [\"S1:go\"]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"ending_reached\": true"), std::string::npos) << json;
  EXPECT_NE(json.find("\"screen\": \"ending\""), std::string::npos) << json;
}

TEST(PlayerFlow, TheSameKeysGiveTheSameGame) {
  auto play = [] {
    TinyGame g;
    g.AddStage("S1", {":go", J("##랜덤 9"_j), J("##수-0 =1"_j)}, {{6, 5, "go"}});
    auto p = g.Start({.seed = 42});
    // The hero steps on the section cell twice, so the random draws must agree in sequence as well
    // as in their first value. Each run builds its own game and shares only the seed.
    for (const KeyEvent& k : {kEnterKey, kRightKey, kLeftKey, kRightKey, kDownKey}) p->Key(k);
    return p->SummaryJson();
  };
  EXPECT_EQ(play(), play());
}

// Broken games start where they can, or say why they cannot.
struct BrokenCase {
  // Shown when a case fails, but it also steers the loop below: a name containing "config" is
  // spoiled after Start instead of before it.
  const char* what;
  // Works on a fresh game with two good stages, so S2 can still take the hero when S1 has no map.
  std::function<void(TinyGame&)> spoil;
  PlayScreen screen;      // after Enter on the title
  const char* problem;    // a part of the first problem's text
};

TEST(PlayerFlow, BrokenGamesStartWhereTheyCan) {
  const BrokenCase cases[] = {
      {"no config", [](TinyGame& g) { g.files.Remove("TINY.CFG"); }, PlayScreen::kNoGame, "TINY.CFG: is missing"},
      {"not a config", [](TinyGame& g) { g.Put("TINY.CFG", "hello"); }, PlayScreen::kNoGame, "not a game config"},
      {"first map missing", [](TinyGame& g) { g.files.Remove("S1.MAP"); }, PlayScreen::kMap, "S1.MAP: is missing"},
      {"every map missing", [](TinyGame& g) { g.files.Remove("S1.MAP"); g.files.Remove("S2.MAP"); }, PlayScreen::kNoGame, "S1.MAP"},
      {"map cut short", [](TinyGame& g) { g.Put("S1.MAP", "short"); }, PlayScreen::kMap, "shorter than a map"},
      {"index missing", [](TinyGame& g) { g.files.Remove("S1.INX"); }, PlayScreen::kMap, "S1.INX: is missing"},
      {"index cut short", [](TinyGame& g) { auto b = g.files.Read("S1.INX").value; b.pop_back(); g.files.Put("S1.INX", b); }, PlayScreen::kMap, "cut short"},
      {"index past the script", [](TinyGame& g) { auto b = g.files.Read("S1.INX").value; PutI16(b.data() + 4, 99); g.files.Put("S1.INX", b); }, PlayScreen::kMap, "past the end of S1.VEX"},
      {"script missing", [](TinyGame& g) { g.files.Remove("S1.VEX"); }, PlayScreen::kMap, "S1.VEX: is missing"},
      {"sheet broken", [](TinyGame& g) { g.Put("SET.ICN", "xx"); }, PlayScreen::kMap, "SET.ICN"},
      {"hero missing", [](TinyGame& g) { g.files.Remove("HERO.ICN"); }, PlayScreen::kMap, "HERO.ICN"},
      {"walk table broken", [](TinyGame& g) { g.Put("SET.WLK", "#"); }, PlayScreen::kMap, "walk table"},
      {"start message missing", [](TinyGame& g) { g.config.start_message = "NONE"; }, PlayScreen::kMap, "NONE.MSG"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    TinyGame g;
    g.AddStage("S1", {":go", "hi"}, {{6, 5, "go"}});
    g.AddStage("S2", {}, {});
    std::vector<uint8_t> bytes = NewConfigBytes({});
    std::unique_ptr<Player> p;
    // Start writes TINY.CFG from g.config, so a config spoiled earlier would be written over.
    // These cases start once to get the file, spoil it, then open a second player on the same
    // files. The other cases must be spoiled first, since Start loads what they break.
    if (std::string(c.what).find("config") != std::string::npos) {
      g.Start();
      c.spoil(g);
      p = std::make_unique<Player>(g.files, "TINY.CFG");
    } else {
      c.spoil(g);
      p = g.Start();
    }
    p->Key(kEnterKey);
    TurnPages(*p);
    EXPECT_EQ(p->View().screen, c.screen);
    ASSERT_FALSE(p->AllProblems().empty());
    // Only the first problem is compared, so the spoiled file must be reported ahead of any
    // trouble that follows from it.
    EXPECT_NE(ProblemText(p->AllProblems()[0]).find(c.problem), std::string::npos) << ProblemText(p->AllProblems()[0]);
    // Nothing is expected of these keys except that a broken game, even one with no stage at all,
    // takes them without crashing.
    for (const KeyEvent& k : {kRightKey, kEnterKey, kDownKey, kSpaceKey}) p->Key(k);
  }
}

TEST(PlayerFlow, AGoToAStageWhoseMapDidNotLoadIsSkipped) {
  TinyGame g;
  g.AddStage("S1", {":go", J("##가다 2"_j), J("##동전 +1"_j)}, {{6, 5, "go"}});
  g.AddStage("S2", {}, {});
  g.files.Remove("S2.MAP");
  auto p = g.Start({.stage = 1});
  p->Key(kRightKey);
  EXPECT_EQ(p->State().stage, 1);
  // The coin comes from the line after the failed move, which shows that the script goes on
  // instead of ending there.
  EXPECT_EQ(p->State().vars.coins, 1);
}

TEST(PlayerFlow, AScriptThatNeverEndsIsStopped) {
  TinyGame g;
  // The sections call each other and show no text, so no page ever hands control back to the
  // player. Without a limit on steps, the Right key would not return.
  g.AddStage("S1", {":a", J("##자동 b"_j), ":b", J("##자동 a"_j)}, {{6, 5, "a"}});
  auto p = g.Start({.stage = 1});
  p->Key(kRightKey);
  EXPECT_EQ(p->View().screen, PlayScreen::kMap);
  ASSERT_FALSE(p->AllProblems().empty());
  EXPECT_NE(p->AllProblems().back().words.find("without end"), std::string::npos);
}

TEST(PlayerFlow, FolderFilesKeepToPlainNames) {
  Dos dos(VEX_SOURCE_DIR "/data/demo");
  FolderFiles files(dos);
  EXPECT_TRUE(files.Read("DEMO.CFG").ok());
  // Letter case in a name does not matter, as under DOS.
  EXPECT_TRUE(files.Read("demo.cfg").ok());
  // This path leads back to the very file read above, yet it is refused: the rule looks at the
  // form of the name, not at where it ends up.
  EXPECT_FALSE(files.Read("../demo/DEMO.CFG").ok());
  EXPECT_FALSE(files.Read("src/STAGE1.TXT").ok());
}

}  // namespace
}  // namespace vex::player

namespace vex::player {
namespace {

TEST(PlayerFlow, AReloadedStageKeepsTheHeroWhereHeCanStand) {
  TinyGame g;
  g.AddStage("S1", {":go", J("##동전 +1"_j)}, {{6, 5, "go"}, {5, 7, J("##동전"_j)}});
  auto p = g.Start({.stage = 1});
  p->Key(kDownKey);
  p->Key(kDownKey);  // takes the coin at (5, 7)
  EXPECT_TRUE(p->State().changes[0].touched);
  // The author paints (5, 7) solid and names a new section.
  g.AddStage("S1", {":go", J("##동전 +5"_j)}, {{6, 7, "go"}}, 5, 5, [](MapDocument& d) { d.SetTile(7, 5, 8); });
  // Only now does the running game see the new files. Its old changes to the stage no longer fit
  // the new map, so they are dropped, while the coins stay.
  ASSERT_TRUE(p->ReloadStage(1));
  EXPECT_EQ(p->State().column, 5);
  EXPECT_EQ(p->State().row, 5);  // (5, 7) stops him now: back to the start
  EXPECT_FALSE(p->State().changes[0].touched);
  p->Key(kDownKey);
  p->Key(kRightKey);  // (6, 6): nothing; the section moved to (6, 7)
  p->Key(kDownKey);
  // One coin from before the reload and five from the new section.
  EXPECT_EQ(p->State().vars.coins, 6);
  // This game has a single stage, so a number past the last one is refused.
  EXPECT_FALSE(p->ReloadStage(2));
}

}  // namespace
}  // namespace vex::player

namespace vex::player {
namespace {

TEST(PlayerFlow, AProblemShowsForAWhileAndPlayTimeCounts) {
  TinyGame g;
  g.AddStage("S1", {":go", J("##없음"_j)}, {{6, 5, "go"}});
  auto p = g.Start({.stage = 1});
  p->Key(kRightKey);
  EXPECT_NE(p->View().notice.find("not a command"), std::string::npos) << p->View().notice;
  // The notice lasts 4000 ms: it is still there at 3990 and gone once the next 10 are added. The
  // same ticks add up to the play time checked below.
  p->Tick(3990);
  EXPECT_FALSE(p->View().notice.empty());
  p->Tick(10);
  EXPECT_TRUE(p->View().notice.empty());
  EXPECT_EQ(p->State().ticks_ms, 4000);
}

}  // namespace
}  // namespace vex::player
