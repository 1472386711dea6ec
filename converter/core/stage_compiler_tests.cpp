/*
 * Checks the stage compiler at two levels. The line-level tests pass cells and script lines in
 * memory, some with hooks that record or stop the run, and look at the records, counters and end
 * state that come back. The file-level tests fill a fresh folder named after the running test,
 * compile there and compare the written bytes with records built by small helpers, so the fixed
 * record layouts are spelled out here apart from EncodeInx and EncodeVex. One test runs both
 * levels on the same input and demands equal bytes. Literals with the _j suffix hold Johab bytes,
 * the form in which the compiler stores text.
 */
#include "converter/core/stage_compiler.h"

#include <gtest/gtest.h>

#include <random>

#include "converter/core/test_game_dir.h"
#include "hangul/text/config_text.h"
#include "hangul/text/johab.h"

namespace vex {
namespace {

using namespace testing_dir;

// Answers no for each name, so a test that uses it does not depend on the files of a folder.
FileProbe NoFiles() {
  return [](std::string_view) { return false; };
}

std::string S(std::string_view v) { return std::string(v); }

// The padding comes after the encoding, so the blanks go in as they are. A text of 6 bytes is
// followed by 48 blanks; a longer one than 54 would be cut. The caller passes the line as it
// should be stored, with the "." that a label receives.
std::string VexRecord(std::string_view line) {
  std::string r = EncodeText(line);
  r.resize(54, ' ');
  return r;
}

// One record is 26 bytes: three 16-bit numbers at offsets 0, 2 and 4, then the 20-byte text field
// at 6. A start of 0 stands for a text that no label names.
std::string InxRecordBytes(int column, int row, int start, std::string_view text) {
  std::vector<uint8_t> b(26);
  PutI16(b.data(), column);
  PutI16(b.data() + 2, row);
  PutI16(b.data() + 4, start);
  PutField(b.data() + 6, 20, text);
  return std::string(b.begin(), b.end());
}

std::string AsString(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

const std::vector<std::string> kGateScript = {S("' 문지기 대사"_j), S(":문지기"_j), S("안녕하세요"_j)};

TEST(CompileStage, GatekeeperExampleInBothOrders) {
  std::vector<CellText> forward = {{3, 4, S("문지기"_j)}, {10, 2, S("##동전"_j)}};
  // With the "##" cell first, only the partition can bring it behind the other one, so equal bytes
  // for both orders show that it ran.
  std::vector<CellText> backward = {forward[1], forward[0]};
  for (const auto& positions : {forward, backward}) {
    StageRun run = CompileStageLines(positions, kGateScript, NoFiles(), {});
    EXPECT_EQ(run.end, RunEnd::Done);
    EXPECT_EQ(AsString(EncodeVex(run.script)), VexRecord(":문지기."_j) + VexRecord("안녕하세요"_j));
    EXPECT_EQ(AsString(EncodeInx(run.index)),
              InxRecordBytes(3, 4, 1, "문지기"_j) + InxRecordBytes(10, 2, 0, "##동전"_j));
    EXPECT_EQ(run.counters.total, 3);
    EXPECT_EQ(run.counters.stored, 2);
    EXPECT_EQ(run.counters.sections, 1);
    EXPECT_EQ(run.counters.index_records, 2);
    EXPECT_EQ(run.counters.errors, 0);
  }
}

TEST(CompileStage, LabelMatching) {
  std::string long_text(21, 'c');  // stored as its first 20 bytes
  std::vector<CellText> positions = {{1, 1, S("문")}, {2, 2, long_text}, {3, 3, S("문")}};
  std::string long_label = std::string(":").append(long_text);
  std::string cut_label = std::string(":").append(long_text, 0, 20);
  std::vector<std::string> script = {long_label, S(":보물"_j), "x", S(":문"), cut_label, "y", S(":문")};
  StageRun run = CompileStageLines(positions, script, NoFiles(), {});
  ASSERT_EQ(run.index.size(), 5u);
  // The 21-byte label does not match the cut cell text: a record of its own.
  EXPECT_EQ(run.index[3].text, long_text.substr(0, 20));
  EXPECT_EQ(run.index[4].text, S("보물"_j));
  EXPECT_EQ(run.index[4].section_start, 2);
  // The later of the two labels ":문" wins in both cells naming it; the
  // 20-byte label matches both the cell and the label record.
  EXPECT_EQ(run.index[0].section_start, 7);
  EXPECT_EQ(run.index[2].section_start, 7);
  EXPECT_EQ(run.index[1].section_start, 5);
  EXPECT_EQ(run.index[3].section_start, 5);
  EXPECT_EQ(run.counters.sections, 5);
}

TEST(CompileStage, ErrorsAreCountedListedAndStillStored) {
  std::vector<std::string> script = {"a", "'c", "b", "c", "d", "e", S("##없음"_j), "f"};
  std::vector<std::pair<int, std::string>> shown;
  StageHooks hooks;
  hooks.line_error = [&](int code, std::string_view line, std::string_view) { shown.emplace_back(code, line); };
  StageRun run = CompileStageLines({}, script, NoFiles(), hooks);
  ASSERT_EQ(run.error_lines.size(), 1u);
  EXPECT_EQ(run.error_lines[0], " 7 Line       " + S("##없음"_j));
  // The blanks after "Line" shrink as the number grows, so the quoted text starts after 14
  // characters in each case: 7 blanks for one digit, 6 for two, 3 for five.
  EXPECT_EQ(ErrorFileLine(12, "x"), " 12 Line      x");
  EXPECT_EQ(ErrorFileLine(32767, "x"), " 32767 Line   x");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, 4);
  EXPECT_EQ(run.counters.errors, 1);
  EXPECT_EQ(run.counters.stored, 7);
  EXPECT_EQ(run.script[5], S("##없음"_j));
}

// A direct transcription of the exchange loop the partition must equal.
void ReferencePartition(std::vector<InxRecord>& r) {
  auto attr = [](const InxRecord& x) { return x.text.starts_with("##"); };
  // Positions i and j count from 1 as in the loop being transcribed, hence the - 1 at each access;
  // this leaves 0 free to mean that nothing was found.
  int n = int(r.size());
  for (int i = 1; i <= n - 1; ++i) {
    if (!attr(r[size_t(i - 1)])) continue;
    int found = 0;
    // Searches from the end each time, so the last plain record goes to the first "##" place. This
    // decides the resulting order; a stable partition would give another one and fail the
    // comparison.
    for (int j = n; j >= i + 1; --j)
      if (!attr(r[size_t(j - 1)])) {
        found = j;
        break;
      }
    // No plain record is left behind position i, so the remaining records are already in place.
    if (!found) return;
    std::swap(r[size_t(i - 1)], r[size_t(found - 1)]);
  }
}

TEST(PartitionIndex, ExampleFromTheFormat) {
  std::vector<InxRecord> index = {{0, 0, 0, "##a"}, {0, 0, 0, "##b"}, {0, 0, 0, "x"}};
  // The first exchange swaps "##a" with "x". For "##b" no plain record remains behind it, so it
  // stays, and the two "##" records end in reverse order.
  PartitionIndex(index);
  EXPECT_EQ(index[0].text, "x");
  EXPECT_EQ(index[1].text, "##b");
  EXPECT_EQ(index[2].text, "##a");
}

TEST(PartitionIndex, EqualsTheExchangeLoopOnRandomIndexes) {
  // The fixed seed makes a failing trial repeatable. Sizes run from 0 to 39, so empty and
  // single-record indexes are covered too.
  std::mt19937 rng(12345);
  for (int trial = 0; trial < 2000; ++trial) {
    int n = int(rng() % 40);
    std::vector<InxRecord> index;
    // The column serves as an identity, unique within an index, so comparing columns alone
    // compares the whole order.
    for (int k = 0; k < n; ++k)
      index.push_back({k + 1, 0, 0, (rng() % 2 ? "##" : "") + std::to_string(k)});
    std::vector<InxRecord> expect = index;
    ReferencePartition(expect);
    PartitionIndex(index);
    ASSERT_EQ(index.size(), expect.size());
    for (size_t k = 0; k < index.size(); ++k) ASSERT_EQ(index[k].column, expect[k].column) << trial;
  }
}

TEST(CompileStage, CancelAndAbandonKeepWhatWasProduced) {
  std::vector<CellText> positions = {{1, 1, "##x"}, {2, 2, "a"}};
  std::vector<std::string> script = {":a", "one", "two", "three"};
  StageHooks cancel;
  // The hook runs after the line is stored: it returns true at count 1 and false at count 2, so
  // "one" is still part of the result although the cancel came on it.
  cancel.stored = [](const StageCounters& n) { return n.stored < 2; };
  StageRun c = CompileStageLines(positions, script, NoFiles(), cancel);
  EXPECT_EQ(c.end, RunEnd::Cancelled);
  EXPECT_EQ(c.script, (std::vector<std::string>{":a.", "one"}));
  // The "##" cell is still in front, where the positions put it; a finished run would have moved
  // it behind "a".
  EXPECT_EQ(c.index[0].text, "##x");  // no partition after a cancel

  // A line that abandons the run is not stored, unlike one that merely fails its check, so the
  // result ends with the line before it.
  std::vector<std::string> bad = {":a", "one", S("##교환 40000"_j), "two"};
  StageRun a = CompileStageLines(positions, bad, NoFiles(), {});
  EXPECT_EQ(a.end, RunEnd::Abandoned);
  EXPECT_EQ(a.abandon_code, 6);
  EXPECT_EQ(a.script, (std::vector<std::string>{":a.", "one"}));

  StageRun split = CompileStageLines({}, {S("##메뉴 (예"_j)}, NoFiles(), {});
  EXPECT_EQ(split.end, RunEnd::Abandoned);
  // This 5 is an abandon code, a separate numbering from the codes that line_error receives.
  EXPECT_EQ(split.abandon_code, 5);
}

TEST(CompileStage, TheStoredHookComesOnTheLinesOfItsMask) {
  std::vector<std::string> script(150, "line");
  std::vector<int> called_at;
  StageCounters live;
  StageHooks hooks;
  hooks.stored_mask = 63;
  hooks.live = &live;
  hooks.stored = [&](const StageCounters& n) {
    called_at.push_back(n.stored);
    return true;
  };
  StageRun run = CompileStageLines({}, script, NoFiles(), hooks);
  // The count from 0 must have none of the low six bits set: 0, 64 and 128, which the hook sees as
  // 1, 65 and 129. The next call would come at 193, beyond the 150 lines.
  EXPECT_EQ(called_at, (std::vector<int>{1, 65, 129}));
  // live is kept up to date on lines where the hook is skipped too, so it ends at 150 and not at
  // the 129 of the last call.
  EXPECT_EQ(live.stored, 150);
  EXPECT_EQ(run.counters.stored, 150);
}

TEST(CompileStage, LongSectionsAndCutLinesAreWarnedOnly) {
  std::vector<std::string> script = {":a"};
  for (int k = 0; k < 205; ++k) script.push_back("line");
  script.push_back(":b");
  script.push_back(std::string(60, 'z'));
  std::vector<std::pair<int, int>> warnings;
  StageHooks hooks;
  hooks.warning = [&](int code, int line) { warnings.emplace_back(code, line); };
  StageRun run = CompileStageLines({}, script, NoFiles(), hooks);
  // The label line and 199 more make 200; the 201st stored line of section a is line 201.
  EXPECT_EQ(warnings, (std::vector<std::pair<int, int>>{{1, 201}, {2, 208}}));
  EXPECT_EQ(run.script.back(), std::string(54, 'z'));
  EXPECT_EQ(run.counters.errors, 0);
}

TEST(CompileStage, FilesWrittenAndErrFileOnlyWithErrors) {
  GameDir g;
  Put(g.path / "STAGE.POS", CrLf({" 3 , 4 ", S("문지기"_j), " 10 , 2 ", S("##동전"_j)}));
  // The title and its padding make 11 + 3789 = 3800 bytes. The blanks behind the title must be
  // gone from in.value.title.
  Put(g.path / "STAGE.MAP", std::string("Castle gate") + std::string(3789, ' '));
  Put(g.path / "STAGE.TXT", CrLf(kGateScript));
  Put(g.path / "STAGE.ERR", "old errors\r\n");
  Result<StageInputs> in = CheckStageInputs(g.dos, "STAGE");
  ASSERT_TRUE(in.ok());
  EXPECT_FALSE(in.value.pos_missing);
  EXPECT_EQ(in.value.title, "Castle gate");
  StageFileRun r = CompileStage(g.dos, "STAGE", {});
  ASSERT_EQ(r.file_error, 0);
  EXPECT_EQ(Get(g.path / "STAGE.VEX"), VexRecord(":문지기."_j) + VexRecord("안녕하세요"_j));
  EXPECT_EQ(Get(g.path / "STAGE.INX"),
            InxRecordBytes(3, 4, 1, "문지기"_j) + InxRecordBytes(10, 2, 0, "##동전"_j));
  // The run found no error, so the list left by an earlier run has to disappear and not describe
  // the new output.
  EXPECT_FALSE(std::filesystem::exists(g.path / "STAGE.ERR"));

  Put(g.path / "STAGE.TXT", CrLf({"a", S("##허상"_j)}));
  r = CompileStage(g.dos, "STAGE", {});
  ASSERT_EQ(r.file_error, 0);
  EXPECT_EQ(Get(g.path / "STAGE.ERR"), " 2 Line       " + S("##허상"_j) + "\r\n");
}

// The file run reads its lines as views and writes NAME.VEX as it stores
// them; the in-memory run keeps strings. Both must give the same bytes, on
// input that exercises every path: line ends of all kinds, an odd POS line,
// cut and blank-padded lines, labels found and not, a cancel part-way.
TEST(CompileStage, FileRunWritesWhatTheLineRunProduces) {
  const std::string pos = " 3 , 4 \r\n" + S("문지기"_j) + "\n 10, 2\r##x\r\n 5 , 6 \r\n" + std::string(25, 'k') +
                          "\r\n 7 , 8";
  std::vector<std::string> script = {S("' 주석"_j), S(":문지기"_j), "  text with blanks   ", ":nowhere",
                                     std::string(50, 'a') + "    bcd", ":" + std::string(60, 'k'), "", S("##동전 +5"_j),
                                     S("##없음"_j), S("##음성 GATE"_j)};
  for (int k = 0; k < 40; ++k) script.push_back(":label" + std::to_string(k % 7));
  std::string txt;
  // The line ends rotate through LF, CR and CR LF. The empty line stands at index 6, after a CR
  // LF; behind a lone CR its LF would join that CR into one line end.
  for (size_t k = 0; k < script.size(); ++k) txt += script[k] + (k % 3 == 0 ? "\n" : k % 3 == 1 ? "\r" : "\r\n");
  // The script has 50 lines, so 1000 lets the run finish, while 5 stops it on the long ":k" label,
  // before the lines with commands are reached.
  for (int cancel_after : {1000, 5}) {
    SCOPED_TRACE(cancel_after);
    GameDir g;
    Put(g.path / "STAGE.POS", pos);
    Put(g.path / "STAGE.TXT", txt + "\x1a");
    Put(g.path / "GATE.VOC", "x");
    StageHooks hooks;
    hooks.stored = [cancel_after](const StageCounters& n) { return n.stored < cancel_after; };
    StageFileRun file = CompileStage(g.dos, "STAGE", hooks);
    ASSERT_EQ(file.file_error, 0);
    // The line run asks the same folder as the file run, so both judge the script's file
    // references alike. The hook looks only at the count it is given and can serve both runs.
    FileProbe exists = [&g](std::string_view name) { return g.dos.Exists(name); };
    StageRun lines = CompileStageLines(DecodePos(g.dos.ReadLines("STAGE.POS").value),
                                       g.dos.ReadLines("STAGE.TXT").value, exists, hooks);
    EXPECT_EQ(file.run.end, lines.end);
    EXPECT_EQ(file.run.counters.stored, lines.counters.stored);
    EXPECT_EQ(file.run.counters.errors, lines.counters.errors);
    EXPECT_EQ(GetBytes(g.path / "STAGE.VEX"), EncodeVex(lines.script));
    EXPECT_EQ(GetBytes(g.path / "STAGE.INX"), EncodeInx(lines.index));
    EXPECT_EQ(GetBytes(g.path / "STAGE.ERR"), CrLfBytes(lines.error_lines));
  }
}

// Labels and markers get their "." where the record has room for it; the
// line is cut to 54 bytes before the "." is added, and blanks at its end
// go first. Each line is written out as its record should read.
TEST(CompileStage, TheDotOfLabelsAndMarkersAtTheRecordsEdge) {
  const std::string a53(53, 'a'), a54(54, 'a'), a60(60, 'a');
  const struct {
    std::string line, stored;
  } cases[] = {
      {":", ":."},
      {":gate   ", ":gate."},
      {"#:mark", "#:mark."},
      {":" + a53.substr(1), ":" + a53.substr(1) + "."},  // 53 bytes: the dot fits
      {":" + a54.substr(1), ":" + a54.substr(1)},        // 54 bytes: no room left
      {":" + a60.substr(1), ":" + a54.substr(1)},        // cut first
      {"#:" + a60.substr(2), "#:" + a54.substr(2)},
      {"##x:", "##x:"},                                  // a command, not a marker
      {"text:", "text:"},
  };
  GameDir g;
  Put(g.path / "STAGE.POS", CrLf({" 1 , 1 ", "gate"}));
  std::vector<std::string> lines;
  std::string expected;
  for (const auto& c : cases) {
    lines.push_back(c.line);
    expected += VexRecord(c.stored);
  }
  Put(g.path / "STAGE.TXT", CrLf(lines));
  // The four new index records come from the bare ":" and the three long labels. A label text over
  // 20 bytes does not match the cut text an earlier one left, so each adds its own record; the
  // "#:" markers add none.
  StageFileRun r = CompileStage(g.dos, "STAGE", {});
  ASSERT_EQ(r.file_error, 0);
  EXPECT_EQ(AsString(GetBytes(g.path / "STAGE.VEX")), expected);
  // ":gate   " names the cell "gate": its section starts at record 2.
  EXPECT_EQ(GetBytes(g.path / "STAGE.INX").size() / 26, 5u);  // the cell and four new labels
  EXPECT_EQ(DecodeInx(GetBytes(g.path / "STAGE.INX"))[0].section_start, 2);
}

// A folder where an output goes: the run fails and names that output.
TEST(CompileStage, AFolderInPlaceOfAnOutputIsNamed) {
  for (const char* output : {"STAGE.INX", "STAGE.VEX", "STAGE.ERR"}) {
    SCOPED_TRACE(output);
    GameDir g;
    Put(g.path / "STAGE.POS", CrLf({" 1 , 1 ", "a"}));
    Put(g.path / "STAGE.TXT", CrLf({":a", S("##허상"_j)}));  // an error line: STAGE.ERR is written
    std::filesystem::create_directory(g.path / output);
    StageFileRun r = CompileStage(g.dos, "STAGE", {});
    EXPECT_NE(r.file_error, 0);
    EXPECT_EQ(r.error_file, output);
  }
}

TEST(CompileStage, MissingInputsAreReported) {
  GameDir g;
  Put(g.path / "STAGE.TXT", CrLf({"a"}));
  Result<StageInputs> in = CheckStageInputs(g.dos, "STAGE");
  // A missing file is an answer here, not an error: the call succeeds and sets the flags.
  ASSERT_TRUE(in.ok());
  EXPECT_TRUE(in.value.pos_missing);
  EXPECT_TRUE(in.value.map_missing);
}

}  // namespace
}  // namespace vex

