#pragma once
// The two forms of the findings: one line each, as compilers print them,
// or one JSON array. Both in UTF-8, the Johab texts as the fonts draw them.

#include <string>
#include <vector>

#include "cli/findings.h"

namespace vex::cli {

// "FILE:LINE: error 3: message: line text", "FILE:COL,ROW: warning: ...
// [lint-code]"; one finding a line, each ending with a line feed.
std::string FindingsText(const std::vector<Finding>& findings);
// [{"file", "line", "cell", "severity", "code", "message"}, ...]
std::string FindingsJson(const std::vector<Finding>& findings);

}  // namespace vex::cli
