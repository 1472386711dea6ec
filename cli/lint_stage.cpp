// vex lint for one stage: start position, warps, sections against the
// cells that name them, and the script checker's findings.

#include <charconv>
#include <map>
#include <set>

#include "cli/game_folder.h"
#include "cli/lint.h"
#include "cli/script_scan.h"
#include "converter/core/script_text.h"
#include "hangul/text/johab.h"
#include "map_editor/core/map_file.h"
#include "platform/base/text.h"

namespace vex::cli {
namespace {

constexpr std::string_view kWarpWord = "##워프"_j;

using Cell = std::pair<int, int>;  // (column, row)

// Names the map file although the text comes from the .POS file, so the finding points at a cell.
// The line stays empty.
Finding CellFinding(const std::string& map, Cell cell, const char* code, std::string message) {
  return {map, {}, cell, Severity::Error, 0, code, std::move(message), "", false};
}

std::string CellName(Cell c) { return std::to_string(c.first) + "," + std::to_string(c.second); }

// Columns and rows count from 1. The messages below spell the size out as 36 x 50, so they must
// change together with the constants.
bool InGrid(Cell c) { return c.first >= 1 && c.first <= kMapColumns && c.second >= 1 && c.second <= kMapRows; }

// The whole trimmed text must be a number: " 4" gives 4, while an empty text, "4x" or a value too
// large for int gives nullopt. A negative number is accepted here and fails InGrid later.
std::optional<int> Number(std::string_view text) {
  std::string t = Trim(text);
  int value = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), value);
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return value;
}

// The target of a warp text "##워프 C,R"; nullopt when it has none.
std::optional<Cell> WarpTarget(std::string_view text) {
  // The text must already have passed IsWarp, since the length of the warp word is cut off
  // unchecked. From "##워프 4,4" this leaves " 4,4", which splits at the comma into 4 and 4.
  std::string_view rest = text.substr(kWarpWord.size());
  size_t comma = rest.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto column = Number(rest.substr(0, comma));
  auto row = Number(rest.substr(comma + 1));
  if (!column || !row) return std::nullopt;
  return Cell{*column, *row};
}

// A text shorter than the word is simply unequal, since substr stops at the end.
bool IsWarp(std::string_view text) { return text.substr(0, kWarpWord.size()) == kWarpWord; }

// The label name a cell text stands for, as the data compiler matches it.
std::string SectionName(std::string_view text) { return RightTrim(text.substr(0, 20)); }

// Checks one stage and adds what it finds to the shared report. ReadCells fills cells_ and
// LintScript fills labels_, and the warp and section checks read them, so the readers must run
// first.
class StageLint {
 public:
  StageLint(CliState& s, const std::string& stage) : s_(s), map_(stage + ".MAP"), txt_(stage + ".TXT"), pos_(stage + ".POS") {}

  // A bad map does not stop the other checks. The section check needs both files, or one missing
  // file would make each section named on the other side look missing or unused.
  void Run() {
    LintMap();
    bool have_cells = ReadCells();
    bool have_script = LintScript();
    if (have_cells) LintWarps();
    if (have_cells && have_script) LintSections();
  }

 private:
  void Add(Finding f) { s_.report.Add(std::move(f)); }

  void LintMap() {
    std::string fault = FormatFault(s_.dos, map_);
    // An empty fault means that the map decoded, which the dereference of the decoded map below
    // relies on.
    if (!fault.empty()) return Add(FileFinding(map_, Severity::Error, kMissingFile, fault));
    auto map = DecodeMap(s_.dos.ReadAll(map_).value);
    Cell start{map->start_column, map->start_row};
    if (!InGrid(start))
      Add(FileFinding(map_, Severity::Error, kStartPosition,
                      "the start position " + CellName(start) + " is outside the 36 x 50 grid"));
  }

  bool ReadCells() {
    if (!HasFile(s_.dos, pos_)) {
      Add(FileFinding(pos_, Severity::Error, kMissingFile, "no such file (the map's cell texts)"));
      return false;
    }
    auto lines = s_.dos.ReadLines(pos_);
    if (!lines.ok()) {
      Add(FileFinding(pos_, Severity::Error, kMissingFile, DosErrorWords(lines.error)));
      return false;
    }
    // Empty texts and cells off the grid are dropped. If a cell occurs twice, the later text
    // replaces the earlier one.
    for (CellText& c : DecodePos(lines.value))
      if (InGrid({c.column, c.row}) && !c.text.empty()) cells_[{c.column, c.row}] = std::move(c.text);
    return true;
  }

