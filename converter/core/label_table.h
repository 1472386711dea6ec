#pragma once
// Index records by their right-trimmed text, so that a label finds every
// record it names without a scan of the whole index. One flat table: the
// keys back to back in one buffer, open addressing over an array of slots,
// and the records of one text chained in an array by record number, since
// a node per text and a string per key were most of a stage's compile time.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

class LabelTable {
 public:
  static constexpr uint32_t kEnd = UINT32_MAX;

  LabelTable();
  // Room for this many texts without growing.
  void Reserve(size_t texts);
  // Records are added in order of their numbers, from 0.
  void Add(std::string_view text, uint32_t record);
  // The first record of the name (kEnd for none); Next walks on.
  uint32_t First(std::string_view name) const;
  uint32_t Next(uint32_t record) const { return next_[record]; }

 private:
  // Sixteen bytes: the table is touched at random, and its size in cache
  // lines is what a lookup costs.
  struct Slot {
    uint32_t hash = 0;
    uint32_t key = 0;  // offset into keys_ << 8 | length (texts are at most 20 bytes)
    uint32_t first = kEnd, last = kEnd;  // first == kEnd: an empty slot
  };
  static uint32_t Hash(std::string_view text);
  std::string_view Key(const Slot& slot) const { return std::string_view(keys_).substr(slot.key >> 8, slot.key & 0xFF); }
  // The slot holding the key, or the empty one where it would go.
  size_t Find(std::string_view key, uint32_t hash) const;
  void Rehash(size_t slot_count);

  std::vector<Slot> slots_;  // a power of two, at most three quarters full
  size_t used_ = 0;
  std::string keys_;
  std::vector<uint32_t> next_;
};

}  // namespace vex
