/*
 * Keeps undo states as flat byte strings: Encode puts the line count behind the records, the
 * history stores the result, and Step moves through the history and decodes the state it lands on
 * into the caller's text and count.
 */
#include "map_editor/script_history.h"

namespace vex::map_editor {

namespace {

// The records, then the line count (the records alone do not tell it
// when the last lines are empty).
std::vector<uint8_t> Encode(const WorkText& work, int count) {
  std::vector<uint8_t> out = work.Bytes();
  // Low byte first: a count of 300 is stored as 44, 1, 0, 0, and Decode rebuilds it from the last
  // byte down.
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(count) >> (8 * i)));
  return out;
}

bool Decode(const std::vector<uint8_t>& bytes, WorkText& work, int& count) {
  if (bytes.size() < 4) return false;
  const size_t end = bytes.size() - 4;
  uint32_t n = 0;
  for (int i = 3; i >= 0; --i) n = n << 8 | bytes[end + size_t(i)];
  work = WorkText(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(end)));
  count = int(n);
  return true;
}

}  // namespace

void ScriptHistory::Start(const WorkText& work, int count, bool modified) {
  history_.Start(Encode(work, count));
  opened_modified_ = modified;
}

void ScriptHistory::Record(const WorkText& work, int count, std::string label) {
  history_.Record(Encode(work, count), std::move(label));
}

std::optional<std::string> ScriptHistory::Step(bool redo, WorkText& work, int& count) {
  auto label = redo ? history_.Redo() : history_.Undo();
  if (label && !Decode(history_.State(), work, count)) return std::nullopt;
  return label;
}

}  // namespace vex::map_editor
