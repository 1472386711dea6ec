/*
 * Checks both printed forms of the findings and the exit code that Report draws from them. The
 * tests of the forms share one list of four findings, so a change to it has to be followed in the
 * expected text, the file names and the JSON checks.
 */
#include "cli/findings_output.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "hangul/text/johab.h"

namespace vex::cli {
namespace {

// Each entry takes another path through the output: a number without a code, a map cell with a
// lint code, a number under the code "script", and a file failure with no place at all. The Korean
// texts are Johab here, while the expected strings are UTF-8, so the conversion is tested too.
std::vector<Finding> Sample() {
  return {
      {"STAGE1.TXT", 12, {}, Severity::Error, 3, "", std::string("명령어 형식이 잘못 되었네요."_j),
       std::string("##워프 37, 1"_j), false},
      {"STAGE1.MAP", {}, std::pair{17, 3}, Severity::Warning, 0, "warp-unpaired", "no way back", "", false},
      {"STAGE2.TXT", 4, {}, Severity::Error, 4, "script", std::string("명령어 아니네요."_j), "##X", false},
      {"HERO.ICN", {}, {}, Severity::Error, 0, "", "permission denied", "", true},
  };
}

TEST(FindingsOutput, TextNamesPlaceSeverityCodeMessageAndLine) {
  EXPECT_EQ(FindingsText(Sample()),
            "STAGE1.TXT:12:1: error: 명령어 형식이 잘못 되었네요.: ##워프 37, 1 [script-3]\n"
            "STAGE1.MAP:17:3: warning: no way back [warp-unpaired]\n"
            "STAGE2.TXT:4:1: error: 명령어 아니네요.: ##X [script-4]\n"
            "HERO.ICN:1:1: error: permission denied [file]\n");
}

// The patterns by which common editors pick diagnostics out of a build's
// output: the gcc matcher of VS Code's tasks, Vim's default errorformat for
// gcc, and Emacs's compilation-mode gnu form, as regular expressions.
TEST(FindingsOutput, EveryLineMatchesTheEditorsProblemPatterns) {
  // The first two patterns know only warning and error, so a finding of severity Note added to
  // Sample would fail here.
  const std::regex patterns[] = {
      std::regex(R"(^(.*?):(\d+):(\d*):?\s+(?:fatal\s+)?(warning|error):\s+(.*)$)"),
      std::regex(R"(^([^:]+):(\d+):(\d+): (warning|error): (.*)$)"),
      std::regex(R"(^([^:\s][^:]*):([0-9]+):([0-9]+): ?(warning|error)?:? ?.*$)"),
  };
  std::string text = FindingsText(Sample());
  std::istringstream lines(text);
  const char* files[] = {"STAGE1.TXT", "STAGE1.MAP", "STAGE2.TXT", "HERO.ICN"};
  int k = 0;
  for (std::string line; std::getline(lines, line); ++k) {
    for (const std::regex& p : patterns) {
      std::smatch m;
      // An ASSERT, because the captured file name below means nothing when the line did not match.
      ASSERT_TRUE(std::regex_match(line, m, p)) << line;
      EXPECT_EQ(m[1], files[k]) << line;
    }
  }
  // Without this count the test would also pass on output with no lines, as the loop would then
  // check nothing.
  EXPECT_EQ(k, 4);
}

TEST(FindingsOutput, JsonHasEveryFieldWithNullsForWhatIsNotThere) {
  nlohmann::json j = nlohmann::json::parse(FindingsJson(Sample()));
  ASSERT_TRUE(j.is_array());
  ASSERT_EQ(j.size(), 4u);
  // Compares the whole object, so a missing or an additional key fails as well as a wrong value.
  EXPECT_EQ(j[0], nlohmann::json::parse(R"({"file": "STAGE1.TXT", "line": 12, "column": 1, "cell": null,
      "severity": "error", "code": "script-3", "message": "명령어 형식이 잘못 되었네요.: ##워프 37, 1"})"));
  EXPECT_EQ(j[1]["cell"], nlohmann::json::parse("[17, 3]"));
  // A finding on a map cell has no line, and JSON says so with null where the text form puts the
  // cell's column.
  EXPECT_TRUE(j[1]["line"].is_null());
  EXPECT_EQ(j[1]["severity"], "warning");
  EXPECT_EQ(j[1]["code"], "warp-unpaired");
  EXPECT_EQ(j[2]["code"], "script-4");
  EXPECT_EQ(j[2]["message"], "명령어 아니네요.: ##X");
  EXPECT_EQ(j[3]["code"], "file");
  EXPECT_EQ(FindingsJson({}), "[]\n");
}

// The expected codes are plain numbers rather than the constants, so changing a constant's value
// fails the test.
TEST(FindingsOutput, ExitCodeFollowsTheWorstFinding) {
  struct Case {
    std::vector<Finding> findings;
    int exit;
  };
  Finding warning{"A.TXT", 1, {}, Severity::Warning, 1, "", "w", "", false};
  Finding error{"A.TXT", 2, {}, Severity::Error, 3, "", "e", "", false};
  Finding failure{"A.TXT", {}, {}, Severity::Error, 0, "", "no such file", "", true};
  // The pair of error and failure gives 3 although both have severity Error, and the last case has
  // the failure first, to show that the order of findings does not matter.
  const Case cases[] = {{{}, 0}, {{warning}, 0}, {{warning, error}, 1}, {{error, failure}, 3}, {{failure, warning}, 3}};
  for (const Case& c : cases) {
    // A new report for each case, since findings pile up in a report and would carry over.
    Report r;
    for (const Finding& f : c.findings) r.Add(f);
    EXPECT_EQ(r.ExitCode(), c.exit) << c.findings.size();
  }
}

}  // namespace
}  // namespace vex::cli
