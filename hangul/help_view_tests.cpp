/*
 * Writes small help files into a fresh directory, scripts the keys, runs HelpView, and compares
 * the screens that the test host stored in host_.seen with pages drawn independently through
 * HanPrintTo. The script has to end with Esc, because the viewer's loop stops on nothing else.
 * LineColour and LogLine are called directly, without a help file. The last tests leave the
 * viewer's own logic aside and check the help files in the data folder, both against the generator
 * in tools/hlpgen and by opening them.
 */
#include "hangul/help_view.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "hangul/dialogs.h"
#include "hangul/kit_test_support.h"
#include "hangul/kits_test_support.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "tools/hlpgen/help_text.h"

namespace vex::kit_test {
namespace {

using key::Byte;
using key::Ext;

const std::string kEscKey = Byte(27);
const std::string kUp = Ext(key::kUp), kDown = Ext(key::kDown), kHome = Ext(key::kHome),
                  kEnd = Ext(key::kEnd), kPgUp = Ext(key::kPgUp), kPgDn = Ext(key::kPgDn);

class HelpViewTest : public KitTest {
 protected:
  // Distinct lines with every kind of marker: "L01 ...", "'L02 ...", ...
  static std::vector<std::string> Lines(int n) {
    static const char* const kMarkers[] = {"", "'", "-", ":", "[", "##", "#:", ">"};
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i)
      out.push_back(std::string(kMarkers[i % 8]) + "L" + std::to_string(100 + i).substr(1) + std::string(" 도움말"_j));
    return out;
  }
  void WriteHelp(const std::string& name, const std::vector<std::string>& lines, bool last_ending = true) {
    std::ofstream out(dir_ / name, std::ios::binary);
    for (size_t i = 0; i < lines.size(); ++i) {
      out << lines[i];
      // With last_ending false the final line gets no CR LF, while the lines before it still do.
      if (i + 1 < lines.size() || last_ending) out << "\r\n";
    }
  }
  // The screen `base` with lines top.. drawn into the window as the viewer
  // draws them; equal to `base` only if base shows exactly those lines.
  Planes WithPage(const Planes& base, const std::vector<std::string>& lines, int top) {
    // Starting from the seen screen means that frames, key bars and everything else outside the
    // text field can never count as a difference.
    Screen s;
    s.planes = base;
    const int v = std::min(int(lines.size()), 14);
    for (int i = 1; i <= v; ++i) {
      // Both top and i count from 1 while the vector counts from 0: with top 17, i = 1 reads
      // lines[16] and draws it on row 8.
      std::string line = lines[size_t(top + i - 2)];
      // The viewer paints its whole 54-byte field, so the blanks belong to the expected picture.
      // Lines passed in here must not be longer than 54 bytes, since this would cut them without
      // regard to two-byte characters.
      line.resize(54, ' ');
      HanPrintTo(s, han().fonts, {14, 7 + i}, PrintMode::Opaque,
                 {LineColour(han().kit.help_markers, lines[size_t(top + i - 2)]), 0}, line);
    }
    return s.planes;
  }
  void ExpectShowsFrom(const Planes& seen, const std::vector<std::string>& lines, int top) {
    EXPECT_TRUE(seen == WithPage(seen, lines, top)) << "expected the window to start at line " << top;
  }
  void PaintPattern() {
    // Neighbouring bytes differ by 7 and the planes by 53 (the first bytes of planes 0 and 1 are 1
    // and 54), so a shifted or swapped restore would not go unnoticed as it could on a blank
    // screen.
    for (int p = 0; p < 4; ++p)
      for (int i = 0; i < kPlaneBytes; ++i) screen().planes[size_t(p)][size_t(i)] = uint8_t(i * 7 + p * 53 + 1);
  }
};

TEST_F(HelpViewTest, ShortFileShowsEveryLineAndPagingChangesNothing) {
  auto lines = Lines(10);
  WriteHelp("vex-map.hlp", lines);
  screen().Clear(0);
  // Ten lines give a last top line of max(1, 10 - 10 + 1) = 1, so no key has anywhere to go. One
  // screen is stored per scripted key, before that key acts, hence seven in all.
  Keys({kDown, kPgDn, kEnd, kUp, kPgUp, kHome, kEscKey});
  EXPECT_EQ(HelpView(han()), 0);
  ASSERT_EQ(host_.seen.size(), 7u);
  ExpectShowsFrom(host_.seen[0], lines, 1);
  for (size_t k = 1; k < host_.seen.size(); ++k) EXPECT_TRUE(host_.seen[k] == host_.seen[0]) << k;
  // Rows 18-21 below the ten lines stay black.
  for (int row = 18; row <= 21; ++row) EXPECT_EQ(PixelOf(host_.seen[0], 20 * 8, row * 16 + 8), 0);
  Shot("help_10_lines", host_.seen[0]);
}

TEST_F(HelpViewTest, LongFilePagesAndScrollsAsTheKeysSay) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    int top;  // first line shown after the keys
  };
  // PgDn adds 14 and is capped: 1 becomes 15, then min(29, 17) = 17. PgUp from there gives 17 - 14
  // = 3, not 1. Up and Down scroll the picture and draw a single line, so their cases also prove
  // that a scrolled window equals a fully drawn one.
  const Case cases[] = {
      // The last page is lines 17-30: every key that goes down stops
      // there, with line 30 on the bottom row.
      {"PgDn from the top", {kPgDn}, 15},
      {"PgDn twice", {kPgDn, kPgDn}, 17},
      {"PgDn three times", {kPgDn, kPgDn, kPgDn}, 17},
      {"End", {kEnd}, 17},
      {"End then Down stops", {kEnd, kDown, kDown}, 17},
      {"Down stops at 17", std::vector<std::string>(20, kDown), 17},
      {"Down three", {kDown, kDown, kDown}, 4},
      {"Up at the top", {kUp}, 1},
      {"End then Up", {kEnd, kUp, kUp}, 15},
      {"PgUp from 15", {kPgDn, kPgUp}, 1},
      {"PgUp from 17", {kEnd, kPgUp}, 3},
      {"Home", {kEnd, kHome}, 1},
      {"other keys", {"a", Byte(13), Ext(key::kLeft)}, 1},
  };
  auto lines = Lines(30);
  WriteHelp("vex-map.hlp", lines);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen().Clear(0);
    host_.script.assign(c.keys.begin(), c.keys.end());
    host_.script.push_back(kEscKey);
    host_.seen.clear();
    EXPECT_EQ(HelpView(han()), 0);
    ASSERT_FALSE(host_.seen.empty());
    // The last stored screen is the one present when Esc was handed over, so it shows the effect
    // of all the keys before it.
    ExpectShowsFrom(host_.seen.back(), lines, c.top);
  }
  Shot("help_30_lines_end", host_.seen.back());
}

