/*
 * Turns a list of findings into text lines or a JSON array, keeping their order. Both forms share
 * the message with its tested line, and pass it through the Johab converter as the last step. They
 * differ in where the compiler's number goes when a lint code is present too.
 */
#include "cli/findings_output.h"

#include <nlohmann/json.hpp>

namespace vex::cli {
namespace {

std::string Place(const Finding& f) {
  std::string place = f.file;
  if (f.line) place += ":" + std::to_string(*f.line);
  if (f.cell) place += ":" + std::to_string(f.cell->first) + "," + std::to_string(f.cell->second);
  return place;
}

const char* SeverityWord(Severity s) { return s == Severity::Error ? "error" : "warning"; }

// The message with the line it is about.
std::string MessageWithText(const Finding& f) {
  return f.text.empty() ? f.message : f.message + ": " + f.text;
}

// The lint code wins over the number: code "script" with number 4 gives "script", and JsonMessage
// then puts "code 4: " before the message so the number is not lost.
std::string JsonCode(const Finding& f) {
  if (!f.code.empty()) return f.code;
  if (f.number) return std::to_string(f.number);
  return f.file_failure ? "file" : "";
}

// A lint finding that carries a compiler's code says it in its message.
std::string JsonMessage(const Finding& f) {
  std::string message = MessageWithText(f);
  if (!f.code.empty() && f.number) message = "code " + std::to_string(f.number) + ": " + message;
  return message;
}

}  // namespace

std::string FindingsText(const std::vector<Finding>& findings, JohabUtf8& utf8) {
  std::string out;
  for (const Finding& f : findings) {
    out += Place(f) + ": " + SeverityWord(f.severity);
    if (f.number) out += " " + std::to_string(f.number);
    out += ": " + utf8(MessageWithText(f));
    if (!f.code.empty()) out += " [" + f.code + "]";
    out += "\n";
  }
  return out;
}

std::string FindingsJson(const std::vector<Finding>& findings, JohabUtf8& utf8) {
  nlohmann::json array = nlohmann::json::array();
  for (const Finding& f : findings) {
    nlohmann::json item;
    item["file"] = f.file;
    item["line"] = f.line ? nlohmann::json(*f.line) : nlohmann::json(nullptr);
    item["cell"] = f.cell ? nlohmann::json::array({f.cell->first, f.cell->second}) : nlohmann::json(nullptr);
    item["severity"] = SeverityWord(f.severity);
    std::string code = JsonCode(f);
    item["code"] = code.empty() ? nlohmann::json(nullptr) : nlohmann::json(code);
    item["message"] = utf8(JsonMessage(f));
    array.push_back(std::move(item));
  }
  // File names are not converted to UTF-8 above, so invalid bytes can reach this point; the
  // replace handler substitutes them where the default one would throw.
  return array.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace vex::cli
