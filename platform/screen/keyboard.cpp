/*
 * Queues keys first in, first out, refusing empty strings because Pop returns one for no key.
 */
#include "platform/screen/keyboard.h"

namespace vex {

bool KeyBuffer::Push(const std::string& k) {
  if (k.empty() || keys_.size() >= kCapacity) return false;
  keys_.push_back(k);
  return true;
}

std::string KeyBuffer::Pop() {
  if (keys_.empty()) return {};
  std::string k = std::move(keys_.front());
  keys_.pop_front();
  return k;
}

}  // namespace vex
