/*
 * Feeds whole argument lists to ParseOptions and compares the fields that come back. Three of the
 * tests are tables walked by a loop, so a new case is usually one more row. They cover where
 * options may stand, the forms a value can take, help without a subcommand, and which word after
 * --web counts as a page. No game folder is needed, because parsing never looks at the disk.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

namespace vex::cli {
namespace {

// One row of the first table. When error_part is set, the other expectations are not compared: the
// row for "export A.ICN -o" lists no operands, though the parser has already stored A.ICN by the
// time it fails.
struct Case {
  std::vector<std::string> args;
  std::string command;
  std::vector<std::string> operands;
  std::string directory;
  // Rows fill these by position, so their order here must match the three booleans in each row.
  bool json, all, no_convert;
  std::string error_part;  // empty: no error
};

TEST(Options, GlobalOptionsAnywhereAndSubcommandOptionsInTheirPlace) {
  const Case cases[] = {
      {{"check", "stage1", "STAGE2"}, "check", {"stage1", "STAGE2"}, "", false, false, false, ""},
      {{"-C", "game", "--json", "lint"}, "lint", {}, "game", true, false, false, ""},
      {{"lint", "-Cgame", "DEMO", "--json"}, "lint", {"DEMO"}, "game", true, false, false, ""},
      {{"compile", "--all"}, "compile", {}, "", false, true, false, ""},
      {{"build", "--no-convert", "DEMO"}, "build", {"DEMO"}, "", false, false, true, ""},
      {{"show", "--", "-odd.txt"}, "show", {"-odd.txt"}, "", false, false, false, ""},
      {{"frobnicate"}, "frobnicate", {}, "", false, false, false, "unknown subcommand"},
      {{"lint", "--fast"}, "lint", {}, "", false, false, false, "unknown option --fast"},
      {{"lint", "-C"}, "lint", {}, "", false, false, false, "-C needs a folder"},
      {{"lint", "--all"}, "lint", {}, "", false, true, false, "--all belongs to vex compile"},
      {{"compile", "--no-convert"},
       "compile",
       {},
       "",
       false,
       false,
       true,
       "--no-convert belongs to vex build"},
      {{"export", "A.ICN", "-o"}, "export", {}, "", false, false, false, "-o needs a file"},
      {{"lint", "-o", "x.png"}, "lint", {}, "", false, false, false, "-o belongs to"},
      {{"export", "--remap", "A.ICN"},
       "export",
       {},
       "",
       false,
       false,
       false,
       "--remap belongs to vex import"},
      {{"import", "A.png", "A.ICN", "--marks"}, "import", {}, "", false, false, false, "--marks belongs"},
      {{"show", "--to-utf8", "A.TXT"}, "show", {}, "", false, false, false, "belong to vex text"},
  };
  for (const Case& c : cases) {
    Options o = ParseOptions(c.args);
    // Names the failing row by its first two arguments; a row therefore needs at least one.
    std::string where = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
    if (!c.error_part.empty()) {
      // A part of the message is enough, so rewording the rest of it does not break the row.
      EXPECT_NE(o.error.find(c.error_part), std::string::npos) << where << ": " << o.error;
      continue;
    }
    EXPECT_EQ(o.error, "") << where;
    EXPECT_EQ(o.command, c.command) << where;
    EXPECT_EQ(o.operands, c.operands) << where;
    EXPECT_EQ(o.directory, c.directory) << where;
    EXPECT_EQ(o.json, c.json) << where;
    EXPECT_EQ(o.all, c.all) << where;
    EXPECT_EQ(o.no_convert, c.no_convert) << where;
  }
}

TEST(Options, ValuesOfTheFileOptionsInEveryForm) {
  struct ValueCase {
    std::vector<std::string> args;
    std::string output, palette;
    std::vector<std::string> operands;
  };
  // The last row fixes that -o takes the next argument whatever it starts with: "-dash.txt" is the
  // output file, not an unknown option.
  const ValueCase cases[] = {
      {{"export", "A.ICN", "-o", "out.png", "--palette", "P.pal"}, "out.png", "P.pal", {"A.ICN"}},
      {{"export", "-oout.png", "--palette=P.pal", "A.ICN"}, "out.png", "P.pal", {"A.ICN"}},
      {{"text", "--to-utf8", "S.TXT", "-o", "-dash.txt"}, "-dash.txt", "", {"S.TXT"}},
  };
  for (const ValueCase& c : cases) {
    Options o = ParseOptions(c.args);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.output, c.output);
    EXPECT_EQ(o.palette, c.palette);
    EXPECT_EQ(o.operands, c.operands);
  }
  // import is the one subcommand that accepts --remap; the first table expects an error for it
  // under export.
  Options flags = ParseOptions({"import", "--remap", "in.png", "A.ICN"});
  EXPECT_TRUE(flags.remap);
}

// An empty command is no error to the parser. RunCli relies on that: it answers --version and
// --help before it asks for a subcommand.
TEST(Options, HelpAndVersionNeedNoSubcommand) {
  EXPECT_TRUE(ParseOptions({"--help"}).help);
  EXPECT_TRUE(ParseOptions({"--version"}).version);
  Options o = ParseOptions({"build", "--help"});
  EXPECT_TRUE(o.help);
  // The name must survive next to --help, as RunCli uses it to choose between the main help and
  // the subcommand's own.
  EXPECT_EQ(o.command, "build");
}

TEST(Options, WebOptionTakesAPageNameOnly) {
  struct Case {
    std::vector<std::string> args;
    bool web;
    std::string output, operand, error;
  } cases[] = {
      {{"build", "--web"}, true, "", "", ""},
      {{"build", "--web", "out.HTML", "DEMO"}, true, "out.HTML", "DEMO", ""},
      {{"build", "--web", "DEMO"}, true, "", "DEMO", ""},
      {{"build", "--web=x/game.htm"}, true, "x/game.htm", "", ""},
      {{"build", "--web="}, true, "", "", "--web= needs a file"},
      {{"lint", "--web"}, true, "", "", "--web belongs to vex build"},
  };
  for (const Case& c : cases) {
    const Options o = ParseOptions(c.args);
    // Unlike the first table, failing rows are compared in full here. web is true even for
    // "--web=" and for lint, because the flag is set before the error is found.
    EXPECT_EQ(o.web, c.web);
    EXPECT_EQ(o.web_output, c.output);
    // An empty expected operand stands for none at all.
    EXPECT_EQ(o.operands.empty() ? "" : o.operands[0], c.operand);
    EXPECT_EQ(o.error, c.error) << c.args.back();
  }
}

}  // namespace
}  // namespace vex::cli
