/*
 * Builds the common kinds of finding and works out the exit code from all that were collected. The
 * initialisers go by the order of Finding's fields and leave out the last, the column, which stays
 * 0 for not known.
 */
#include "cli/findings.h"

#include <algorithm>

namespace vex::cli {

void Report::Error(std::string file, std::string message) {
  Add({std::move(file), {}, {}, Severity::Error, 0, "", std::move(message), "", false});
}

void Report::Warning(std::string file, std::string message) {
  Add({std::move(file), {}, {}, Severity::Warning, 0, "", std::move(message), "", false});
}

void Report::Note(std::string file, std::string message, std::string code) {
  Add({std::move(file), {}, {}, Severity::Note, 0, std::move(code), std::move(message), "", false});
}

void Report::FileFailure(std::string file, std::string reason) {
  Add({std::move(file), {}, {}, Severity::Error, 0, "", std::move(reason), "", true});
}

bool Report::HasErrors() const {
  return std::any_of(findings_.begin(), findings_.end(),
                     [](const Finding& f) { return f.severity == Severity::Error; });
}

// File failures are tested first because they are also errors by severity and would otherwise end
// as kExitFindings. Warnings and notes alone leave the exit code at kExitClean.
int Report::ExitCode() const {
  if (std::any_of(findings_.begin(), findings_.end(), [](const Finding& f) { return f.file_failure; }))
    return kExitFiles;
  return HasErrors() ? kExitFindings : kExitClean;
}

}  // namespace vex::cli
