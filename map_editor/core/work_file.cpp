#include "map_editor/core/work_file.h"

#include <cmath>

#include "platform/base/text.h"

namespace vex {

WorkText WorkText::FromLines(const std::vector<std::string>& lines) {
  WorkText w;
  for (size_t k = 0; k < lines.size(); ++k) w.SetRecord(int(k + 1), lines[k]);
  return w;
}

int WorkText::Records() const {
  // The length is a multiple of 54 for every file this editor writes; a
  // truncated one is rounded like the line count always was.
  return int(std::nearbyint(double(bytes_.size()) / double(kWorkRecordBytes)));
}

int WorkText::LineCount() const {
  int n = Records();
  while (n > 0 && IsDeletionMark(n)) --n;
  return n;
}

std::string WorkText::Record(int k) const {
  std::string out(kWorkRecordBytes, ' ');
  if (k < 1) return out;
  size_t at = size_t(k - 1) * kWorkRecordBytes;
  for (size_t j = 0; j < kWorkRecordBytes && at + j < bytes_.size(); ++j) out[j] = char(bytes_[at + j]);
  return out;
}

void WorkText::SetRecord(int k, std::string_view text) {
  if (k < 1) return;
  size_t at = size_t(k - 1) * kWorkRecordBytes;
  if (bytes_.size() < at + kWorkRecordBytes) bytes_.resize(at + kWorkRecordBytes, ' ');
  text = text.substr(0, kWorkRecordBytes);
  for (size_t j = 0; j < kWorkRecordBytes; ++j) bytes_[at + j] = j < text.size() ? uint8_t(text[j]) : ' ';
}

bool WorkText::IsDeletionMark(int k) const {
  return Line(k) == std::string(1, kDeletionMark);
}

int WorkText::InsertEmpty(int count, int at) {
  for (int k = count; k >= at; --k) SetRecord(k + 1, Record(k));
  SetRecord(at, "");
  return count + 1;
}

int WorkText::Delete(int count, int at) {
  if (count <= 1) {
    // A text keeps at least one line, so showing and saving it never fail.
    SetRecord(1, "");
    return 1;
  }
  for (int k = at + 1; k <= count; ++k) SetRecord(k - 1, Record(k));
  SetRecord(count, std::string(1, kDeletionMark));
  return count - 1;
}

std::vector<std::string> WorkText::ToLines() const {
  std::vector<std::string> lines;
  int n = LineCount();
  for (int k = 1; k <= n; ++k) lines.push_back(Line(k));
  return lines;
}

std::string WorkText::Trimmed(std::string_view record) {
  return RightTrim(record);
}

}  // namespace vex
