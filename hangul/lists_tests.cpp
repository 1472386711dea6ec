/*
 * Checks the directory listing against real files and both choosers by feeding them scripted keys
 * and reading the pixels they draw. host_.script holds the keys still to be read, and host_.seen
 * gains one screen at each key wait, so seen[0] is the page before the first key and seen[n] the
 * page after n keys. A position is a window line (cursor, from 1) and the number of entries
 * scrolled off above it (top, from 0); the entry chosen is top + cursor.
 */
#include "hangul/lists.h"

#include <gtest/gtest.h>

#include <fstream>

#include "hangul/kit_test_support.h"
#include "hangul/kits_test_support.h"

namespace vex::kit_test {
namespace {

using key::Byte;
using key::Ext;

const std::string kEnter = Byte(13);
const std::string kEscKey = Byte(27);
const std::string kUp = Ext(key::kUp), kDown = Ext(key::kDown), kHome = Ext(key::kHome),
                  kEnd = Ext(key::kEnd), kPgUp = Ext(key::kPgUp), kPgDn = Ext(key::kPgDn);

class ListsTest : public KitTest {
 protected:
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before DirList or ReadAll looks at it.
  void Touch(const std::string& name, const std::string& text = "x") {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  // Entries " ITEM01" ... numbered from 1, the array sized as the programs do.
  static std::vector<std::string> Items(int count) {
    std::vector<std::string> out(size_t(kListCapacity) + 1);
    for (int i = 1; i <= count; ++i) out[size_t(i)] = " ITEM" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    return out;
  }
  // The boxes chooser at (3, 7), 15 wide, highlight 3, as the converter uses it.
  int Choose(const std::vector<std::string>& entries, int count, int height, int& cursor, int& top,
             const std::function<void(int)>& status = {}) {
    // With height 19 the window covers rows 7 to 25. Cells are 8 by 16 pixels, so the tests find
    // row r at y = r * 16 plus an offset.
    return ListChoose(han(), {3, 7, 15, height}, 3, entries, count, cursor, top, status);
  }
  // The screen a fresh chooser draws for this position (Esc closes it).
  Planes FreshPage(const std::vector<std::string>& entries, int count, int height, int cursor, int top) {
    // cursor and top came by value, so the caller's position stays as it is. The script and the
    // seen screens are put aside and restored because this extra run overwrites both.
    auto saved_script = host_.script;
    auto saved_seen = host_.seen;
    host_.script = {kEscKey};
    host_.seen.clear();
    Choose(entries, count, height, cursor, top);
    Planes page = host_.seen.at(0);
    host_.script = saved_script;
    host_.seen = saved_seen;
    return page;
  }
};

TEST_F(ListsTest, DirListInASubdirectoryGivesDotEntriesThenFiles) {
  Touch("ONE.MAP");
  Touch("two.map");
  Touch("notes.txt");
  std::vector<std::string> entries;
  std::array<int, 3> counts{};
  DirList(han(), "*.map", 0, entries, counts);
  EXPECT_EQ(entries.size(), size_t(kListCapacity) + 1);
  // counts[2] includes the directory pass: 2 dot entries + 2 maps = 4. notes.txt fails the
  // pattern.
  EXPECT_EQ(counts[1], 2);
  EXPECT_EQ(counts[2], 4);
  // An entry is 14 characters: a blank, an 8-wide name with "\DIR" or a 12-wide file name in
  // capitals, and a blank.
  EXPECT_EQ(entries[1], " .       \\DIR ");
  EXPECT_EQ(entries[2], " ..      \\DIR ");
  EXPECT_EQ(entries[3], " ONE.MAP      ");
  EXPECT_EQ(entries[4], " TWO.MAP      ");
  EXPECT_EQ(entries[5], "");
}

TEST_F(ListsTest, CaseTwinsAreListedOnceAndOpenTheFileTheListNames) {
  // In both cases the spelling expected to open is the one that sorts first by bytes, capitals
  // before small letters: Stage1.map comes before sTAGE1.MAP and stage1.map.
  struct Case {
    std::vector<std::string> files;
    std::string opened;  // the file the listed name reaches
  } cases[] = {
      {{"STAGE1.MAP", "stage1.map"}, "STAGE1.MAP"},
      {{"stage1.map", "Stage1.map", "sTAGE1.MAP"}, "Stage1.map"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // Each file holds its own name, so the bytes read back tell which spelling was opened.
    for (const auto& f : c.files) Touch(f, f);
    Touch("OTHER.MAP");
    std::filesystem::create_directory(dir_ / "SUB");
    std::filesystem::create_directory(dir_ / "sub");
    std::vector<std::string> entries;
    std::array<int, 3> counts{};
    DirList(han(), "*.map", 0, entries, counts);
    ASSERT_EQ(counts[1], 3) << c.files[1];  // ".", ".." and SUB once
    EXPECT_EQ(entries[3], " SUB     \\DIR ");
    ASSERT_EQ(counts[2], 5);
    EXPECT_EQ(entries[4], " OTHER.MAP    ");
    EXPECT_EQ(entries[5], " STAGE1.MAP   ");
    auto bytes = p().dos.ReadAll("STAGE1.MAP");
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(std::string(bytes.value.begin(), bytes.value.end()), c.opened);
    // The notice on opening names the same spelling first.
    const auto twins = p().dos.CaseTwins("stage1.MAP");
    // The spelling asked for matches none of the files exactly, so they are found only by ignoring
    // case.
    ASSERT_EQ(twins.size(), c.files.size());
    EXPECT_EQ(twins.front(), c.opened);
  }
  EXPECT_TRUE(p().dos.CaseTwins("OTHER.MAP").size() < 2);
}

TEST_F(ListsTest, DirListShowsDirectoriesAndNamesWithoutExtension) {
  std::filesystem::create_directory(dir_ / "STAGES");
  Touch("README");
  Touch("GAME.CFG");
  std::vector<std::string> entries;
  std::array<int, 3> counts{};
  DirList(han(), "*", 0, entries, counts);
  // The directory pass gives ".", "..", README and STAGES: a file without an extension is listed
  // there too, marked like a directory. GAME.CFG appears in neither pass.
  ASSERT_EQ(counts[1], 4);
  EXPECT_EQ(entries[3], " README  \\DIR ");
  EXPECT_EQ(entries[4], " STAGES  \\DIR ");
  // The file pass with "*" finds the extension-less file again, shown with
  // its dot; the directory is not a plain file.
  ASSERT_EQ(counts[2], 5);
  EXPECT_EQ(entries[5], " README.      ");
}

TEST_F(ListsTest, DirListWithNoMatchingFilesStillCountsTheDirectoryPass) {
  // Stale contents show that DirList replaces what it is given: the array grows from 3 to
  // kListCapacity + 1 and the 7s give way to real counts.
  std::vector<std::string> entries(3, "old");
  std::array<int, 3> counts{7, 7, 7};
  DirList(han(), "*.map", 0, entries, counts);
  EXPECT_EQ(counts[1], 2);
  EXPECT_EQ(counts[2], 2);
  EXPECT_EQ(entries.size(), size_t(kListCapacity) + 1);
}

TEST_F(ListsTest, DirListStopsAtTheArraySize) {
  // Starting at 1000 keeps each number at four digits, so name order is number order.
  for (int i = 0; i < kListCapacity + 5; ++i) Touch("F" + std::to_string(1000 + i) + ".MAP");
  std::vector<std::string> entries;
  std::array<int, 3> counts{};
  DirList(han(), "*.map", 0, entries, counts);
  EXPECT_EQ(entries.size(), size_t(kListCapacity) + 1);
  EXPECT_EQ(counts[1], 2);
  EXPECT_EQ(counts[2], kListCapacity);
  // The dot entries take 2 of the 200 places, leaving 198 for files: F1000 to F1197.
  EXPECT_EQ(entries[size_t(kListCapacity)], " F1197.MAP    ");
}

TEST_F(ListsTest, ShortListShowsItsLinesAndGreyBelowAndEndGoesToTheLastLine) {
  auto entries = Items(3);
  int cursor = 1, top = 0;
  Keys({kEnd, kEnter});
  EXPECT_EQ(Choose(entries, 3, 19, cursor, top), 3);
  EXPECT_EQ(cursor, 3);
  EXPECT_EQ(top, 0);
  const Planes& page = host_.seen.at(0);
  // Lines 1-3 are grey boxes, line 1 highlighted (sunken, highlight 3).
  EXPECT_EQ(PixelOf(page, 3 * 8 + 3, 7 * 16 + 8), 3);
  EXPECT_EQ(PixelOf(page, 3 * 8 + 3, 8 * 16 + 8), 7);
  // The rest of the window, rows 10-25, is one grey box.
  for (int row = 10; row <= 25; ++row) EXPECT_EQ(PixelOf(page, 10 * 8, row * 16 + 8), 7) << row;
  EXPECT_EQ(PixelOf(page, 10 * 8, 26 * 16 + 8), 0);
  Shot("list_short", page);
  Shot("list_short_end", host_.seen.at(1));
}

struct MoveCase {
  const char* name;
  int count, height, cursor, top;
  std::vector<std::string> keys;
  int cursor_after, top_after;
};

TEST_F(ListsTest, KeysMoveCursorAndTopAsTheListRulesSay) {
  const MoveCase cases[] = {
      {"PgDn on 30 shows 12-30", 30, 19, 1, 0, {kPgDn}, 19, 11},
      {"PgDn within the list", 50, 19, 4, 0, {kPgDn}, 4, 19},
      {"PgDn near the end", 50, 19, 4, 19, {kPgDn}, 19, 31},
      {"PgDn on a short list", 3, 19, 1, 0, {kPgDn}, 3, 0},
      {"PgUp past the top", 30, 19, 5, 4, {kPgUp}, 1, 0},
      {"PgUp within the list", 50, 19, 5, 25, {kPgUp}, 5, 6},
      {"Home", 30, 19, 7, 11, {kHome}, 1, 0},
      {"End", 30, 19, 2, 0, {kEnd}, 19, 11},
      {"Up on line 1 at the top", 30, 19, 1, 0, {kUp}, 1, 0},
      {"Up on line 1 scrolls", 30, 19, 1, 5, {kUp}, 1, 4},
      {"Up moves the cursor", 30, 19, 6, 5, {kUp, kUp}, 4, 5},
      {"Down at the very end", 30, 19, 19, 11, {kDown}, 19, 11},
      {"Down on the last line scrolls", 30, 19, 19, 3, {kDown, kDown}, 19, 5},
      {"Down moves the cursor", 30, 19, 1, 0, {kDown}, 2, 0},
      {"Down at the end of a short list", 3, 19, 3, 0, {kDown}, 3, 0},
      {"other keys do nothing", 30, 19, 4, 2, {"a", Ext(key::kLeft), Byte(9)}, 4, 2},
  };
  auto entries = Items(50);
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    int cursor = c.cursor, top = c.top;
    host_.script.assign(c.keys.begin(), c.keys.end());
    host_.script.push_back(kEnter);
    host_.seen.clear();
    EXPECT_EQ(Choose(entries, c.count, c.height, cursor, top), c.top_after + c.cursor_after);
    EXPECT_EQ(cursor, c.cursor_after);
    EXPECT_EQ(top, c.top_after);
    // Whatever way the screen got there, it shows what a fresh page of the
    // new position shows.
    Planes last = host_.seen.back();
    // Catches a move or scroll that repaints too little, such as a highlight left behind on the
    // old line.
    EXPECT_TRUE(last == FreshPage(entries, c.count, c.height, cursor, top));
  }
}

TEST_F(ListsTest, UpAtTheTopAndDownAtTheEndChangeNothingOnScreen) {
  auto entries = Items(30);
  int cursor = 1, top = 0;
  Keys({kUp, kEnd, kDown, kEnter});
  EXPECT_EQ(Choose(entries, 30, 19, cursor, top), 30);
  // One screen per key: the first page, then those after Up, End and Down. Up and Down had nowhere
  // to go, so each must leave the page before it unchanged.
  ASSERT_EQ(host_.seen.size(), 4u);
  EXPECT_TRUE(host_.seen[0] == host_.seen[1]);
  EXPECT_TRUE(host_.seen[2] == host_.seen[3]);
  Shot("list_30_end", host_.seen[3]);
}

TEST_F(ListsTest, ScrollingLineByLineMatchesThePageDrawing) {
  auto entries = Items(30);
  int cursor = 1, top = 0;
  for (int i = 0; i < 25; ++i) host_.script.push_back(kDown);
  for (int i = 0; i < 22; ++i) host_.script.push_back(kUp);
  host_.script.push_back(kEnter);
  EXPECT_EQ(Choose(entries, 30, 19, cursor, top), 4);
  EXPECT_EQ(cursor, 1);
  EXPECT_EQ(top, 3);
  // After 25 Downs: top 7, cursor 19.
  EXPECT_TRUE(host_.seen.at(25) == FreshPage(entries, 30, 19, 19, 7));
  EXPECT_TRUE(host_.seen.back() == FreshPage(entries, 30, 19, 1, 3));
}

TEST_F(ListsTest, EscapeReturnsZeroAndKeepsThePosition) {
  auto entries = Items(30);
  int cursor = 1, top = 0;
  Keys({kDown, kDown, kEscKey});
  // Entries count from 1, so 0 cannot be mistaken for a choice.
  EXPECT_EQ(Choose(entries, 30, 19, cursor, top), 0);
  EXPECT_EQ(cursor, 3);
  EXPECT_EQ(top, 0);
}

TEST_F(ListsTest, EmptyListSaysNoFileAndWaitsForOneKey) {
  screen().Clear(0);
  std::vector<std::string> entries(size_t(kListCapacity) + 1);
  int cursor = 1, top = 0;
  Keys({kEnter});
  EXPECT_EQ(Choose(entries, 0, 19, cursor, top), 0);
  // The notice has used up the Enter, which on a filled list would have chosen an entry.
  EXPECT_TRUE(host_.script.empty());
  const Planes& page = host_.seen.at(0);
  EXPECT_EQ(PixelOf(page, 3 * 8 + 1, 7 * 16 + 1), 7);  // the notice box
  EXPECT_EQ(PixelOf(page, 3 * 8 + 1, 8 * 16 + 1), 3);  // the window in the highlight colour
  EXPECT_EQ(PixelOf(page, 3 * 8 + 1, 25 * 16 + 14), 3);
  Shot("list_no_file", page);
}

TEST_F(ListsTest, StatusIsToldWheneverTheCursorLineChanges) {
  auto entries = Items(30);
  int cursor = 18, top = 0;
  std::vector<int> told;
  Keys({kDown, kDown, kUp, kPgDn, kHome, kHome, kEnd, kEnter});
  // The callback gets the window line, not the entry: End reports 19 while entry 30 is under the
  // cursor. Drawing the first page reports nothing, so 18 does not come first. PgDn starts from
  // top 1, and 1 + 19 is held to 11.
  Choose(entries, 30, 19, cursor, top, [&](int c) { told.push_back(c); });
  // 18 -> 19 is a move; the next Down scrolls and keeps the line; Up moves
  // to 18; PgDn ends on line 19; Home goes to line 1, a second Home stays
  // there; End goes to line 19.
  EXPECT_EQ(told, (std::vector<int>{19, 18, 19, 1, 19}));
}

TEST_F(ListsTest, AKeyTakenByTheCallerEndsTheChooserWithThePositionKept) {
  auto entries = Items(30);
  int cursor = 1, top = 0;
  std::vector<std::string> offered;
  // The chooser's own keys are never offered; "a" is declined, Ctrl+Z taken.
  Keys({kDown, "a", Byte(key::kCtrlZ), kEnter});
  const int result =
      ListChoose(han(), {3, 7, 15, 19}, 3, entries, 30, cursor, top, {}, [&](const std::string& k) {
        // Recording before answering captures declined keys too; after false the chooser goes on
        // to the next key.
        offered.push_back(k);
        return k == Byte(key::kCtrlZ);
      });
  EXPECT_EQ(result, kChooserOtherKey);
  EXPECT_EQ(offered, (std::vector<std::string>{"a", Byte(key::kCtrlZ)}));
  EXPECT_EQ(cursor, 2);
  EXPECT_EQ(host_.script.size(), 1u) << "Enter is left for the caller";
}

TEST_F(ListsTest, PositionLeftFromALongerListIsKeptInside) {
  auto entries = Items(30);
  int cursor = 15, top = 20;
  Keys({kEnter});
  EXPECT_EQ(Choose(entries, 3, 19, cursor, top), 3);
  EXPECT_EQ(cursor, 3);
  EXPECT_EQ(top, 0);
}

TEST_F(ListsTest, TextChooserDrawsPlainLinesWithTheCursorIn14On9) {
  Start(Program::IconEditor);
  // A known background of 0 lets the check at row 20 show that nothing is drawn below the window,
  // rows 9 to 19.
  screen().Clear(0);
  auto entries = Items(30);
  int cursor = 2, top = 0;
  Keys({kDown, kEnter});
  EXPECT_EQ(ListChooseText(han(), {32, 9, 12, 11}, {15, 1}, entries, 30, cursor, top), 3);
  const Planes& page = host_.seen.at(0);
  // Each entry begins with a blank: the first cell shows the line's background.
  EXPECT_EQ(PixelOf(page, 32 * 8 + 3, 9 * 16 + 8), 1);
  EXPECT_EQ(PixelOf(page, 32 * 8 + 3, 10 * 16 + 8), 9);
  EXPECT_EQ(PixelOf(page, 32 * 8 + 3, 19 * 16 + 8), 1);
  // No rest-of-window box and nothing past the 11 lines.
  EXPECT_EQ(PixelOf(page, 32 * 8 + 3, 20 * 16 + 8), 0);
  EXPECT_EQ(PixelOf(host_.seen.at(1), 32 * 8 + 3, 10 * 16 + 8), 1);
  EXPECT_EQ(PixelOf(host_.seen.at(1), 32 * 8 + 3, 11 * 16 + 8), 9);
  Shot("list_text", page);
}

TEST_F(ListsTest, TextChooserScrollsLikeTheBoxChooser) {
  Start(Program::IconEditor);
  screen().Clear(0);
  auto entries = Items(30);
  int cursor = 1, top = 0;
  for (int i = 0; i < 14; ++i) host_.script.push_back(kDown);
  host_.script.push_back(kEnter);
  EXPECT_EQ(ListChooseText(han(), {32, 9, 12, 11}, {15, 0}, entries, 30, cursor, top), 15);
  EXPECT_EQ(cursor, 11);
  EXPECT_EQ(top, 4);
  // The same position drawn afresh looks the same (on the program's black
  // background; the lines are not padded to the window's width).
  const Planes scrolled = host_.seen.back();
  screen().Clear(0);
  host_.script = {kEscKey};
  host_.seen.clear();
  // cursor and top still hold the position Enter left, so this run opens directly at top 4.
  ListChooseText(han(), {32, 9, 12, 11}, {15, 0}, entries, 30, cursor, top);
  EXPECT_TRUE(host_.seen.at(0) == scrolled);
}

TEST_F(ListsTest, TextChooserWithNothingToChooseSaysNoFile) {
  Start(Program::IconEditor);
  screen().Clear(0);
  // Only the unused index 0 exists, so there is no entry the chooser could read.
  std::vector<std::string> entries(1);
  int cursor = 1, top = 0;
  Keys({"x"});
  EXPECT_EQ(ListChooseText(han(), {32, 9, 12, 11}, {15, 1}, entries, 0, cursor, top), 0);
  EXPECT_TRUE(host_.script.empty());
  EXPECT_EQ(PixelOf(host_.seen.at(0), 32 * 8, 9 * 16), 1);
}

}  // namespace
}  // namespace vex::kit_test