TEST_F(HelpViewTest, EscRestoresTheScreenAndTheMapEditorShowsItsMainBar) {
  auto lines = Lines(30);
  for (Program program : {Program::IconEditor, Program::MapEditor}) {
    // Start replaces the platform and the library but keeps the directory, so the pattern has to
    // be painted afterwards, on the new screen.
    Start(program);
    SCOPED_TRACE(program.kit().program_name);
    WriteHelp(program == Program::MapEditor ? "vex-map.hlp" : "vex-icon.hlp", lines);
    PaintPattern();
    const Planes before = screen().planes;
    host_.seen.clear();
    Keys({kDown, kEscKey});
    EXPECT_EQ(HelpView(han()), 0);
    EXPECT_EQ(han().swap_depth, 0);
    Planes expected = before;
    Planes bar_two = before;
    if (program == Program::MapEditor) {
      KeyBar(han(), 1);
      expected = screen().planes;
      // KeyBar draws on the live screen, so the pattern is put back first; otherwise bar 2 would
      // be drawn over bar 1.
      screen().planes = before;
      KeyBar(han(), 2);
      bar_two = screen().planes;
      screen().planes = expected;
      // While open, the bottom row shows bar 2.
      EXPECT_TRUE(SameCells(host_.seen[0], bar_two, 0, 28, 79, 28));
    } else {
      // The icon editor shows no bar while help is open, and the frames end at row 22, so the two
      // bottom rows keep the pattern.
      EXPECT_TRUE(SameCells(host_.seen[0], before, 0, 28, 79, 29));
    }
    EXPECT_TRUE(screen().planes == expected);
  }
}

TEST_F(HelpViewTest, EachProgramReadsItsOwnFile) {
  // Both files exist, so opening the wrong one would succeed and show "map" instead of failing.
  WriteHelp("vex-map.hlp", {"map"});
  WriteHelp("vex-icon.hlp", {"icon"});
  Start(Program::IconEditor);
  Keys({kEscKey});
  ASSERT_EQ(HelpView(han()), 0);
  ExpectShowsFrom(host_.seen.at(0), {"icon"}, 1);
}

