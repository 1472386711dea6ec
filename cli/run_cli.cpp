#include "cli/run_cli.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <new>

#include "cli/commands.h"
#include "cli/findings_output.h"
#include "cli/game_folder.h"
#include "cli/help_texts.h"
#include "cli/path_operands.h"

namespace vex::cli {
namespace {

void Print(std::FILE* to, std::string_view text) { std::fwrite(text.data(), 1, text.size(), to); }

// A name not compared here runs RunShow, so a new command needs its own line. The empty name never
// arrives, as RunCli stops on it first.
int Dispatch(CliState& s) {
  const std::string& c = s.options.command;
  if (c == "check") return RunCheck(s);
  if (c == "compile") return RunCompile(s);
  if (c == "message") return RunMessage(s);
  if (c == "quiz") return RunQuiz(s);
  if (c == "build") return RunBuild(s);
  if (c == "lint") return RunLint(s);
  if (c == "export") return RunExport(s);
  if (c == "import") return RunImport(s);
  if (c == "text") return RunText(s);
  return RunShow(s);
}

// Commands that only read keep writers out while they read; the others
// keep out everyone else.
LockMode LockFor(const std::string& command) {
  return command == "check" || command == "lint" || command == "show" ? LockMode::Read : LockMode::Write;
}

// Before anything is read: the sets of killed runs finished, in the game
// folder and its built game directory, their temporaries removed, and
// every journal that could not be carried out said.
void RecoverFolder(CliState& s) {
  Recovery r = s.dos.RecoverInterrupted();
  for (const RefusedJournal& j : r.refused) s.report.Warning(j.journal, RefusalWords(j).substr(j.journal.size() + 2));
}

std::filesystem::path GameFolder(const std::string& directory) {
  if (directory.empty()) return std::filesystem::current_path();
  return std::filesystem::absolute(directory);
}

}  // namespace

int UsageError(const CliState& s, const std::string& message) {
  Print(stderr, "vex: " + message + "\n" + CommandUsage(s.options.command));
  return kExitUsage;
}

// Stops at the first bad operand, so on false the names before it are already appended. The usage
// message is printed by then and the caller need not add one.
bool OperandBaseNames(const CliState& s, std::vector<std::string>& names) {
  for (const std::string& operand : s.options.operands) {
    auto base = BaseNameOf(operand);
    if (!base) {
      UsageError(s, "not a base name of the game folder: " + operand);
      return false;
    }
    names.push_back(*base);
  }
  return true;
}

// A command that throws (a library's error no reader caught, memory run
// out) ends with a finding that says so, never an abort: the file layer
// has kept whatever it had not finished writing.
int RunCatching(CliState& s, int (*command)(CliState&)) {
  const std::string stopped = "vex " + s.options.command + " stopped on an unexpected error: ";
  try {
    return command(s);
  } catch (const std::bad_alloc&) {
    s.report.Error("vex", stopped + "out of memory; no file was left half written");
  } catch (const std::exception& e) {
    s.report.Error("vex", stopped + e.what() + "; no file was left half written");
  } catch (...) {
    s.report.Error("vex", stopped + "unknown; no file was left half written");
  }
  return kExitFindings;
}

int RunCli(const std::vector<std::string>& args) { return RunCli(args, FileFaults{}); }

int RunCli(const std::vector<std::string>& args, const FileFaults& faults) {
  Options options = ParseOptions(args);
  if (!options.error.empty()) {
    Print(stderr, "vex: " + options.error + "\n" + CommandUsage(options.command));
    return kExitUsage;
  }
  if (options.version) return Print(stdout, VersionText()), kExitClean;
  if (options.help) {
    Print(stdout, options.command.empty() ? MainHelp() : CommandHelp(options.command));
    return kExitClean;
  }
  if (options.command.empty()) return Print(stderr, MainHelp()), kExitUsage;
  if (std::string error = TakePathOperands(options); !error.empty()) {
    Print(stderr, "vex: " + error + "\n" + CommandUsage(options.command));
    return kExitUsage;
  }
  std::error_code ec;
  std::filesystem::path folder = GameFolder(options.directory);
  if (!std::filesystem::is_directory(folder, ec)) {
    Print(stderr, "vex: no such game folder: " + options.directory + "\n");
    return kExitUsage;
  }
  if (options.command == "play") return RunPlay(options, folder);
  CliState s{std::move(options), Dos(folder), Report(), Progress::ForStderr()};
  s.dos.faults = faults;
  AddDataDirs(s.dos);
  // A second vex, or an editor saving, is waited for: a command sees the
  // game folder as one writer left it.
  s.dos.lock_wait = std::chrono::minutes(2);
  s.dos.on_lock_wait = [](const std::string& holder) {
    Print(stderr, "vex: waiting for " + holder + ", which is using this game folder\n");
  };
  RecoverFolder(s);
  auto lock = s.dos.LockFolder(LockFor(s.options.command));
  if (!lock.ok()) {
    s.report.FileFailure(".", "the game folder stayed locked by " + s.dos.LockHolder());
  } else if (RunCatching(s, Dispatch) == kExitUsage) {
    return kExitUsage;
  }
  Print(stdout, s.options.json ? FindingsJson(s.report.Findings())
                               : FindingsText(s.report.Findings()));
  return s.report.ExitCode();
}

}  // namespace vex::cli
