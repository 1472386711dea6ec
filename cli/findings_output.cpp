#include "cli/findings_output.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "hangul/text/johab_unicode.h"

namespace vex::cli {
namespace {

// Every finding in the form compilers print and editors parse,
// FILE:LINE:COLUMN: severity: message [code]. A map finding puts the cell's
// column and row in those two places; a finding about a whole file points
// at its start.
std::string Place(const Finding& f) {
  if (f.cell) return f.file + ":" + std::to_string(f.cell->first) + ":" + std::to_string(f.cell->second);
  return f.file + ":" + std::to_string(f.line.value_or(1)) + ":" + std::to_string(std::max(f.column, 1));
}

const char* SeverityWord(Severity s) {
  switch (s) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Note: return "note";
  }
  return "error";
}

// The message with the line it is about.
std::string MessageWithText(const Finding& f) {
  return f.text.empty() ? f.message : f.message + ": " + f.text;
}

// The script checker's numbered findings are script-N, whether a
// conversion or lint found them.
std::string CodeOf(const Finding& f) {
  if (f.number && (f.code.empty() || f.code == "script")) return "script-" + std::to_string(f.number);
  if (!f.code.empty()) return f.code;
  return f.file_failure ? "file" : "";
}

// A lint finding that carries a compiler's number under another code says
// the number in its message.
std::string MessageOf(const Finding& f) {
  std::string message = MessageWithText(f);
  if (f.number && !f.code.empty() && f.code != "script")
    message = "code " + std::to_string(f.number) + ": " + message;
  return message;
}

}  // namespace

std::string FindingsText(const std::vector<Finding>& findings) {
  std::string out;
  for (const Finding& f : findings) {
    out += Place(f) + ": " + SeverityWord(f.severity) + ": " + JohabToShownUtf8(MessageOf(f));
    if (std::string code = CodeOf(f); !code.empty()) out += " [" + code + "]";
    out += "\n";
  }
  return out;
}

std::string FindingsJson(const std::vector<Finding>& findings) {
  nlohmann::json array = nlohmann::json::array();
  for (const Finding& f : findings) {
    nlohmann::json item;
    item["file"] = f.file;
    item["line"] = f.line ? nlohmann::json(*f.line) : nlohmann::json(nullptr);
    item["column"] = f.line ? nlohmann::json(std::max(f.column, 1)) : nlohmann::json(nullptr);
    item["cell"] = f.cell ? nlohmann::json::array({f.cell->first, f.cell->second}) : nlohmann::json(nullptr);
    item["severity"] = SeverityWord(f.severity);
    std::string code = CodeOf(f);
    item["code"] = code.empty() ? nlohmann::json(nullptr) : nlohmann::json(code);
    item["message"] = JohabToShownUtf8(MessageOf(f));
    array.push_back(std::move(item));
  }
  return array.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace vex::cli
