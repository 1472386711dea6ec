#pragma once
// The PC type-ahead buffer the hosts fill and the programs read.

#include <deque>
#include <string>

#include "platform/base/key_codes.h"

namespace vex {


// The PC type-ahead buffer: 15 keys, further keys are dropped (and beep).
// A key the keyboard repeats while it is held is marked as such, so that a
// flush can drop the run-on of a held key and keep every key pressed.
class KeyBuffer {
 public:
  static constexpr size_t kCapacity = 15;
  bool Push(const std::string& k, bool repeat = false);  // false when full
  std::string Pop();                                      // "" when empty
  bool Empty() const { return keys_.empty(); }
  size_t Size() const { return keys_.size(); }
  void Clear() { keys_.clear(); }
  // Drops the repeats of held keys and keeps the keys pressed. Only a host
  // that marks repeats (the window) ever has any to drop.
  void DropRepeats();

 private:
  struct Entry {
    std::string key;
    bool repeat = false;
  };
  std::deque<Entry> keys_;
};

}  // namespace vex
