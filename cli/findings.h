#pragma once
// What a run found: one finding per message, in the order found. Texts are
// kept as the files hold them (Johab or ASCII) and turned into UTF-8 only
// when printed.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vex::cli {

// A note tells what the author may want to know and is never a fault.
enum class Severity { Warning, Error, Note };

struct Finding {
  std::string file;                         // a name in the game folder
  std::optional<int> line;                  // 1-based line of a text file
  std::optional<std::pair<int, int>> cell;  // (column, row) of a map
  Severity severity = Severity::Error;
  int number = 0;            // the compilers' own code, 0 when it has none
  std::string code;          // a lint code; empty for the compilers' findings
  std::string message;
  std::string text;          // the line as tested, when there is one
  bool file_failure = false; // a file could not be read or written
  int column = 0;            // 1-based byte column in the line; 0: not known (1)
};

// Exit codes of every subcommand.
inline constexpr int kExitClean = 0;
inline constexpr int kExitFindings = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFiles = 3;

class Report {
 public:
  void Add(Finding finding) { findings_.push_back(std::move(finding)); }
  void Error(std::string file, std::string message);
  void Warning(std::string file, std::string message);
  void Note(std::string file, std::string message, std::string code);
  // A file that could not be read or written, with the reason in words.
  void FileFailure(std::string file, std::string reason);

  const std::vector<Finding>& Findings() const { return findings_; }
  // Drops the findings `drop` says yes to (silenced ones).
  void RemoveIf(const std::function<bool(const Finding&)>& drop) { std::erase_if(findings_, drop); }
  bool HasErrors() const;
  // 3 when a file failed, else 1 for any error, else 0.
  int ExitCode() const;

 private:
  std::vector<Finding> findings_;
};

}  // namespace vex::cli
