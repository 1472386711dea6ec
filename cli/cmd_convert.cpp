// vex check, vex compile, vex message, vex quiz.

#include "cli/commands.h"
#include "cli/conversions.h"
#include "cli/game_folder.h"
#include "cli/game_outputs.h"
#include "cli/script_scan.h"

namespace vex::cli {
namespace {

// Names from the operands, or a usage error when there are none.
bool Names(CliState& s, std::vector<std::string>& names, int& usage) {
  if (s.options.operands.empty()) {
    usage = UsageError(s, "name at least one file");
    return false;
  }
  // No message is added on this path, only the exit code.
  if (!OperandBaseNames(s, names)) {
    usage = kExitUsage;
    return false;
  }
  return true;
}

// Every stage of the folder's config.
bool ConfigStages(CliState& s, std::vector<std::string>& names, int& usage) {
  ConfigChoice choice = ChooseConfig(s.dos, {});
  if (!choice.error.empty()) {
    usage = UsageError(s, choice.error);
    return false;
  }
  ConfigRead read = ReadGameConfig(s.dos, choice.base);
  if (!read.error.empty()) {
    // usage stays 0 here, so RunCompile ends with 0 and the failure is carried by the report
    // alone. A folder with no clear config is a usage error instead.
    s.report.FileFailure(choice.base + ".CFG", read.error);
    return false;
  }
  for (const std::string& stage : read.config.lists[kStageMapList])
    if (auto base = BaseNameOf(stage)) names.push_back(*base);
  return true;
}

// The converter's result is dropped, so a name that fails does not stop the ones after it, and the
// return value is 0 whatever happened. With three names the steps run 1 of 3 to 3 of 3.
int EachName(CliState& s, const std::vector<std::string>& names, bool (*convert)(CliState&, const std::string&)) {
  for (size_t k = 0; k < names.size(); ++k) {
    s.progress.Step(int(k) + 1, int(names.size()), names[k]);
    convert(s, names[k]);
  }
  s.progress.Done();
  return 0;
}

}  // namespace

// Each name passes the same gates in turn: the file exists, it can be read, its text is readable,
// and only then is it scanned. A file that fails one is left there and the loop goes on with the
// next.
int RunCheck(CliState& s) {
  std::vector<std::string> names;
  int usage = 0;
  if (!Names(s, names, usage)) return usage;
  for (const std::string& base : names) {
    const std::string txt = base + ".TXT";
    if (!HasFile(s.dos, txt)) {
      s.report.FileFailure(txt, "no such file");
      continue;
    }
    ScriptText text = ReadScriptText(s.dos, txt);
    if (text.error) {
      s.report.FileFailure(txt, DosErrorWords(text.error));
      continue;
    }
    if (!TextReadable(s, txt, text.encoding, text.fault)) continue;
    for (Finding& f : ScanScript(s.dos, txt, text.lines).findings) s.report.Add(std::move(f));
  }
  return 0;
}

// The names come from the config or from the operands, never from both. The loop is written out
// because ConvertStage takes a third argument, which EachName's function pointer has no room for;
// the set of error file names is gathered once and shared by all stages.
int RunCompile(CliState& s) {
  std::vector<std::string> names;
  int usage = 0;
  if (s.options.all && !s.options.operands.empty()) return UsageError(s, "give stage names or --all, not both");
  if (s.options.all ? !ConfigStages(s, names, usage) : !Names(s, names, usage)) return usage;
  const std::set<std::string> error_files = ErrorFileNames(s.dos);
  for (size_t k = 0; k < names.size(); ++k) {
    s.progress.Step(int(k) + 1, int(names.size()), names[k]);
    ConvertStage(s, names[k], &error_files);
  }
  s.progress.Done();
  return 0;
}

// All names are settled before the first conversion starts, so a usage error leaves nothing half
// done.
int RunMessage(CliState& s) {
  std::vector<std::string> names;
  int usage = 0;
  if (!Names(s, names, usage)) return usage;
  return EachName(s, names, ConvertMessage);
}

int RunQuiz(CliState& s) {
  std::vector<std::string> names;
  int usage = 0;
  if (!Names(s, names, usage)) return usage;
  return EachName(s, names, ConvertQuiz);
}

}  // namespace vex::cli
