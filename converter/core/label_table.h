#pragma once
// Index records by their right-trimmed text, so that a label finds every
// record it names without a scan of the whole index. One flat table: open
// addressing over an array of eight-byte slots, each a hash tag and the
// newest record of its text, and the records of one text chained in an
// array by record number.
//
// The table keeps no keys: a slot whose tag matches is checked against the
// text field of its record, which the caller keeps anyway (a label that
// matches goes on to write that record). Slots and chain links are two
// bytes a field (an index has at most 32767 records), so the table is
// small enough to stay in the L2 cache beside the files streaming through
// it: with the keys inline it was as large as that cache, and every slot
// was a miss.

#include <cstdint>
#include <string_view>
#include <vector>

namespace vex {

class LabelTable {
 public:
  static constexpr uint32_t kEnd = UINT32_MAX;
  static constexpr size_t kKeyBytes = 20;
  static constexpr uint32_t kMaxRecords = 65534;  // record numbers 0..65533

  LabelTable();
  // Where the records' texts are: record r's text, cut to kKeyBytes and
  // padded with blanks to that width (as NAME.INX's field holds it), at
  // fields + r * stride. Set before the first Add, and again whenever the
  // records move.
  void SetRecordFields(const uint8_t* fields, size_t stride) {
    fields_ = fields;
    stride_ = stride;
  }
  // Room for this many texts without growing.
  void Reserve(size_t texts);
  // Records are added in order of their numbers, from 0 (below
  // kMaxRecords), and a record's field is written by the time the next one
  // is added. Texts longer than kKeyBytes after trimming are kept by their
  // first kKeyBytes bytes.
  void Add(std::string_view text, uint32_t record);
  // A record of the name (kEnd for none); Next walks on to the others. The
  // walk visits every record of the name once, newest first.
  uint32_t First(std::string_view name) const;
  uint32_t Next(uint32_t record) const { return next_[record] == kNone ? kEnd : next_[record]; }

 private:
  // A key as its blank-padded field would read: 8 + 8 + 4 bytes, so that
  // hashing and comparing it are a few word operations.
  struct Key {
    uint64_t w0, w1, w2;
    bool operator==(const Key&) const = default;
  };
  // All zero bytes when empty, so that a fresh table is a plain fill.
  struct Slot {
    uint16_t tag = 0;   // the hash's top bits
    uint16_t head = 0;  // the newest record + 1; 0: an empty slot
  };
  static constexpr uint16_t kNone = UINT16_MAX;  // the end of a chain
  struct Hashed {
    uint32_t at;
    uint16_t tag;
  };
  static Key KeyOf(std::string_view key);  // key.size() <= kKeyBytes, no blank at its end
  Key KeyOfRecord(uint32_t record) const;
  static Hashed Hash(const Key& key);
  // The slot holding the key, or the empty one where it would go.
  size_t Find(const Key& key, Hashed h) const;
  void Rehash(size_t slot_count);

  const uint8_t* fields_ = nullptr;
  size_t stride_ = 0;
  std::vector<Slot> slots_;  // a power of two, at most three quarters full
  size_t used_ = 0;
  std::vector<uint16_t> next_;  // by record: the next older record of its text
};

}  // namespace vex
