/*
 * Holds the current document bytes and a row of steps, each replacing one stretch of them. Record
 * stores the middle that differs between old and new bytes; Undo and Redo splice one side of a
 * step back in and move done_. A step's offset fits only the state next to it, so steps are
 * applied strictly in order.
 */
#include "platform/edit_history.h"

#include <algorithm>

namespace vex {

void EditHistory::Start(std::vector<uint8_t> state) {
  state_ = std::move(state);
  steps_.clear();
  done_ = 0;
  bytes_ = 0;
  dropped_ = 0;
  saved_ = 0;
}

bool EditHistory::Record(const std::vector<uint8_t>& state, std::string label) {
  if (state == state_) return false;
  while (steps_.size() > done_) {
    bytes_ -= steps_.back().Cost();
    steps_.pop_back();
  }
  // Saved at 3, undone to 1: the new step makes position 2, and a later 3 would be another
  // document, so the mark is voided.
  if (saved_ > Position()) saved_ = -1;
  const size_t common = std::min(state.size(), state_.size());
  size_t head = 0;
  while (head < common && state[head] == state_[head]) ++head;
  // The tail stops at common - head so that it never overlaps the head: "aa" to "aaa" gives head
  // 2, tail 0.
  size_t tail = 0;
  while (tail < common - head && state[state.size() - 1 - tail] == state_[state_.size() - 1 - tail]) ++tail;
  Step step;
  step.offset = head;
  step.before.assign(state_.begin() + long(head), state_.end() - long(tail));
  step.after.assign(state.begin() + long(head), state.end() - long(tail));
  step.label = std::move(label);
  bytes_ += step.Cost();
  steps_.push_back(std::move(step));
  ++done_;
  state_ = state;
  // The newest step is always kept, whatever it costs.
  while (bytes_ > byte_limit_ && steps_.size() > 1) DropOldest();
  return true;
}

// Lowering done_ while raising dropped_ leaves Position() unchanged.
void EditHistory::DropOldest() {
  bytes_ -= steps_.front().Cost();
  steps_.pop_front();
  --done_;
  ++dropped_;
}

void EditHistory::Splice(std::vector<uint8_t>& state, size_t offset, size_t old_length,
                         const std::vector<uint8_t>& with) {
  auto at = state.begin() + long(offset);
  state.erase(at, at + long(old_length));
  state.insert(state.begin() + long(offset), with.begin(), with.end());
}

std::optional<std::string> EditHistory::Undo() {
  if (done_ == 0) return std::nullopt;
  const Step& step = steps_[--done_];
  Splice(state_, step.offset, step.after.size(), step.before);
  return step.label;
}

std::optional<std::string> EditHistory::Redo() {
  if (done_ == steps_.size()) return std::nullopt;
  const Step& step = steps_[done_++];
  Splice(state_, step.offset, step.before.size(), step.after);
  return step.label;
}

}  // namespace vex
