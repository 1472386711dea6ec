#pragma once
// Index records by their right-trimmed text, so that a label finds every
// record it names without a scan of the whole index. One flat table: open
// addressing over an array of slots that hold their keys inline (index texts
// are at most 20 bytes), and the records of one text chained in an array by
// record number. A lookup is touched at random, so the key beside its slot
// saves the second cache miss a separate key buffer cost.

#include <cstdint>
#include <string_view>
#include <vector>

namespace vex {

class LabelTable {
 public:
  static constexpr uint32_t kEnd = UINT32_MAX;
  static constexpr size_t kKeyBytes = 20;

  LabelTable();
  // Room for this many texts without growing.
  void Reserve(size_t texts);
  // Records are added in order of their numbers, from 0. Texts longer than
  // kKeyBytes after trimming are kept by their first kKeyBytes bytes.
  void Add(std::string_view text, uint32_t record);
  // A record of the name (kEnd for none); Next walks on to the others. The
  // walk visits every record of the name once, newest first.
  uint32_t First(std::string_view name) const;
  // A hint that Add(text) or First(name) comes soon: the slot it looks at
  // first is fetched into the cache meanwhile. A run touches the table at
  // random, and a slot that is not in the cache costs more than the rest
  // of a line's work.
  void PrefetchText(std::string_view text) const;
  void PrefetchName(std::string_view name) const;
  uint32_t Next(uint32_t record) const { return next_[record]; }

 private:
  // All zero bytes when empty, so that a fresh table is a plain fill.
  struct Slot {
    uint32_t tag = 0;   // high hash bits | key length
    uint32_t head = 0;  // the first record + 1; 0: an empty slot
    char key[kKeyBytes];
  };
  struct Hashed {
    uint32_t at, tag;
  };
  static Hashed Hash(std::string_view key);
  // The slot holding the key, or the empty one where it would go.
  size_t Find(std::string_view key, Hashed h) const;
  void Rehash(size_t slot_count);

  std::vector<Slot> slots_;  // a power of two, at most three quarters full
  size_t used_ = 0;
  std::vector<uint32_t> next_;
};

}  // namespace vex