TEST_F(HelpViewTest, MissingFileIsReportedAndTheScreenLeftAlone) {
  PaintPattern();
  const Planes before = screen().planes;
  // Nothing is scripted: waiting for a key would end the test.
  auto dos = Dos(dir_);  // no data folders: only the empty game directory
  // The fixture's own platform also searches the data folder, which holds a vex-map.hlp, so a
  // missing file needs a platform without that folder.
  Platform bare(host_, std::move(dos));
  HanLib lib(bare, Program::MapEditor);
  bare.screen.planes = before;
  EXPECT_EQ(HelpView(lib), dos_error::kFileNotFound);
  EXPECT_TRUE(bare.screen.planes == before);
  EXPECT_EQ(lib.swap_depth, 0);
  // The converter has no help file.
  HanLib conv(bare, Program::Converter);
  EXPECT_EQ(HelpView(conv), dos_error::kFileNotFound);
}

TEST_F(HelpViewTest, UpToFivePendingKeysAreDropped) {
  auto lines = Lines(30);
  WriteHelp("vex-map.hlp", lines);
  for (auto [ahead, top] : {std::pair{5, 1}, std::pair{6, 2}}) {
    SCOPED_TRACE(ahead);
    for (int i = 0; i < ahead; ++i) p().input.keys.Push(kDown);
    host_.seen.clear();
    Keys({kEscKey});
    EXPECT_EQ(HelpView(han()), 0);
    ExpectShowsFrom(host_.seen.at(0), lines, top);
    EXPECT_TRUE(p().input.keys.Empty());
  }
}

TEST_F(HelpViewTest, LastLineWithoutItsEndingIsShown) {
  std::vector<std::string> lines = {"one", "two", "three"};
  // The index records a line's start before it looks for the CR, which is why "three" counts.
  WriteHelp("vex-map.hlp", lines, false);
  Keys({kEscKey});
  ASSERT_EQ(HelpView(han()), 0);
  ExpectShowsFrom(host_.seen.at(0), lines, 1);
}

TEST_F(HelpViewTest, FifteenLinesEndOnTheLastLine) {
  // One line more than a page: End, PgDn and Down each bring line 15 in.
  auto lines = Lines(15);
  WriteHelp("vex-map.hlp", lines);
  // The last top line is 15 - 14 + 1 = 2, so even PgDn moves by one line only.
  for (const std::string& k : {kEnd, kPgDn, kDown}) {
    host_.seen.clear();
    Keys({k, kEscKey});
    ASSERT_EQ(HelpView(han()), 0);
    ExpectShowsFrom(host_.seen.back(), lines, 2);
  }
}

TEST_F(HelpViewTest, OverlongLineStaysInsideTheWindow) {
  const std::string fits(54, 'X');
  WriteHelp("vex-map.hlp", {fits});
  Keys({kEscKey});
  ASSERT_EQ(HelpView(han()), 0);
  const Planes fitting = host_.seen.at(0);
  // 60 bytes, and a Korean character across the 54th byte: both are cut
  // to the field, the second before the character.
  for (const std::string& line : {std::string(60, 'X'), std::string(53, 'X') + std::string("가나"_j)}) {
    // The field covers columns 14 to 67, so the comparison starts at column 68. Column 67 may
    // differ: after 53 X a two-byte character would need byte 55, so it is dropped and a blank
    // fills the cell.
    WriteHelp("vex-map.hlp", {line});
    host_.seen.clear();
    Keys({kEscKey});
    ASSERT_EQ(HelpView(han()), 0);
    EXPECT_TRUE(SameCells(host_.seen.at(0), fitting, 68, 7, 79, 22));
  }
}

TEST_F(HelpViewTest, IndexHoldsAtMost16384Lines) {
  auto lines = Lines(16390);
  WriteHelp("vex-map.hlp", lines);
  Keys({kEnd, kEscKey});
  ASSERT_EQ(HelpView(han()), 0);
  ExpectShowsFrom(host_.seen.at(1), lines, 16384 - 13);
}

