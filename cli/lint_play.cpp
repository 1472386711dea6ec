// vex lint under the player's rules: each stage compiled from its script
// and cell texts as vex build would (in memory), loaded as the player loads
// a built game, and explored by the player core (player/core/reach.h).
// Then the comment lines that silence a finding.

#include <algorithm>
#include <charconv>

#include "cli/game_folder.h"
#include "cli/lint.h"
#include "converter/core/script_checker.h"
#include "converter/core/script_text.h"
#include "converter/core/stage_compiler.h"
#include "hangul/text/johab.h"
#include "platform/base/text.h"
#include "player/core/game_files.h"
#include "player/core/reach.h"

namespace vex::cli {
namespace {

using player::ReachFinding;
using player::ReachKind;

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// ReachKind grows. The return after it serves only a value outside those listed.
const char* CodeOf(ReachKind kind) {
  switch (kind) {
    case ReachKind::kUnreachableSection: return kUnreachableSection;
    case ReachKind::kUnreachableCell: return kUnreachableCell;
    case ReachKind::kWarpIntoSolid: return kWarpIntoSolid;
    case ReachKind::kStageNeverEntered: return kStageNeverEntered;
    case ReachKind::kEndingUnreachable: return kEndingUnreachable;
    case ReachKind::kDeadEnd: return kDeadEnd;
    case ReachKind::kMissingStage: return kMissingStage;
  }
  return kDeadEnd;
}

// These kinds make lint fail with exit status 1; the others are warnings and leave it at 0. A new
// kind is a warning until it is added here.
bool IsError(ReachKind kind) {
  return kind == ReachKind::kWarpIntoSolid || kind == ReachKind::kEndingUnreachable ||
         kind == ReachKind::kMissingStage;
}

// The stages as their sources make them now: a stage whose script and cell
// texts compile goes in with the records vex build would write; any other
// keeps its built files.
void CompileStages(CliState& s, const GameConfig& config, player::OverlayFiles& files) {
  for (const std::string& name : config.lists[kStageMapList]) {
    const std::optional<std::string> base = BaseNameOf(name);
    // Without both sources there is nothing to compile, and the stage is explored from its built
    // files.
    if (!base || !HasFile(s.dos, *base + ".TXT") || !HasFile(s.dos, *base + ".POS")) continue;
    StageBytes bytes;
    const StageFileRun run = CompileStageInMemory(s.dos, *base, {}, bytes);
    // A stage that does not compile to the end is left out of the overlay, so half-made records
    // never reach the player core. The two files below go in together, because they must come from
    // the same compile.
    if (run.file_error || run.text_fault || run.run.end != RunEnd::Done) continue;
    files.Top().Put(*base + ".INX", std::move(bytes.inx));
    files.Top().Put(*base + ".VEX", std::move(bytes.vex));
  }
}

// The line of NAME.TXT that NAME.VEX record `record` was made from: every
// line but a comment is a record. 0 when the script cannot be read.
int ScriptLineOf(Dos& dos, const std::string& txt, int record) {
  const ScriptText text = ReadScriptText(dos, txt);
  if (text.error || text.fault) return 0;
  int seen = 0;
  for (size_t k = 0; k < text.lines.size(); ++k)
    if (!IsCommentLine(text.lines[k]) && ++seen == record) return int(k) + 1;
  return 0;
}

std::string Cell(int column, int row) { return std::to_string(column) + "," + std::to_string(row); }

std::string MessageOf(const ReachFinding& f, const player::ReachResult& r, const std::string& stage) {
  // Every test of a number was taken both ways: what is still out of reach
  // is out of reach whatever the numbers are.
  const std::string both = r.numbers_both_ways ? " (with every test of a number taken both ways)" : "";
  // The fields of a finding change meaning with its kind: number is the target column of a warp
  // but the stage number of a missing stage, and text is a section name or a description of the
  // cell. The last clause is added only where the claim rests on what the hero can reach.
  switch (f.kind) {
    case ReachKind::kUnreachableSection:
      return "the hero can never reach this cell, so its section " + f.text + " never runs" + both;
    case ReachKind::kUnreachableCell: return "the hero can never reach this cell (" + f.text + ")" + both;
    case ReachKind::kWarpIntoSolid:
      return "the warp leads to " + Cell(f.number, f.target_row) + ", where the hero cannot stand";
    case ReachKind::kStageNeverEntered:
      return "no way leads into " + stage + " (no " + std::string("##가다"_j) + " that can run names it)" + both;
    case ReachKind::kEndingUnreachable:
      return "no way from the start of " + stage + " reaches a " + std::string("##엔딩"_j) + both;
    case ReachKind::kDeadEnd:
      return "from here no " + std::string("##엔딩"_j) + " can be reached (a region of " + std::to_string(f.cells) +
             (f.cells == 1 ? " cell)" : " cells)") + both;
    case ReachKind::kMissingStage:
      return std::string("##가다 "_j) + std::to_string(f.number) + ": the config lists " + std::to_string(r.stages.size()) +
             " stages";
  }
  return "";
}

// A finding normally lies in the stage's map. A missing stage comes from a script command instead,
// so its record is traced back to a line of the .TXT; if that fails, the .VEX and the record
// number are given.
Finding FindingOf(CliState& s, const ReachFinding& f, const player::ReachResult& r, const std::string& stage) {
  Finding out;
  out.severity = IsError(f.kind) ? Severity::Error : Severity::Warning;
  out.code = CodeOf(f.kind);
  out.message = MessageOf(f, r, stage);
  out.file = stage + ".MAP";
  if (f.kind == ReachKind::kMissingStage) {
    const int line = ScriptLineOf(s.dos, stage + ".TXT", f.record);
    if (line) {
      out.file = stage + ".TXT";
      out.line = line;
    } else {
      out.file = stage + ".VEX";
      out.message += " (record " + std::to_string(f.record) + ")";
    }
  } else if (f.column) {
    // Cells count from 1, so column 0 means the finding concerns the whole map and the cell stays
    // unset.
    out.cell = std::make_pair(f.column, f.row);
  }
  return out;
}

// ' lint: ignore CODE [COLUMN,ROW]
struct Silence {
  // Compared letter for letter with the finding's code, so a checker finding needs its full code,
  // such as script-4.
  std::string code;
  // Unset, the line silences its code at every cell of the stage.
  std::optional<std::pair<int, int>> cell;
};

// Reads a number only if it fills the whole text: "12" gives 12, while "12x", "+1", " 1", an empty
// text and a value too large for int give nothing.
std::optional<int> Whole(std::string_view t) {
  int v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return v;
}

std::optional<Silence> SilenceOf(std::string_view line) {
  if (!IsCommentLine(line)) return std::nullopt;
  std::vector<std::string> words;
  for (std::string_view rest = line.substr(1);;) {
    const size_t begin = rest.find_first_not_of(" \t");
    if (begin == std::string_view::npos) break;
    rest.remove_prefix(begin);
    // The last word has no blank after it; find_first_of then returns npos and min cuts at the end
    // of the line.
    const size_t end = std::min(rest.find_first_of(" \t"), rest.size());
    words.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end);
  }
  // The cell must be one word: "dead-end 2,2" makes four words in all, but "dead-end 2, 2" makes
  // five and the line is then an ordinary comment. Nothing reports a line refused here.
  if (words.size() < 3 || words.size() > 4 || words[0] != "lint:" || words[1] != "ignore") return std::nullopt;
  Silence silence{words[2], std::nullopt};
  if (words.size() == 4) {
    const size_t comma = words[3].find(',');
    if (comma == std::string::npos) return std::nullopt;
    const auto column = Whole(std::string_view(words[3]).substr(0, comma));
    const auto row = Whole(std::string_view(words[3]).substr(comma + 1));
    // A cell that does not parse voids the whole line; keeping only the code would silence it at
    // every cell.
    if (!column || !row) return std::nullopt;
    silence.cell = std::make_pair(*column, *row);
  }
  return silence;
}

// With a cell given, a finding that has no cell does not match, since an unset optional never
// equals a set one.
bool Silences(const Silence& silence, const Finding& f) {
  return f.code == silence.code && (!silence.cell || f.cell == silence.cell);
}

}  // namespace