namespace vex {
namespace {

TEST(CompileStage, StopsBeforeTheSixteenBitCountersWrap) {
  // One line more than the limit: the run stops before counting the last one, so 32767 lines
  // remain in the result.
  std::vector<std::string> script(32768, "x");
  StageRun run = CompileStageLines({}, script, NoFiles(), {});
  EXPECT_EQ(run.end, RunEnd::TooLarge);
  EXPECT_EQ(run.counters.total, 32767);
  EXPECT_EQ(run.script.size(), 32767u);

  // The cells alone fill the index, so the first label without a cell finds no room for its record
  // and ends the run with the index unchanged.
  std::vector<CellText> positions(32767, CellText{1, 1, "a"});
  StageRun full = CompileStageLines(positions, {":new"}, NoFiles(), {});
  EXPECT_EQ(full.end, RunEnd::TooLarge);
  EXPECT_EQ(full.index.size(), 32767u);
}

}  // namespace
}  // namespace vex

namespace vex {
namespace {

// The same script saved by a UTF-8 editor compiles to the same data; one
// that is neither encoding stops at its bad line and leaves the old outputs.
TEST(CompileStage, Utf8ScriptsCompileAsJohabAndBadTextWritesNothing) {
  GameDir g;
  Put(g.path / "STAGE.POS", CrLf({" 3 , 4 ", S("문지기"_j)}));
  Put(g.path / "STAGE.MAP", std::string(3800, ' '));
  Put(g.path / "STAGE.TXT", CrLf(kGateScript));
  StageFileRun johab = CompileStage(g.dos, "STAGE", {});
  ASSERT_EQ(johab.file_error, 0);
  EXPECT_EQ(johab.encoding, TextEncoding::Johab);
  const std::string vex = Get(g.path / "STAGE.VEX"), inx = Get(g.path / "STAGE.INX");

  Put(g.path / "STAGE.TXT", "\xEF\xBB\xBF" + JohabToUtf8(Get(g.path / "STAGE.TXT")));
  // Removing the file first proves that the second run wrote it; otherwise the bytes of the first
  // run could pass for its result.
  std::filesystem::remove(g.path / "STAGE.VEX");
  StageFileRun utf8 = CompileStage(g.dos, "STAGE", {});
  ASSERT_EQ(utf8.file_error, 0);
  EXPECT_EQ(utf8.encoding, TextEncoding::Utf8);
  EXPECT_FALSE(utf8.text_fault);
  EXPECT_EQ(Get(g.path / "STAGE.VEX"), vex);
  EXPECT_EQ(Get(g.path / "STAGE.INX"), inx);

  Put(g.path / "STAGE.TXT", CrLf({":" + S("문지기"_j), "ok", "bad \x80\x20"}));
  StageFileRun bad = CompileStage(g.dos, "STAGE", {});
  ASSERT_TRUE(bad.text_fault);
  EXPECT_EQ(bad.text_fault->line, 3);
  EXPECT_EQ(Get(g.path / "STAGE.VEX"), vex);
}

}  // namespace
}  // namespace vex
