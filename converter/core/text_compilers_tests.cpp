/*
 * Checks the two text compilers at two levels: lines passed in memory, and files read and written
 * through a scratch game folder. Expected text is built with EncodeText, so these tests pin the
 * layout, lengths and positions of the records and not the shift itself. Hooks that return false
 * stop a run part way, and the bytes and counters it leaves are then examined. The file-level
 * tests compare a run's bytes with the file on disk and look at which file an error names.
 */
#include "converter/core/text_compilers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "converter/core/test_game_dir.h"
#include "hangul/text/config_text.h"
#include "hangul/text/johab.h"

namespace vex {
namespace {

using namespace testing_dir;

// std::string is not built implicitly from a string_view, so Johab literals in the braced line
// lists go through here.
std::string S(std::string_view v) { return std::string(v); }
std::string AsString(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

TEST(CompileMessages, CommentSkippedEmptyLineKept) {
  TextRun run = CompileMessageLines({"' note", "", S("안녕"_j)}, {});
  std::string second = EncodeText("안녕"_j);
  // The padding comes after EncodeText and is therefore plain blanks: 4 shifted bytes, then 50
  // spaces. The empty line is a record of 54 such blanks.
  second.resize(54, ' ');
  EXPECT_EQ(AsString(run.bytes), std::string(54, ' ') + second);
  EXPECT_EQ(run.counters.total, 3);
  EXPECT_EQ(run.counters.stored, 2);
}

TEST(CompileMessages, LongLinesAreCutAndCancelStops) {
  TextHooks hooks;
  // The hook runs after a line is stored, so its first answer, false because 1 < 1 fails, still
  // leaves that record in the output; "b" is not reached.
  hooks.stored = [](const TextCounters& n) { return n.stored < 1; };
  TextRun run = CompileMessageLines({std::string(60, 'a'), "b"}, hooks);
  EXPECT_EQ(run.end, RunEnd::Cancelled);
  EXPECT_EQ(AsString(run.bytes), EncodeText(std::string(54, 'a')));
}

TEST(CompileQuiz, SixLineExample) {
  std::vector<std::string> lines = {S(":문제1"_j), S("질문 하나"_j), S(":문서끝"_j),
                                    S(":문제2"_j), S("질문 둘"_j),   S(":문서끝"_j)};
  TextRun run = CompileQuizLines(lines, {});
  const std::vector<uint8_t>& b = run.bytes;
  // 29 bytes up to the index, two 4-byte entries, then six records of a length byte and text: 37 +
  // 7 + 10 + 8 + 7 + 8 + 8 = 85.
  ASSERT_EQ(b.size(), 85u);
  EXPECT_EQ(AsString(b).substr(0, 26), "Vex-Pro 1.50 Sub Data File");
  EXPECT_EQ(b[26], 0x1A);
  EXPECT_EQ(GetI16(b.data() + 27), 2);
  // Index entries count from 1: the two label records start at offsets 37 and 62 and are entered
  // as 38 and 63.
  EXPECT_EQ(GetI32(b.data() + 29), 38);
  EXPECT_EQ(GetI32(b.data() + 33), 63);
  const size_t offsets[] = {37, 44, 54, 62, 69, 77};
  for (size_t k = 0; k < 6; ++k) {
    std::string shifted = EncodeText(lines[k]);
    ASSERT_EQ(b[offsets[k]], shifted.size()) << k;
    EXPECT_EQ(AsString(b).substr(offsets[k] + 1, shifted.size()), shifted) << k;
  }
  EXPECT_EQ(run.counters.questions, 2);
  EXPECT_EQ(run.counters.stored, 6);
}

TEST(CompileQuiz, NoLabelsTrailingBlanksAndLongLines) {
  TextRun plain = CompileQuizLines({"'c", "abc"}, {});
  EXPECT_EQ(GetI16(plain.bytes.data() + 27), 0);
  ASSERT_EQ(plain.bytes.size(), 29u + 4);
  EXPECT_EQ(plain.bytes[29], 3);

  // Trailing blanks go before the length is taken, so the end label is 1 + 3 * 2 = 7 bytes. It
  // opens no question, hence the count of 0 and no index; the next record starts at 29 + 8 = 37.
  TextRun end = CompileQuizLines({S(":문서끝"_j) + "   ", std::string(60, 'q')}, {});
  EXPECT_EQ(GetI16(end.bytes.data() + 27), 0);
  EXPECT_EQ(end.bytes[29], 7);
  EXPECT_EQ(AsString(end.bytes).substr(30, 7), EncodeText(":문서끝"_j));
  EXPECT_EQ(end.bytes[37], 54);
  EXPECT_EQ(end.bytes.size(), 37u + 55);
}

TEST(CompileQuiz, CancelKeepsHeaderCountAndEntriesSoFar) {
  TextHooks hooks;
  hooks.stored = [](const TextCounters& n) { return n.stored < 2; };
  TextRun run = CompileQuizLines({":a", "x", ":b", "y"}, hooks);
  EXPECT_EQ(run.end, RunEnd::Cancelled);
  // Both labels are counted though the run stops after "x", and the index has room for both, which
  // puts the first record at 37.
  EXPECT_EQ(GetI16(run.bytes.data() + 27), 2);
  EXPECT_EQ(GetI32(run.bytes.data() + 29), 38);
  EXPECT_EQ(GetI32(run.bytes.data() + 33), 0);  // not yet written
  EXPECT_EQ(run.bytes.size(), 37u + 3 + 2);
}

// A run stopped at the line limit still counts, in its header, the
// questions it never reached; their entries stay zero.
TEST(CompileQuiz, TheLineLimitKeepsTheCountOfQuestionsBeyondIt) {
  struct Case {
    const char* what;
    std::vector<std::string> head;
    size_t size;
  };
  // The sizes show when the index appears: with nothing stored the output ends after the count, at
  // 29; one stored record brings the 4-byte index, then a length byte and "x".
  const Case cases[] = {
      {"nothing stored before the limit", {}, 29},
      {"one record stored", {"x"}, 29 + 4 + 2},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = c.head;
    // resize fills just the added elements, so a head line stays first and ":q" lands right behind
    // kCounterLimit lines.
    lines.resize(size_t(kCounterLimit), "'comment");
    lines.push_back(":q");
    lines.push_back("y");
    TextRun run = CompileQuizLines(lines, {});
    EXPECT_EQ(run.end, RunEnd::TooLarge) << c.what;
    EXPECT_EQ(GetI16(run.bytes.data() + 27), 1) << c.what;
    ASSERT_EQ(run.bytes.size(), c.size) << c.what;
    if (c.size > 29) {
      EXPECT_EQ(GetI32(run.bytes.data() + 29), 0) << c.what;
    }
  }
}

// With a stored mask the hook is called on the first stored line and on
// every 64th after it, and the live counters follow every line; the run
// stops after the line whose call says so.
TEST(CompileMessages, TheStoredHookComesOnTheLinesOfItsMask) {
  std::vector<std::string> lines(200, "text");
  lines[3] = "'comment";
  std::vector<int> called_at;
  TextCounters live;
  TextHooks hooks;
  hooks.stored_mask = 63;
  hooks.live = &live;
  hooks.stored = [&](const TextCounters& n) {
    called_at.push_back(n.stored);
    // Holds only if the live copy is made before the hook is called.
    EXPECT_EQ(live.stored, n.stored);
    return n.stored < 129;
  };
  TextRun run = CompileMessageLines(lines, hooks);
  EXPECT_EQ(called_at, (std::vector<int>{1, 65, 129}));
  EXPECT_EQ(run.end, RunEnd::Cancelled);
  EXPECT_EQ(run.counters.stored, 129);
  EXPECT_EQ(live.total, 130);  // the comment was read too
}

TEST(CompileTextFiles, WriteTheirOutputs) {
  GameDir g;
  Put(g.path / "INTRO.TXT", CrLf({"hello", "'x", ":q"}));
  TextFileRun m = CompileMessages(g.dos, "INTRO", {});
  ASSERT_EQ(m.file_error, 0);
  EXPECT_EQ(Get(g.path / "INTRO.MSG"), AsString(m.run.bytes));
  // Two records of 54 bytes: the comment is dropped, and ":q" is ordinary text to the message
  // compiler.
  EXPECT_EQ(Get(g.path / "INTRO.MSG").size(), 108u);
  TextFileRun q = CompileQuiz(g.dos, "INTRO", {});
  ASSERT_EQ(q.file_error, 0);
  EXPECT_EQ(Get(g.path / "INTRO.DAT"), AsString(q.run.bytes));
  EXPECT_EQ(CompileQuiz(g.dos, "NONE", {}).file_error, dos_error::kFileNotFound);
}

TEST(CompileTextFiles, AFolderInPlaceOfTheOutputIsNamed) {
  GameDir g;
  Put(g.path / "INTRO.TXT", CrLf({"hello", ":q"}));
  // The input can still be read, so the failure falls on the output's name; without an input it is
  // the .TXT that is named.
  std::filesystem::create_directory(g.path / "INTRO.MSG");
  std::filesystem::create_directory(g.path / "INTRO.DAT");
  TextFileRun m = CompileMessages(g.dos, "INTRO", {});
  EXPECT_NE(m.file_error, 0);
  EXPECT_EQ(m.error_file, "INTRO.MSG");
  TextFileRun q = CompileQuiz(g.dos, "INTRO", {});
  EXPECT_NE(q.file_error, 0);
  EXPECT_EQ(q.error_file, "INTRO.DAT");
  EXPECT_EQ(CompileQuiz(g.dos, "NONE", {}).error_file, "NONE.TXT");
}

}  // namespace
}  // namespace vex

namespace vex {
namespace {

TEST(CompileTextFiles, Utf8InputIsConvertedAndUnencodableTextRefused) {
  GameDir g;
  Put(g.path / "HELLO.TXT", "' comment\r\n안녕 ☺\r\n");
  TextFileRun r = CompileMessages(g.dos, "HELLO", {});
  ASSERT_EQ(r.file_error, 0);
  EXPECT_EQ(r.encoding, TextEncoding::Utf8);
  std::string record = EncodeText(S("안녕 "_j) + "\xD4\x81");
  record.resize(kMsgRecordBytes, ' ');
  EXPECT_EQ(Get(g.path / "HELLO.MSG"), record);

  Put(g.path / "QUIZ.TXT", ":문제\r\n한자 없는 글자 😀\r\n");
  TextFileRun q = CompileQuiz(g.dos, "QUIZ", {});
  ASSERT_TRUE(q.text_fault);
  // Lines count from 1, and the emoji, which has no Johab code, stands on the second.
  EXPECT_EQ(q.text_fault->line, 2);
  EXPECT_FALSE(std::filesystem::exists(g.path / "QUIZ.DAT"));
}

}  // namespace
}  // namespace vex
