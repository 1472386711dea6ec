/*
 * Checks the script line checker against tables of lines with their expected codes, and against
 * random lines whose expected result is worked out from ScriptArgument and ReadScriptNumber. File
 * lookups go to probes over sets in memory, so no game folder is needed. Script text is written as
 * Johab through the _j suffix, and the table tests turn it back to UTF-8 where a failure prints
 * it. The last test counts probe calls to show that KnownFiles remembers its answers.
 */
#include "converter/core/script_checker.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "converter/core/config_file.h"
#include "hangul/text/johab.h"
#include "platform/base/text.h"

namespace vex {
namespace {

// The probe lower-cases the name it is asked for, so the set's entries must be in lower case or
// they are never found. It captures the set by copy and can outlive the argument.
FileProbe Files(std::set<std::string> names) {
  return [names](std::string_view n) { return names.count(LowerAscii(n)) > 0; };
}

// The two codes are numbered apart: 5 in error is a missing file, while 5 in abandon is a line
// whose operands cannot be split and 6 a number out of range.
struct CheckCase {
  std::string_view line;
  int error;
  int abandon;
  std::string_view missing = {};  // the file error 5 names
};

TEST(CheckScriptLine, CommandTable) {
  // A number outside the command's own range is a form error, but one outside 16 bits abandons the
  // run: 22 gives error 3, while 32767.5 rounds to 32768 and gives abandon 6. A missing quiz file
  // is reported ahead of a bad first operand, so "2, a, b, QUIZ2" gives 5 and the same line with
  // QUIZ1 gives 3.
  const CheckCase cases[] = {
      {"##동전+5"_j, 0, 0},
      {"##동전 +5"_j, 0, 0},
      {"##동전 5"_j, 3, 0},
      {"##임시 =1"_j, 0, 0},
      {"##사용 *2"_j, 0, 0},
      {"##체력 /2"_j, 0, 0},
      {"##최대"_j, 3, 0},
      {"##수-5 =0"_j, 0, 0},
      {"##수-0 -1"_j, 0, 0},
      {"##수-9 +1"_j, 0, 0},
      {"##수-X =0"_j, 4, 0},
      {"##교환 0"_j, 3, 0},
      {"##교환 22"_j, 3, 0},
      {"##교환 21"_j, 0, 0},
      {"##교환 1"_j, 0, 0},
      {"##교환 abc"_j, 3, 0},
      {"##교환 &H15"_j, 0, 0},
      {"##교환 20.5"_j, 0, 0},  // rounds to the even 20
      {"##교환 21.5"_j, 3, 0},  // rounds to 22
      {"##워프 36, 50"_j, 0, 0},
      {"##워프 37, 1"_j, 3, 0},
      {"##워프 5"_j, 3, 0},
      {"##워프 1, 51"_j, 3, 0},
      {"##메뉴 예, 아니오"_j, 3, 0},
      {"##메뉴 예, 아니오 (질문)"_j, 0, 0},
      {"##메뉴 )"_j, 0, 0},
      {"##문제 1, a, b, QUIZ1"_j, 0, 0},
      {"##문제 2, a, b, QUIZ1"_j, 3, 0},
      {"##문제 1, a, b, QUIZ2"_j, 5, 0, "QUIZ2.DAT"},
      {"##문제 2, a, b, QUIZ2"_j, 5, 0, "QUIZ2.DAT"},
      {"##문서 INTRO"_j, 0, 0},
      {"##문서 OUTRO"_j, 5, 0, "OUTRO.MSG"},
      {"##음성 HELLO"_j, 0, 0},
      {"##음성 INTRO"_j, 5, 0, "INTRO.VOC"},
      {"##허상"_j, 4, 0},
      {"##마침"_j, 0, 0},
      {"##물품 칼, 방패"_j, 0, 0},
      {"##엔딩"_j, 0, 0},
      {"##"_j, 4, 0},
      {"##메뉴 (예, 아니오)"_j, 0, 5},
      {"##메뉴 (예"_j, 0, 5},
      {"##메뉴 )예("_j, 0, 5},
      {"##교환 40000"_j, 0, 6},
      {"##교환 -32769"_j, 0, 6},
      {"##교환 32767.5"_j, 0, 6},
      {"##워프 1, 1E9"_j, 0, 6},
      {"##물품 40000"_j, 0, 0},  // not read as a number
      {"안녕하세요"_j, 0, 0},
      {"'##허상"_j, 0, 0},
  };
  // INTRO is here only as a .msg, so the sound command naming INTRO must fail: the extension
  // belongs to the lookup.
  FileProbe exists = Files({"quiz1.dat", "intro.msg", "hello.voc"});
  for (const CheckCase& c : cases) {
    std::string line(c.line);
    LineCheck r = CheckScriptLine(line, exists);
    EXPECT_EQ(r.error, c.error) << JohabToUtf8(c.line);
    EXPECT_EQ(r.abandon, c.abandon) << JohabToUtf8(c.line);
    EXPECT_EQ(r.missing_file, c.missing) << JohabToUtf8(c.line);
  }
}

TEST(CheckScriptLine, LabelsMarkersAndLongLines) {
  FileProbe none = Files({});
  std::string label(":시작"_j);
  EXPECT_EQ(CheckScriptLine(label, none).error, 0);
  EXPECT_EQ(label, std::string(":시작."_j));
  std::string marker("#:끝"_j);
  CheckScriptLine(marker, none);
  EXPECT_EQ(marker, std::string("#:끝."_j));

  std::string long_text(60, 'a');
  LineCheck r = CheckScriptLine(long_text, none);
  EXPECT_TRUE(r.cut);
  EXPECT_EQ(long_text, std::string(54, 'a'));

  // The label is exactly 54 bytes, so nothing is cut, and the "." is added after the length test:
  // a checked label may be 55 bytes long.
  std::string long_label = ":" + std::string(53, 'b');
  EXPECT_FALSE(CheckScriptLine(long_label, none).cut);
  EXPECT_EQ(long_label.size(), 55u);
  EXPECT_EQ(long_label.back(), '.');

  // A command word beyond byte 54 is not seen.
  std::string long_command = std::string("##동전"_j) + std::string(50, ' ') + "+5";
  // The word takes 6 bytes and the blanks 50, so "+5" starts past the cut and the command is left
  // without its operand. The blanks up to byte 54 stay.
  EXPECT_EQ(CheckScriptLine(long_command, none).error, 3);
  EXPECT_EQ(long_command.size(), 54u);
}

TEST(ScriptArgument, SplitsByCommasAndParentheses) {
  struct Case {
    std::string_view line;
    int k;
    std::string_view operand;
  };
  // Operand 0 is the text in parentheses, and 1 upwards are the parts between commas. An operand
  // the line does not have is empty, not an error.
  const Case cases[] = {
      {"##워프 12, 30"_j, 1, "12"},
      {"##워프 12, 30"_j, 2, "30"},
      {"##워프 12, 30"_j, 3, ""},
      {"##메뉴 예, 아니오 (질문)"_j, 1, "예"_j},
      {"##메뉴 예, 아니오 (질문)"_j, 2, "아니오"_j},
      {"##메뉴 예, 아니오 (질문)"_j, 0, "질문"_j},
      {"##문제 1, a, b, quiz1"_j, 4, "quiz1"},
      {"##문제 1, a, b, quiz1"_j, 5, ""},
      {"##물품 a,b,c,d,e,f"_j, 5, "e"},
      {"##마침"_j, 1, ""},
      {"##마침"_j, 0, ""},
      {"##동전+5"_j, 1, "+5"},
      {"##게임 x )"_j, 0, ""},
  };
  for (const Case& c : cases) {
    Result<std::string> r = ScriptArgument(c.k, c.line);
    EXPECT_TRUE(r.ok()) << JohabToUtf8(c.line) << " k=" << c.k;
    EXPECT_EQ(r.value, std::string(c.operand)) << JohabToUtf8(c.line) << " k=" << c.k;
  }
  // Refusal depends on the operand asked for: this line yields operand 1 but not operand 2. The
  // random tests therefore try operands 0 to 5 before they expect a line to be accepted.
  EXPECT_EQ(ScriptArgument(2, "##메뉴 (예, 아니오)"_j).error, kAbandonSplit);
  EXPECT_TRUE(ScriptArgument(1, "##메뉴 (예, 아니오)"_j).ok());
  EXPECT_EQ(ScriptArgument(0, "##메뉴 (예"_j).error, kAbandonSplit);
  EXPECT_EQ(ScriptArgument(0, "##메뉴 )예("_j).error, kAbandonSplit);
}

// The check cuts a line's operands in one look along it; on any line it
// must agree with ScriptArgument, which cuts each operand by itself: the
// same refusal of an unsplittable line, and the same warp operands.
TEST(CheckScriptLine, CutsOperandsAsScriptArgumentDoes) {
  // The fixed seed and the plain remainders below give the same lines on each run, so a failure
  // can be repeated.
  std::mt19937 rng(11);
  const std::string alphabet = " ,,()12a9-";
  for (int n = 0; n < 20000; ++n) {
    std::string line(std::string("##워프"_j));
    // At most 48 bytes after the 6-byte word make 54, so no line is cut and both sides see the
    // same text.
    const size_t tail = rng() % 49;
    for (size_t i = 0; i < tail; ++i) line += alphabet[rng() % alphabet.size()];
    int abandon = 0;
    for (int k = 0; k <= 5 && abandon == 0; ++k) abandon = ScriptArgument(k, line).error;
    int error = script_error::kNone;
    if (abandon == 0) {
      const Result<int> column = ReadScriptNumber(ScriptArgument(1, line).value);
      const Result<int> row = ReadScriptNumber(ScriptArgument(2, line).value);
      abandon = row.error ? row.error : column.error;
      // Text that is no number reads as 0, so a missing or wordy operand falls below 1 and counts
      // as a bad form.
      const bool fits = column.value >= 1 && column.value <= 36 && row.value >= 1 && row.value <= 50;
      if (abandon == 0 && !fits) error = script_error::kBadForm;
    }
    std::string checked = line;
    const LineCheck c = CheckScriptLine(checked, Files({}));
    ASSERT_EQ(c.abandon, abandon) << testing::PrintToString(line);
    ASSERT_EQ(c.error, error) << testing::PrintToString(line);
  }
}

// The file a naming command looks for is its operand as ScriptArgument
// cuts and trims it, on any line: blanks inside, around and between the
// commas and parentheses.
TEST(CheckScriptLine, NamesTheFileOfTheOperandScriptArgumentCuts) {
  std::mt19937 rng(12);
  const std::string alphabet = "  ,()ab.";
  const struct {
    std::string_view word;
    int operand;
    std::string_view ext;
  } commands[] = {{"##음성"_j, 1, ".voc"}, {"##문서"_j, 1, ".msg"}, {"##문제"_j, 4, ".dat"}};
  for (int n = 0; n < 20000; ++n) {
    const auto& command = commands[size_t(n) % std::size(commands)];
    std::string line(command.word);
    const size_t tail = rng() % 49;
    for (size_t i = 0; i < tail; ++i) line += alphabet[rng() % alphabet.size()];
    int abandon = 0;
    for (int k = 0; k <= 5 && abandon == 0; ++k) abandon = ScriptArgument(k, line).error;
    std::string checked = line;
    const LineCheck c = CheckScriptLine(checked, Files({}));
    ASSERT_EQ(c.abandon, abandon) << testing::PrintToString(line);
    if (abandon) continue;
    // The probe knows no files, so each line that can be split must end here, even with an empty
    // operand. The alphabet has no digits, so quiz lines also lack a valid first number, and the
    // missing file still wins.
    ASSERT_EQ(c.error, script_error::kNoFile) << testing::PrintToString(line);
    EXPECT_EQ(c.missing_file, UpperAscii(ScriptArgument(command.operand, line).value + std::string(command.ext)))
        << testing::PrintToString(line);
  }
}

TEST(ReadScriptNumber, ReadsLikeTheNumericRules) {
  struct Case {
    std::string_view text;
    int value;
    int error;
  };
  // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and the range is tested
  // after rounding: -32768.6 becomes -32769 and overflows. &H8000 overflows too instead of
  // wrapping to -32768.
  const Case cases[] = {
      {"12", 12, 0},      {" 1 2 ", 12, 0},   {"-7", -7, 0},     {"+3", 3, 0},
      {"abc", 0, 0},      {"", 0, 0},         {"12abc", 12, 0},  {"2.5", 2, 0},
      {"3.5", 4, 0},      {"-2.5", -2, 0},    {"0.5", 0, 0},     {"1.5", 2, 0},
      {"2.51", 3, 0},     {"1E3", 1000, 0},   {"1d2", 100, 0},   {"25E-1", 2, 0},
      {"&H1F", 31, 0},    {"&h7fff", 32767, 0}, {"&O17", 15, 0}, {"&O9", 0, 0},
      {"&HG", 0, 0},      {"32767", 32767, 0}, {"-32768", -32768, 0},
      {"32768", 0, 6},    {"&H8000", 0, 6},   {"1E40", 0, 6},    {"-32768.6", 0, 6},
      {".", 0, 0},        {"- 5", -5, 0},
  };
  for (const Case& c : cases) {
    Result<int> r = ReadScriptNumber(c.text);
    EXPECT_EQ(r.error, c.error) << c.text;
    // The value is compared only where no error is expected; the 0 in the overflow rows is a
    // filler.
    if (!c.error) {
      EXPECT_EQ(r.value, c.value) << c.text;
    }
  }
}

TEST(ScriptErrorMessage, CodesOneToFive) {
  EXPECT_EQ(ScriptErrorMessage(3), "명령어 형식이 잘못 되었네요."_j);
  EXPECT_EQ(ScriptErrorMessage(4), "명령어 아니네요."_j);
  EXPECT_EQ(ScriptErrorMessage(5), "해당 파일이 없네요."_j);
  EXPECT_FALSE(ScriptErrorMessage(1).empty());
  EXPECT_FALSE(ScriptErrorMessage(2).empty());
  EXPECT_TRUE(ScriptErrorMessage(6).empty());
}

}  // namespace
}  // namespace vex