TEST(LineColourTest, MarkersOfBothRules) {
  struct Case {
    std::string_view line;
    int map, icon;
  };
  const Case cases[] = {
      {"", 15, 15},         {"plain", 15, 15},  {"'comment", 8, 8},   {"-list", 14, 14},
      {":label", 13, 13},   {"[section]", 10, 10}, {"##heading", 11, 15}, {"#:key", 13, 15},
      {"#", 15, 15},        {"#x", 15, 15},     {">key", 15, 11},     {" 'indented", 15, 15},
      {"도움말"_j, 15, 15},
  };
  // The converter shares the map column because both follow the hash rule. Only the first bytes
  // count, so a blank before the marker leaves the default 15.
  for (const Case& c : cases) {
    EXPECT_EQ(LineColour(Program::MapEditor.kit().help_markers, c.line), c.map) << c.line;
    EXPECT_EQ(LineColour(Program::Converter.kit().help_markers, c.line), c.map) << c.line;
    EXPECT_EQ(LineColour(Program::IconEditor.kit().help_markers, c.line), c.icon) << c.line;
  }
}

TEST_F(HelpViewTest, LogLineScrollsTheWindowAndKeepsTheColourUnlessMarked) {
  Start(Program::Converter);
  screen().Clear(0);
  const int height = 20;  // window rows 5-24
  Ink ink{12, 0};
  // The ink is passed by reference and carries the colour from call to call: "[second" sets 10,
  // and the unmarked "third" inherits it.
  LogLine(han(), ink, height, "first");
  EXPECT_EQ(ink.foreground, 12);
  LogLine(han(), ink, height, "[second");
  EXPECT_EQ(ink.foreground, 10);
  LogLine(han(), ink, height, "third");
  EXPECT_EQ(ink.foreground, 10);
  // "first" moved up two rows, to row 22, and "third" is at row 24.
  Screen expected;
  expected.Clear(0);
  HanPrintTo(expected, han().fonts, {22, 22}, PrintMode::Opaque, {12, 0}, "first");
  HanPrintTo(expected, han().fonts, {22, 23}, PrintMode::Opaque, {10, 0}, "[second");
  HanPrintTo(expected, han().fonts, {22, 24}, PrintMode::Opaque, {10, 0}, "third");
  EXPECT_TRUE(SameCells(screen().planes, expected.planes, 21, 5, 76, 24));
  // The scrolled box ends at row 5 + 19 = 24, so everything below it must still be black.
  EXPECT_TRUE(SameCells(screen().planes, expected.planes, 0, 25, 79, 29));
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(HelpFilesTest, CommittedHelpFilesAgreeWithTheirSources) {
  const std::filesystem::path data = std::filesystem::path(VEX_SOURCE_DIR) / "data";
  for (const char* name : {"vex-map.hlp", "vex-icon.hlp", "vex-play.hlp"}) {
    SCOPED_TRACE(name);
    const std::string source = ReadBytes(data / (std::string(name) + ".txt"));
    // ReadBytes returns an empty string for a file it cannot open, so a wrong path stops here
    // before anything is converted.
    ASSERT_FALSE(source.empty());
    hlpgen::HelpFile help = hlpgen::HelpFileFromUtf8(source);
    ASSERT_EQ(help.error, "");
    EXPECT_EQ(ReadBytes(data / name), help.bytes) << "rebuild with the help-files target";
  }
}

TEST(HelpFilesTest, SourcesThatDoNotFitAreRefused) {
  EXPECT_EQ(hlpgen::HelpFileFromUtf8("ok\n" + std::string(55, 'x') + "\n").error, "line 2: 55 bytes, more than 54");
  EXPECT_NE(hlpgen::HelpFileFromUtf8("café\n").error, "");
  // 27 Korean characters are 54 bytes: they fit.
  std::string korean;
  // The limit applies to the converted text: these characters take 81 bytes in UTF-8 but 54 in the
  // help file, and CR LF brings the total to 56.
  for (int i = 0; i < 27; ++i) korean += "가";
  hlpgen::HelpFile fits = hlpgen::HelpFileFromUtf8(korean + "\r\n");
  EXPECT_EQ(fits.error, "");
  EXPECT_EQ(fits.bytes.size(), 56u);
}

// No help file is written here, so the viewer has to find the ones in the data folder that Start
// adds. The pictures are saved for viewing and not compared.
TEST_F(HelpViewTest, TheToolsetsOwnHelpFilesOpen) {
  for (Program program : {Program::MapEditor, Program::IconEditor}) {
    Start(program);
    screen().Clear(0);
    host_.seen.clear();
    Keys({kEscKey});
    ASSERT_EQ(HelpView(han()), 0);
    Shot(program == Program::MapEditor ? "help_map_file" : "help_icon_file", host_.seen.at(0));
  }
}

}  // namespace
}  // namespace vex::kit_test
