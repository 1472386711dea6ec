/*
 * Runs the compilers of stages, messages and quizzes on files of the game folder and turns their
 * results into findings. Each conversion first makes sure its inputs are there, then compiles,
 * then looks at the file error, the text encoding and the way the run ended, in that order. The
 * results say whether a conversion was finished, not whether the script was free of errors: those
 * are in the report.
 */
#include "cli/conversions.h"

#include <cstdio>

#include "cli/game_folder.h"
#include "cli/script_scan.h"
#include "converter/core/stage_compiler.h"
#include "converter/core/text_compilers.h"

namespace vex::cli {
namespace {

constexpr const char* kTooLarge = "more than 32767 lines or index records; the conversion stopped";

bool InputThere(CliState& s, const std::string& file) {
  if (HasFile(s.dos, file)) return true;
  s.report.FileFailure(file, "no such file");
  return false;
}

// The shared path of messages and quizzes. `ext` is the extension of the output, with its dot: the
// input was found just before, so a file error of the compiler is reported under the file being
// made, such as NAME.MSG.
bool ConvertText(CliState& s, const std::string& base, const char* ext,
                 TextFileRun (*compile)(Dos&, std::string_view, const TextHooks&)) {
  if (!InputThere(s, base + ".TXT")) return false;
  TextFileRun r = compile(s.dos, base, TextHooks{});
  if (r.file_error) {
    s.report.FileFailure(base + ext, DosErrorWords(r.file_error));
    return false;
  }
  if (!TextReadable(s, base + ".TXT", r.encoding, r.text_fault)) return false;
  if (r.run.end == RunEnd::TooLarge) {
    s.report.Error(base + ".TXT", kTooLarge);
    return false;
  }
  return true;
}

}  // namespace

bool TextReadable(CliState& s, const std::string& txt, TextEncoding encoding,
                  const std::optional<TextFault>& fault) {
  if (fault) {
    Finding f{txt, fault->line, {}, Severity::Error, 0, "", "", "", false};
    f.message = "column " + std::to_string(fault->column) + ": " + fault->what + "; nothing was converted";
    s.report.Add(std::move(f));
    return false;
  }
  // Johab is what the toolset writes; only the other one is worth a line.
  if (encoding == TextEncoding::Utf8)
    std::fprintf(stderr, "vex: %s\n", EncodingLogLine(txt, encoding).c_str());
  return true;
}

// Returns true even when script lines failed, as long as the run reached its end. A caller that
// needs a script without errors has to look at the report as well.
bool ConvertStage(CliState& s, const std::string& base, const std::set<std::string>* error_files) {
  const std::string txt = base + ".TXT";
  Result<StageInputs> in = CheckStageInputs(s.dos, base);
  if (!in.ok()) {
    s.report.FileFailure(base + ".MAP", DosErrorWords(in.error));
    return false;
  }
  // Both missing files are reported before the return, so they can be put right in one go. The
  // script is looked for only when both are there.
  if (in.value.pos_missing) s.report.FileFailure(base + ".POS", "no such file");
  if (in.value.map_missing) s.report.FileFailure(base + ".MAP", "no such file");
  if (in.value.pos_missing || in.value.map_missing || !InputThere(s, txt)) return false;

  // line_error is given no line number, so line_read counts them and the error takes the current
  // count. This holds as long as a line is announced before its errors. The hooks refer to this
  // local and must not outlive the call.
  int line_number = 0;
  StageHooks hooks;
  hooks.line_read = [&](std::string_view) { ++line_number; };
  hooks.line_error = [&](int code, std::string_view line, std::string_view missing_file) {
    s.report.Add({txt, line_number, {}, Severity::Error, code, "", ScriptErrorWords(code, missing_file),
                  std::string(line), false});
  };
  // Unlike an error, a warning brings its own line number, which may differ from the line being
  // read.
  hooks.warning = [&](int code, int number) {
    s.report.Add({txt, number, {}, Severity::Warning, code, "", std::string(ScriptErrorMessage(code)), "", false});
  };
  // Left unset without a list. The set holds upper-case names, so the name asked for is
  // upper-cased before the lookup.
  if (error_files)
    hooks.error_file_there = [error_files](std::string_view name) {
      return error_files->count(UpperAscii(std::string(name))) > 0;
    };
  StageFileRun r = CompileStage(s.dos, base, hooks);
  if (r.file_error) {
    s.report.FileFailure(r.error_file.empty() ? base + ".INX" : r.error_file, DosErrorWords(r.file_error));
    return false;
  }
  if (!TextReadable(s, txt, r.encoding, r.text_fault)) return false;
  // The finding points at the last line read, where the run gave up. Its number stays 0; the
  // abandon code shows only through the words.
  if (r.run.end == RunEnd::Abandoned) {
    s.report.Add({txt, line_number, {}, Severity::Error, 0, "", AbandonWords(r.run.abandon_code), "", false});
    return false;
  }
  if (r.run.end == RunEnd::TooLarge) {
    s.report.Error(txt, kTooLarge);
    return false;
  }
  return true;
}

bool ConvertMessage(CliState& s, const std::string& base) { return ConvertText(s, base, ".MSG", CompileMessages); }

bool ConvertQuiz(CliState& s, const std::string& base) { return ConvertText(s, base, ".DAT", CompileQuiz); }

}  // namespace vex::cli