void LintPlay(CliState& s, const GameConfig& config, const std::string& config_base) {
  player::FolderFiles folder(s.dos);
  player::OverlayFiles files(folder);
  // The compiled stages must be in the overlay before LoadGame reads it, or the game explored
  // would be the one last built.
  CompileStages(s, config, files);
  player::Problems problems;  // the files lint reports itself
  const player::Game game = player::LoadGame(files, config_base + ".CFG", problems);
  const player::ReachResult result = player::AnalyseReach(game);
  for (const ReachFinding& f : result.findings)
    s.report.Add(FindingOf(s, f, result, game.stages[size_t(f.stage - 1)].name));
}

// Works on the findings already in the report, so it must run after the checks whose findings it
// is to drop.
void ApplySilences(CliState& s, const GameConfig& config) {
  for (const std::string& name : config.lists[kStageMapList]) {
    const std::optional<std::string> base = BaseNameOf(name);
    if (!base || !HasFile(s.dos, *base + ".TXT")) continue;
    const ScriptText text = ReadScriptText(s.dos, *base + ".TXT");
    if (text.error || text.fault) continue;
    std::vector<Silence> silences;
    for (const std::string& line : text.lines)
      if (std::optional<Silence> one = SilenceOf(line)) silences.push_back(std::move(*one));
    if (silences.empty()) continue;
    const std::string map = *base + ".MAP", txt = *base + ".TXT";
    s.report.RemoveIf([&](const Finding& f) {
      // File names are compared exactly. A stage's comments cannot silence findings on other
      // files, such as its .INX or a walk table.
      if (f.file != map && f.file != txt) return false;
      return std::any_of(silences.begin(), silences.end(), [&](const Silence& x) { return Silences(x, f); });
    });
  }
}

}  // namespace vex::cli
