#pragma once
// The PC type-ahead buffer the hosts fill and the programs read.

#include <deque>
#include <string>

#include "platform/base/key_codes.h"

namespace vex {


// The PC type-ahead buffer. A key the keyboard repeats while it is held is
// marked as such: its repeats stop once 15 keys wait (the PC's buffer; the
// window beeps), and a flush drops them. A key pressed is never dropped for
// want of room, however long the program was busy (a start-up pause, a
// fade): the user typed it and means it. kMostKeys only bounds memory
// against a runaway sender; no hand types that far ahead.
class KeyBuffer {
 public:
  static constexpr size_t kCapacity = 15;
  static constexpr size_t kMostKeys = 4096;
  bool Push(const std::string& k, bool repeat = false);   // false when dropped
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
