#pragma once
// The two forms of the findings: one line each, as compilers print them,
// or one JSON array. Both in UTF-8.

#include <string>
#include <vector>

#include "cli/findings.h"
#include "cli/johab_utf8.h"

namespace vex::cli {

// "FILE:LINE: error 3: message: line text", "FILE:COL,ROW: warning: ...
// [lint-code]"; one finding a line, each ending with a line feed.
std::string FindingsText(const std::vector<Finding>& findings, JohabUtf8& utf8);
// [{"file", "line", "cell", "severity", "code", "message"}, ...]
std::string FindingsJson(const std::vector<Finding>& findings, JohabUtf8& utf8);

}  // namespace vex::cli
