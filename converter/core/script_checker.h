#pragma once
// Stage script lines: their kinds, the operand splitting shared with the
// game disk builder, the numeric reading of operands, and the command table
// with its checks and error codes. No screen: the caller shows errors.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/script_operands.h"
#include "platform/base/files.h"

namespace vex {

// Error codes of a checked line, and their status-bar messages.
namespace script_error {
inline constexpr int kNone = 0;
inline constexpr int kLongSection = 1;  // warning only
inline constexpr int kLongLine = 2;     // warning only
inline constexpr int kBadForm = 3;
inline constexpr int kNotCommand = 4;
inline constexpr int kNoFile = 5;
}  // namespace script_error
// Message of codes 1-5; empty for any other code.
std::string_view ScriptErrorMessage(int code);

// The file a "##문서", "##음성" or "##문제" line names, with its extension
// (NAME.MSG, NAME.VOC, NAME.DAT; quiz names upper-cased, as the player opens
// them); "" for any other line. An empty operand gives the extension alone.
[[nodiscard]] Result<std::string> FileNamedByLine(std::string_view line);

// Does the file exist in the game directory?
using FileProbe = std::function<bool(std::string_view name)>;

struct LineCheck {
  int error = script_error::kNone;  // 3, 4 or 5 for a failed check
  int abandon = 0;                  // kAbandonSplit / kAbandonOverflow
  bool cut = false;                 // the line was longer than 54 bytes
  std::string missing_file;         // for error 5: the file looked for, upper-cased
};
// Cuts the line to 54 bytes, appends "." to label (":") and marker ("#:")
// lines, and checks command ("##") lines against the command table.
LineCheck CheckScriptLine(std::string& line, const FileProbe& exists);
// Whether CheckScriptLine would change the line (cut it or append "."):
// a line it leaves as it is can be checked where it lies.
// (The two-byte tests are spelt out: starts_with with a string called
// memcmp for them, on every line.)
inline bool BeginsWith(std::string_view line, char a, char b) {
  return line.size() >= 2 && line[0] == a && line[1] == b;
}
inline bool CheckChangesLine(std::string_view line) {
  return line.size() > kScriptLineBytes || line.starts_with(':') || BeginsWith(line, '#', ':');
}
// CheckScriptLine of a line it would not change.
LineCheck CheckUnchangedLine(std::string_view line, const FileProbe& exists);
// The same for the stage compiler, which checks every command line: the
// two codes come back in registers (a LineCheck comes back through memory,
// and reading its codes waited on their stores), and the missing file's
// name is written only for error kNoFile.
struct CommandCheck {
  int error = script_error::kNone;
  int abandon = 0;
};
// The answers of a probe, kept for a run: a script names a few files again
// and again. Asked by the operand and the extension, so that a name asked
// before is found without being put together; the first few names of at
// most 16 bytes (8.3 names are) are kept as two words and found by a look
// along a list, and the others go in a hash table.
class KnownFiles {
 public:
  explicit KnownFiles(FileProbe probe) : probe_(std::move(probe)) {}
  bool Exists(std::string_view operand, std::string_view ext);

 private:
  struct Short {
    uint64_t w0, w1;
    uint32_t size;
    bool operator==(const Short&) const = default;
  };
  static std::optional<Short> ShortOf(std::string_view operand, std::string_view ext);
  static constexpr size_t kFew = 8;
  FileProbe probe_;
  std::vector<std::pair<Short, bool>> few_;
  std::unordered_map<std::string, bool> many_;
};
CommandCheck CheckUnchangedCommand(std::string_view line, KnownFiles& files, std::string& missing_file);

inline bool IsCommentLine(std::string_view line) { return line.starts_with('\''); }
inline bool IsLabelLine(std::string_view line) { return line.starts_with(':'); }

}  // namespace vex
