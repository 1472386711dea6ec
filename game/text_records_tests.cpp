// The readers of a built game's records against the compilers that write
// them: what the converter writes reads back as the lines it was given.

#include <gtest/gtest.h>

#include "converter/core/stage_compiler.h"
#include "converter/core/text_compilers.h"
#include "game/config_format.h"
#include "game/script_operands.h"
#include "game/stage_records.h"
#include "game/text_records.h"
#include "hangul/text/johab.h"

namespace vex {
namespace {

// Makes an owning string of a Johab literal, so that it can fill the vectors compared with decoded
// lines.
std::string J(std::string_view s) { return std::string(s); }

TEST(GameRecords, QuizQuestionsAreCutAtLabelLines) {
  // Six lines of 6, 9, 7, 6, 7 and 7 bytes: records at 37, 44, 54, 62, 69, 77.
  const std::vector<std::string> lines = {J(":문제1"_j), J("질문 하나"_j), J(":문서끝"_j),
                                          J(":문제2"_j), J("질문 둘"_j),   J(":문서끝"_j)};
  const QuizRead read = DecodeQuiz(CompileQuizLines(lines, {}).bytes);
  ASSERT_TRUE(read.ok());
  // Two 4-byte entries follow the 29-byte header, so the first record is at offset 37. Positions
  // count from 1: offsets 37 and 62 are stored as 38 and 63.
  EXPECT_EQ(read.quiz.index, (std::vector<int64_t>{38, 63}));
  ASSERT_EQ(read.quiz.records.size(), 6u);
  EXPECT_EQ(read.quiz.records[2].position, 55);
  EXPECT_EQ(read.quiz.records[2].length, 7u);
  ASSERT_EQ(read.quiz.questions.size(), 2u);
  // The end label stops the cut and joins no question, so six records give two questions of two
  // lines.
  EXPECT_EQ(read.quiz.questions[0], (std::vector<std::string>{J(":문제1"_j), J("질문 하나"_j)}));
  EXPECT_EQ(read.quiz.questions[1], (std::vector<std::string>{J(":문제2"_j), J("질문 둘"_j)}));
}

TEST(GameRecords, BrokenQuizFilesSayWhatIsWrong) {
  std::vector<uint8_t> good = CompileQuizLines({":a", "x", ":b", "y"}, {}).bytes;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    QuizFault fault;
    size_t questions;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, QuizFault::kSignature, 0});
  // Forty bytes pass the length test, so it is the signature comparison that has to refuse this
  // one.
  cases.push_back({"another file", std::vector<uint8_t>(40, 'x'), QuizFault::kSignature, 0});
  // Holds the header and half of the first entry, while a count of 2 needs 29 + 8 = 37 bytes.
  std::vector<uint8_t> index_cut(good.begin(), good.begin() + 31);
  cases.push_back({"index cut", index_cut, QuizFault::kIndexShort, 0});
  std::vector<uint8_t> negative = good;
  // Byte 28 is the high byte of the 16-bit count, so 0x80 sets its sign bit.
  negative[28] = 0x80;
  cases.push_back({"negative count", negative, QuizFault::kIndexShort, 0});
  // Cuts into the record of "y". The label ":b" is still whole, so both questions are built, the
  // second with its label alone.
  std::vector<uint8_t> record_cut(good.begin(), good.end() - 1);
  cases.push_back({"last record cut", record_cut, QuizFault::kRecordShort, 2});
  std::vector<uint8_t> bad_entry = good;
  // Turns the first entry from 38 into 2, which no record has as its position; the second entry
  // still yields its question.
  bad_entry[29] = 2;  // points into the index
  cases.push_back({"entry between records", bad_entry, QuizFault::kBadIndex, 1});
  for (const Case& c : cases) {
    const QuizRead read = DecodeQuiz(c.bytes);
    EXPECT_EQ(read.fault, c.fault) << c.what;
    EXPECT_EQ(read.quiz.questions.size(), c.questions) << c.what;
    EXPECT_FALSE(QuizFaultWords(read.fault).empty()) << c.what;
  }
}

TEST(GameRecords, MessagesAndScriptsReadBackTheirLines) {
  // The shortest and the longest line a record can hold, with a Korean one between them.
  const std::vector<std::string> lines = {"", J("안녕"_j), std::string(54, 'x')};
  EXPECT_EQ(DecodeMessages(CompileMessageLines(lines, {}).bytes), lines);
  EXPECT_EQ(DecodeVex(EncodeVex(lines)), lines);
  std::vector<uint8_t> cut = EncodeVex(lines);
  // Three records take 162 bytes; 161 hold only two whole ones.
  cut.pop_back();
  EXPECT_EQ(DecodeVex(cut).size(), 2u);  // the cut-short record is left out
}

TEST(GameRecords, IndexRecordsReadBack) {
  const std::vector<InxRecord> index = {{3, 4, 1, J("문지기"_j)}, {10, 2, 0, J("##동전"_j)}};
  const std::vector<InxRecord> read = DecodeInx(EncodeInx(index));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].column, 3);
  EXPECT_EQ(read[0].section_start, 1);
  // Index text keeps its padding, unlike script lines: 6 bytes of text come back with 14 blanks.
  EXPECT_EQ(read[1].text, J("##동전"_j) + std::string(20 - 6, ' '));
}

TEST(GameRecords, OperandsAsTheCheckerCutsThem) {
  const std::string line = J("##메뉴 예, 아니오 (질문)"_j);
  EXPECT_EQ(ScriptArgument(1, line).value, J("예"_j));
  EXPECT_EQ(ScriptArgument(2, line).value, J("아니오"_j));
  EXPECT_EQ(ScriptArgument(0, line).value, J("질문"_j));
  EXPECT_EQ(ScriptArgumentView(2, line).value, J("아니오"_j));
  // The parenthesis opens but is not closed, so operand 0 has no end to cut at.
  EXPECT_EQ(ScriptArgument(0, J("##메뉴 (예"_j)).error, kAbandonSplit);
  EXPECT_EQ(ReadScriptNumber(" 1 2").value, 12);
  EXPECT_EQ(ReadScriptNumber("&H1F").value, 31);
  EXPECT_EQ(ReadScriptNumber("40000").error, kAbandonOverflow);
}

}  // namespace
}  // namespace vex
