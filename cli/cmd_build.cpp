// vex build: every stale output made again, then the game directory.

#include "cli/commands.h"
#include "cli/conversions.h"
#include "cli/game_folder.h"
#include "cli/game_outputs.h"
#include "cli/lint.h"
#include "cli/web_page.h"
#include "converter/core/disk_builder.h"
#include "platform/base/text.h"

namespace vex::cli {
namespace {

bool Convert(CliState& s, const GameOutput& out, const std::set<std::string>& error_files) {
  switch (out.kind) {
    case OutputKind::Message: return ConvertMessage(s, out.base);
    case OutputKind::Quiz: return ConvertQuiz(s, out.base);
    case OutputKind::Stage: return ConvertStage(s, out.base, &error_files);
  }
  return false;
}

// False when a conversion could not be finished: the game directory is
// then not built from half-made files.
bool ConvertStale(CliState& s, const GameConfig& config) {
  std::vector<GameOutput> stale;
  for (GameOutput& out : GameOutputs(s.dos, config))
    if (FreshnessOf(s.dos, out) != Freshness::UpToDate) stale.push_back(std::move(out));
  bool finished = true;
  const std::set<std::string> error_files = stale.empty() ? std::set<std::string>() : ErrorFileNames(s.dos);
  for (size_t k = 0; k < stale.size() && finished; ++k) {
    s.progress.Step(int(k) + 1, int(stale.size()), stale[k].outputs[0]);
    finished = Convert(s, stale[k], error_files);
  }
  s.progress.Done();
  return finished;
}

void ReportCopy(CliState& s, const CopyEvent& e) {
  std::string name = UpperAscii(e.file);
  switch (e.outcome) {
    case CopyOutcome::Copied: break;
    case CopyOutcome::NotFound:
      // The DOS player's own files are no one's any more; the game plays
      // with vex-play, which the closing note says.
      if (!IsPlayerFile(name)) s.report.Warning(name, "not found; the game directory has no copy");
      break;
    case CopyOutcome::Refused:
      s.report.Error(e.file, "refused: not a plain file name of the game folder");
      break;
    case CopyOutcome::Failed: s.report.FileFailure(name, "cannot be copied into " + e.directory); break;
  }
}

bool SameFinding(const Finding& a, const Finding& b) {
  return a.file == b.file && a.line == b.line && a.cell == b.cell && a.number == b.number && a.message == b.message;
}

// The errors vex lint would find, added to the run's findings unless a
// conversion has said them already. True when there is any error at all.
bool GameHasErrors(CliState& s, const std::string& config_base) {
  CliState check{s.options, s.dos, Report(), Progress(false)};
  check.options.operands = {config_base};
  RunLint(check);
  for (const Finding& f : check.report.Findings()) {
    if (f.severity != Severity::Error) continue;
    bool said = false;
    for (const Finding& g : s.report.Findings()) said = said || SameFinding(f, g);
    if (!said) s.report.Add(f);
  }
  return s.report.HasErrors();
}

// NAME\NAME.sh as a path of this machine.
std::string PlayerPath(std::string launcher) {
  for (char& c : launcher)
    if (c == '\\') c = '/';
  return launcher;
}

std::string PlaysWithVexPlay(const DiskBuild& b) {
  std::string message = "the game plays with vex-play: run this file, or open the desktop entry beside it";
  if (!b.missing_player_files.empty()) {
    std::string names;
    for (const std::string& n : b.missing_player_files) names += (names.empty() ? "" : ", ") + n;
    message += " (the DOS player's own files " + names + " are not needed)";
  }
  return message;
}

}  // namespace

int RunBuild(CliState& s) {
  ConfigChoice choice = ChooseConfig(s.dos, s.options.operands);
  if (!choice.error.empty()) return UsageError(s, choice.error);
  ConfigRead read = ReadGameConfig(s.dos, choice.base);
  if (!read.error.empty()) {
    s.report.FileFailure(choice.base + ".CFG", read.error);
    return 0;
  }
  if (!s.options.no_convert && !ConvertStale(s, read.config)) return 0;
  if (GameHasErrors(s, choice.base) && !s.options.force) {
    s.report.Error(choice.base + ".CFG", "the game has errors (above): the game directory " + choice.base +
                                             " was not written; fix them, or build anyway with vex build --force");
    return 0;
  }
  int copies = 0;
  DiskBuild b = BuildGameDisk(s.dos, choice.base, [&](const CopyEvent& e) {
    ++copies;
    s.progress.Step(copies, copies, e.file);
    ReportCopy(s, e);
  });
  s.progress.Done();
  if (b.file_error) s.report.FileFailure(choice.base, DosErrorWords(b.file_error));
  else if (!b.launcher.empty()) s.report.Note(PlayerPath(b.launcher), PlaysWithVexPlay(b), "vex-play");
  if (s.options.web && !b.file_error) WriteWebPage(s, choice.base, read.config);
  return 0;
}

}  // namespace vex::cli