  bool LintScript() {
    // The script passes three gates: its format, reading it and faults in its text. Failing one
    // adds a single finding and returns false, so that Run skips the section check.
    std::string fault = FormatFault(s_.dos, txt_);
    if (!fault.empty()) {
      Add(FileFinding(txt_, Severity::Error, kMissingFile, fault + " (the stage script)"));
      return false;
    }
    ScriptText text = ReadScriptText(s_.dos, txt_);
    if (text.error) {
      Add(FileFinding(txt_, Severity::Error, kMissingFile, DosErrorWords(text.error)));
      return false;
    }
    if (text.fault) {
      Finding f = FileFinding(txt_, Severity::Error, kScript, TextFaultWords(*text.fault));
      f.line = text.fault->line;
      Add(std::move(f));
      return false;
    }
    ScriptScan scan = ScanScript(s_.dos, txt_, text.lines);
    for (Finding& f : scan.findings) {
      // Replaces the checker's own code with the one lint code for scripts; the message is left as
      // it was.
      f.code = kScript;
      Add(std::move(f));
    }
    labels_ = std::move(scan.labels);
    // A named file that is absent is the checker's code 5 above; one that
    // is there must also read as its format.
    for (const NamedFile& f : scan.named_files) {
      // Skipped here so that an absent file is not reported twice.
      if (!HasFile(s_.dos, f.file)) continue;
      std::string bad = FormatFault(s_.dos, f.file);
      if (!bad.empty()) Add({txt_, f.line, {}, Severity::Error, 0, kMissingFile, f.file + " " + bad, "", false});
    }
    return true;
  }

  void LintWarps() {
    // A warp gets at most one finding, because the tests exclude each other. The target must be on
    // the grid before the way back is looked up.
    for (const auto& [cell, text] : cells_) {
      if (!IsWarp(text)) continue;
      std::optional<Cell> target = WarpTarget(text);
      if (!target) {
        Add(CellFinding(map_, cell, kWarpUnpaired, "a warp without a target (its pair was never made)"));
      } else if (!InGrid(*target)) {
        Add(CellFinding(map_, cell, kWarpOutOfRange, "the warp target " + CellName(*target) + " is outside the 36 x 50 grid"));
      } else if (!WarpsBack(*target, cell)) {
        Add(CellFinding(map_, cell, kWarpUnpaired,
                        "the warp to " + CellName(*target) + " has no warp back from there"));
      }
    }
  }

  // For a warp at 3,3 to 4,4 this asks whether cell 4,4 holds "##워프 3,3". An absent cell, another
  // text or a different target there all count as no way back.
  bool WarpsBack(Cell from, Cell to) const {
    auto it = cells_.find(from);
    if (it == cells_.end() || !IsWarp(it->second)) return false;
    std::optional<Cell> back = WarpTarget(it->second);
    return back && *back == to;
  }

  void LintSections() {
    std::set<std::string> label_names, cell_names;
    for (const ScriptLabel& l : labels_) label_names.insert(l.name);
    for (const auto& [cell, text] : cells_) {
      // Texts that start with ## are commands, such as warps, and name no section.
      if (text.starts_with("##")) continue;
      // Only the first 20 bytes count, so a longer cell text is looked up by its beginning.
      std::string name = SectionName(text);
      cell_names.insert(name);
      if (!label_names.count(name))
        Add(CellFinding(map_, cell, kMissingSection, "the cell names the section " + name + ", which " + txt_ + " lacks"));
    }
    // Goes through the labels and not the set of names, because the finding needs the label's
    // line.
    for (const ScriptLabel& l : labels_)
      if (!cell_names.count(l.name))
        Add({txt_, l.line, {}, Severity::Warning, 0, kUnusedSection, "no cell names the section " + l.name, "", false});
  }

  CliState& s_;
  std::string map_, txt_, pos_;
  // Ordered by column and then row, which fixes the order of the cell findings.
  std::map<Cell, std::string> cells_;
  std::vector<ScriptLabel> labels_;
};

}  // namespace

void LintStage(CliState& s, const std::string& stage) { StageLint(s, stage).Run(); }

}  // namespace vex::cli
