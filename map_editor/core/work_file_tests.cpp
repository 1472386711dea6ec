/*
 * Pins down how WorkText keeps text as fixed 54-byte records when lines are cut, padded, deleted,
 * inserted and counted. Delete and InsertEmpty return the new line count, which the tests hand to
 * the next call; the number of records can stay higher, because a deletion leaves marked records
 * behind. Building a second WorkText from Bytes() plays the part of reopening the file, so the
 * marks have to survive that trip.
 */
#include "map_editor/core/work_file.h"

#include <gtest/gtest.h>

namespace vex {
namespace {

TEST(WorkFile, RecordsAreCutOrPaddedTo54Bytes) {
  std::string long_line(60, 'a');
  WorkText w = WorkText::FromLines({":start", long_line, "end   "});
  ASSERT_EQ(w.Bytes().size(), 3 * 54u);
  EXPECT_EQ(w.Record(1), ":start" + std::string(48, ' '));
  EXPECT_EQ(w.Record(2), std::string(54, 'a'));
  EXPECT_EQ(w.LineCount(), 3);
  // Trailing spaces are lost when the text is written back.
  EXPECT_EQ(w.ToLines(), (std::vector<std::string>{":start", std::string(54, 'a'), "end"}));
}

TEST(WorkFile, DeletingTheLastLineLeavesAMarkThatLaterReadsSkip) {
  WorkText w = WorkText::FromLines({"a", "b", "c"});
  int count = w.Delete(3, 3);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(w.Records(), 3);
  EXPECT_TRUE(w.IsDeletionMark(3));
  WorkText reread(w.Bytes());  // the next use of the editor
  EXPECT_EQ(reread.LineCount(), 2);
  EXPECT_EQ(reread.ToLines(), (std::vector<std::string>{"a", "b"}));
  // The first argument is the line count of 2, not the 3 records, so the mark in record 3 is not
  // handled as a line.
  count = reread.Delete(count, 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(WorkText(reread.Bytes()).ToLines(), (std::vector<std::string>{"b"}));
}

TEST(WorkFile, TheOnlyLineIsEmptiedInsteadOfRemoved) {
  WorkText w = WorkText::FromLines({"only"});
  EXPECT_EQ(w.Delete(1, 1), 1);
  EXPECT_EQ(w.LineCount(), 1);
  EXPECT_EQ(w.ToLines(), (std::vector<std::string>{""}));
}

TEST(WorkFile, InsertMovesLinesDownOverOldMarks) {
  WorkText w = WorkText::FromLines({"a", "b", "c"});
  int count = w.Delete(3, 1);  // b c, mark at 3
  // Line c moves from record 2 to record 3 and takes the place of the mark.
  count = w.InsertEmpty(count, 2);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(w.ToLines(), (std::vector<std::string>{"b", "", "c"}));
  count = w.InsertEmpty(count, 4);  // after the last line
  EXPECT_EQ(w.ToLines(), (std::vector<std::string>{"b", "", "c", ""}));  // an empty last line is a line
  EXPECT_EQ(count, 4);
  EXPECT_EQ(w.Records(), 4);
}

TEST(WorkFile, LineCountOfOddLengthsAndMarkOnlyFiles) {
  std::string mark = std::string(1, kDeletionMark) + std::string(53, ' ');
  struct Case {
    std::string bytes;
    int records, lines;
  } cases[] = {
      {"", 0, 0},
      {std::string(54, 'x'), 1, 1},
      {std::string(80, 'x'), 1, 1},   // 80/54 rounds to 1
      {std::string(82, 'x'), 2, 2},   // 82/54 rounds to 2
      {mark + mark, 2, 0},
      {std::string(54, 'x') + mark + std::string(54, 'y') + mark, 4, 3},
  };
  for (const auto& c : cases) {
    WorkText w(std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()));
    EXPECT_EQ(w.Records(), c.records) << c.bytes.size();
    // Only marks at the end are left out of the count: in the last case the mark between x and y
    // still counts, so four records give three lines.
    EXPECT_EQ(w.LineCount(), c.lines) << c.bytes.size();
  }
}

}  // namespace
}  // namespace vex
