#pragma once
// The PC type-ahead buffer the hosts fill and the programs read.

#include <deque>
#include <string>

#include "platform/base/key_codes.h"

namespace vex {


// The PC type-ahead buffer: 15 keys, further keys are dropped (and beep).
class KeyBuffer {
 public:
  static constexpr size_t kCapacity = 15;
  bool Push(const std::string& k);  // false when full
  std::string Pop();                // "" when empty
  bool Empty() const { return keys_.empty(); }
  size_t Size() const { return keys_.size(); }
  void Clear() { keys_.clear(); }

 private:
  std::deque<std::string> keys_;
};

}  // namespace vex
