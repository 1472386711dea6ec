/*
 * Checks a stage script line by line and gathers findings, labels and named files in one pass.
 * ScanScript does the full check and asks the game folder whether files exist; NamedFiles only
 * collects names and never touches the disk. Line numbers start at 1 and count comment lines, so
 * they match the text file.
 */
#include "cli/script_scan.h"

#include "cli/game_folder.h"
#include "converter/core/script_checker.h"
#include "converter/core/stage_compiler.h"
#include "hangul/text/johab.h"
#include "platform/base/text.h"

namespace vex::cli {
namespace {

Finding LineFinding(std::string_view file, int line, Severity severity, int number, std::string message,
                    std::string text) {
  return {std::string(file), line, {}, severity, number, "", std::move(message), std::move(text), false};
}

// The file a line names, if it is one of the three naming commands.
std::optional<std::string> NamedBy(std::string_view line) {
  Result<std::string> named = FileNamedByLine(line);
  // An empty operand names the extension alone: no file.
  if (!named.ok() || named.value.empty() || named.value.front() == '.') return std::nullopt;
  return named.value;
}

}  // namespace

std::string ScriptErrorWords(int code, std::string_view missing_file) {
  std::string words(ScriptErrorMessage(code));
  // The checker's words say only that a file is missing: name it, with its
  // extension, as the author must make it.
  if (!missing_file.empty()) words += " (" + std::string(missing_file) + ")";
  // The name is added in parentheses, as in " (NAME.MSG)"; an empty one leaves the checker's words
  // alone.
  return words;
}

std::string AbandonWords(int code) {
  if (code == kAbandonSplit)
    return "the conversion stops here (Error Code: 5): its commas and parentheses cannot be split";
  if (code == kAbandonOverflow)
    return "the conversion stops here (Error Code: 6): a number does not fit 16 bits";
  return "the conversion stops here (Error Code: " + std::to_string(code) + ")";
}

ScriptScan ScanScript(const Dos& dos, std::string_view txt_file, const std::vector<std::string>& lines) {
  ScriptScan scan;
  FileProbe exists = [&dos](std::string_view name) { return HasFile(dos, name); };
  int section_lines = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    int number = int(k) + 1;
    std::string line = RightTrim(lines[k]);
    if (IsCommentLine(line)) continue;
    LineCheck check = CheckScriptLine(line, exists);
    // Such a line yields this one finding: it adds no label or named file and does not count
    // towards the section's length.
    if (check.abandon) {
      scan.findings.push_back(LineFinding(txt_file, number, Severity::Error, 0, AbandonWords(check.abandon), line));
      continue;
    }
    if (check.cut)
      scan.findings.push_back(LineFinding(txt_file, number, Severity::Warning, script_error::kLongLine,
                                          std::string(ScriptErrorMessage(script_error::kLongLine)), ""));
    if (check.error)
      scan.findings.push_back(LineFinding(txt_file, number, Severity::Error, check.error,
                                          ScriptErrorWords(check.error, check.missing_file), line));
    if (IsLabelLine(line)) {
      section_lines = 0;
      // Drops one character at each end: ":START." becomes "START".
      scan.labels.push_back({number, line.substr(1, line.size() - 2)});
    }
    // The label line itself counts as the first of its section, since the reset comes before this
    // increment. Testing for equality, not for more, gives one warning per section however long it
    // grows.
    if (++section_lines == kSectionLineWarning + 1)
      scan.findings.push_back(LineFinding(txt_file, number, Severity::Warning, script_error::kLongSection,
                                          std::string(ScriptErrorMessage(script_error::kLongSection)), ""));
    if (auto file = NamedBy(line)) scan.named_files.push_back({number, *file});
  }
  return scan;
}

std::vector<NamedFile> NamedFiles(const std::vector<std::string>& lines) {
  std::vector<NamedFile> files;
  for (size_t k = 0; k < lines.size(); ++k) {
    // Cut first and trimmed after, so text beyond the line limit cannot become part of a file
    // name.
    std::string line = RightTrim(std::string_view(lines[k]).substr(0, kScriptLineBytes));
    if (!line.starts_with("##")) continue;
    if (auto file = NamedBy(line)) files.push_back({int(k) + 1, *file});
  }
  return files;
}

}  // namespace vex::cli
