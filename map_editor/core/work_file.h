#pragma once
// The mini text editor's work file NAME.$$$: one 54-byte record per line,
// padded with spaces. Deleting a line leaves a deletion mark (a record
// holding only Esc) at the old end, so the line count is found by skipping
// trailing marks.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

inline constexpr size_t kWorkRecordBytes = 54;
inline constexpr char kDeletionMark = 27;

class WorkText {
 public:
  WorkText() = default;
  explicit WorkText(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  // Record k = line k, cut or padded to 54 bytes.
  static WorkText FromLines(const std::vector<std::string>& lines);

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  bool Empty() const { return bytes_.empty(); }
  // Records in the file (its length / 54, rounded), deletion marks included.
  int Records() const;
  // Records up to the last one that is not a deletion mark.
  int LineCount() const;
  // Record k (1-based) as stored, 54 bytes; spaces past the end.
  std::string Record(int k) const;
  // Record k right-trimmed.
  std::string Line(int k) const { return Trimmed(Record(k)); }
  void SetRecord(int k, std::string_view text);  // grows the file as needed
  bool IsDeletionMark(int k) const;

  // The editing operations, each on a text of `count` lines; they return
  // the new line count.
  int InsertEmpty(int count, int at);  // line `at` becomes empty
  int Delete(int count, int at);       // the last line keeps one empty line
  // Lines 1..LineCount(), right-trimmed, as NAME.TXT holds them.
  std::vector<std::string> ToLines() const;

  static std::string Trimmed(std::string_view record);

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace vex
