#pragma once
// Undo and redo for one document. The editor hands over the whole document
// as bytes after each user action; a step keeps only the changed middle of
// the bytes (before and after), so a one-cell change costs a few bytes and
// a long session stays within its byte limit while keeping many steps.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vex {

inline constexpr size_t kHistoryByteLimit = size_t(16) << 20;

class EditHistory {
 public:
  explicit EditHistory(size_t byte_limit = kHistoryByteLimit) : byte_limit_(byte_limit) {}

  // A document just loaded or created: no steps, and this is the saved state.
  void Start(std::vector<uint8_t> state);
  // After a user action: records one step when the bytes changed (and drops
  // the steps that could have been redone). False when nothing changed.
  bool Record(const std::vector<uint8_t>& state, std::string label);
  // The label of the step undone or redone; State() is then the document
  // to show. nullopt when there is nothing to undo or redo.
  std::optional<std::string> Undo();
  std::optional<std::string> Redo();

  const std::vector<uint8_t>& State() const { return state_; }
  void MarkSaved() { saved_ = Position(); }
  bool AtSaved() const { return saved_ == Position(); }

  size_t Steps() const { return steps_.size(); }
  size_t UndoSteps() const { return done_; }
  size_t Bytes() const { return bytes_; }

 private:
  struct Step {
    size_t offset = 0;
    std::vector<uint8_t> before, after;
    std::string label;
    size_t Cost() const { return before.size() + after.size() + label.size() + sizeof(Step); }
  };
  // Counts every step ever done, so the saved mark survives dropping old steps.
  long long Position() const { return dropped_ + (long long)done_; }
  void DropOldest();
  static void Splice(std::vector<uint8_t>& state, size_t offset, size_t old_length, const std::vector<uint8_t>& with);

  size_t byte_limit_;
  std::vector<uint8_t> state_;
  std::deque<Step> steps_;
  size_t done_ = 0;  // steps_[0, done_) are applied
  size_t bytes_ = 0;
  long long dropped_ = 0;
  long long saved_ = 0;  // -1: the saved state can no longer be reached
};

}  // namespace vex
