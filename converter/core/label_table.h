#pragma once
// Index records by their right-trimmed text, so that a label finds every
// record it names without a scan of the whole index. One flat table: open
// addressing over an array of slots that hold their keys inline (index texts
// are at most 20 bytes), and the records of one text chained in an array by
// record number. A lookup is touched at random, so the key beside its slot
// saves the second cache miss a separate key buffer cost.
//
// A key is kept as three zero-padded words, made once per lookup: hashing
// and comparing it are then a few word operations, with no byte loop and
// no call of memcmp. A slot is 32 bytes, two to a cache line.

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
  uint32_t Next(uint32_t record) const { return next_[record]; }

 private:
  // A key of at most kKeyBytes bytes, zero-padded, with its length.
  struct Key {
    uint64_t w[3];
    uint32_t size;
  };
  // All zero bytes when empty, so that a fresh table is a plain fill.
  struct alignas(32) Slot {
    uint32_t tag = 0;   // high hash bits | key length
    uint32_t head = 0;  // the first record + 1; 0: an empty slot
    uint64_t key[3] = {};
  };
  static_assert(sizeof(Slot) == 32, "two slots to a cache line");
  struct Hashed {
    uint32_t at, tag;
  };
  static Key KeyOf(std::string_view key);  // key.size() <= kKeyBytes
  static Hashed Hash(const Key& key);
  // The slot holding the key, or the empty one where it would go.
  size_t Find(const Key& key, Hashed h) const;
  void Rehash(size_t slot_count);

  std::vector<Slot> slots_;  // a power of two, at most three quarters full
  size_t used_ = 0;
  std::vector<uint32_t> next_;
};

}  // namespace vex