namespace vex {
namespace {

// Naming a file does not check the line: "##동전 5", which CheckScriptLine refuses for its form,
// gives an empty name and no error.
TEST(FileNamedByLine, TheThreeNamingCommandsAndNothingElse) {
  struct Case {
    std::string_view line;
    std::string file;
  } cases[] = {
      {"##문서 intro"_j, "intro.MSG"},
      {"##음성 well"_j, "well.VOC"},
      {"##문제 1, 2, 3, quiz"_j, "QUIZ.DAT"},  // quiz names are upper-cased
      {"##문서 "_j, ".MSG"},                   // an empty operand: the extension alone
      {"##동전 5"_j, ""},
      {"plain text", ""},
  };
  for (const Case& c : cases) {
    Result<std::string> named = FileNamedByLine(c.line);
    ASSERT_TRUE(named.ok()) << c.line;
    EXPECT_EQ(named.value, c.file) << c.line;
  }
}

}  // namespace
}  // namespace vex

namespace vex {
namespace {

// Names of every length up to past the 16 bytes kept as two words, that
// differ only in their last byte or in where the operand ends: each is asked
// of the probe once, and each gets its own answer.
TEST(KnownFiles, AsksTheProbeOncePerNameAndKeepsNamesApart) {
  std::map<std::string, int> asked;
  std::set<std::string> there;
  // The probe holds both containers by reference, so names put into the set below still count,
  // provided the questions start after it is filled.
  KnownFiles files([&](std::string_view name) {
    ++asked[std::string(name)];
    return there.count(std::string(name)) > 0;
  });
  std::vector<std::pair<std::string, std::string>> questions;
  // With a 4-byte extension the names run from 4 to 22 bytes, and operands over 12 bytes pass the
  // 16-byte limit. The zero byte as a last letter checks that a name ending in it is not taken for
  // the shorter one.
  for (size_t n = 0; n <= 18; ++n)
    for (char last : {'a', 'b', '\0'}) {
      std::string operand(n, 'q');
      if (n > 0) operand.back() = last;
      for (const char* ext : {".voc", ".msg"}) {
        questions.emplace_back(operand, ext);
        // Names that differ only in a or b get different answers at some lengths: for n = 2 only
        // the b name is there, for n = 3 the a name is and the b name is not.
        if ((n + (last == 'b')) % 3 == 0) there.insert(operand + ext);
      }
    }
  questions.emplace_back("qqqa.", "voc");  // the same name as "qqqa" + ".voc"
  for (int round = 0; round < 2; ++round)
    for (const auto& [operand, ext] : questions)
      EXPECT_EQ(files.Exists(operand, ext), there.count(operand + ext) > 0)
          << testing::PrintToString(operand) << ext << " round " << round;
  // The second round, and the name asked under two different splits, must be answered from memory,
  // so no count may pass 1.
  for (const auto& [name, times] : asked) EXPECT_EQ(times, 1) << testing::PrintToString(name);
  EXPECT_EQ(asked.count("qqqa.voc"), 1u);
}

}  // namespace
}  // namespace vex
