/*
 * Queues keys in arrival order, each with its repeat mark for later dropping.
 */
#include "platform/screen/keyboard.h"

#include <algorithm>

namespace vex {

bool KeyBuffer::Push(const std::string& k, bool repeat) {
  // With 15 keys of either sort waiting, a repeat is refused, a press not.
  if (k.empty() || keys_.size() >= (repeat ? kCapacity : kMostKeys)) return false;
  keys_.push_back({k, repeat});
  return true;
}

std::string KeyBuffer::Pop() {
  if (keys_.empty()) return {};
  std::string k = std::move(keys_.front().key);
  keys_.pop_front();
  return k;
}

void KeyBuffer::DropRepeats() {
  keys_.erase(std::remove_if(keys_.begin(), keys_.end(), [](const Entry& e) { return e.repeat; }), keys_.end());
}

}  // namespace vex
