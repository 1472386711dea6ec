#include "converter/core/label_table.h"

#include <algorithm>
#include <bit>

#include "platform/base/byte_runs.h"
#include "platform/base/text.h"

namespace vex {

LabelTable::LabelTable() : slots_(16) {}

namespace {

constexpr uint64_t kBlanks = 0x2020202020202020ull;

// The first n (at most 8) bytes at p as a word padded with blanks, read
// without passing their end (a key is a view into a file's bytes).
uint64_t BlankPaddedWord(const char* p, size_t n) {
  return n >= 8 ? PaddedWord(p, 8) : PaddedWord(p, n) | kBlanks << (8 * n);
}

// A record's field as KeyOf builds a key: byte i in bits 8i..8i+7.
uint64_t Load64(const uint8_t* p) { return LoadLittle<uint64_t>(p); }

uint32_t Load32(const uint8_t* p) { return LoadLittle<uint32_t>(p); }

// Both halves of a 64 x 64-bit product folded together: one multiplication
// mixes every bit of a word into every bit of the result.
uint64_t Mix(uint64_t a, uint64_t b) {
  const unsigned __int128 m = static_cast<unsigned __int128>(a) * b;
  return uint64_t(m) ^ uint64_t(m >> 64);
}

}  // namespace

LabelTable::Key LabelTable::KeyOf(std::string_view key) {
  const size_t n = key.size();
  const char* p = key.data();
  return {BlankPaddedWord(p, std::min<size_t>(n, 8)), n > 8 ? BlankPaddedWord(p + 8, std::min<size_t>(n - 8, 8)) : kBlanks,
          (n > 16 ? BlankPaddedWord(p + 16, n - 16) : kBlanks) & 0xFFFFFFFFull};
}

LabelTable::Key LabelTable::KeyOfRecord(uint32_t record) const {
  const uint8_t* f = fields_ + size_t(record) * stride_;
  return {Load64(f), Load64(f + 8), Load32(f + 16)};
}

LabelTable::Hashed LabelTable::Hash(const Key& key) {
  // The low half picks the slot, the high half tells keys apart.
  const uint64_t h = Mix(key.w0 ^ 0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull) ^
                     Mix(key.w1 ^ 0x94D049BB133111EBull, key.w2 ^ 0xD6E8FEB86659FD93ull);
  return {uint32_t(h), uint16_t(h >> 48)};
}

size_t LabelTable::Find(const Key& key, Hashed h) const {
  const size_t mask = slots_.size() - 1;
  size_t at = h.at & mask;
  for (;; at = (at + 1) & mask) {
    const Slot& s = slots_[at];
    if (s.head == 0) return at;
    if (s.tag == h.tag && KeyOfRecord(s.head - 1) == key) return at;
  }
}

void LabelTable::Rehash(size_t slot_count) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(slot_count, Slot{});
  const size_t mask = slot_count - 1;
  for (const Slot& s : old) {
    if (s.head == 0) continue;
    size_t at = Hash(KeyOfRecord(s.head - 1)).at & mask;
    while (slots_[at].head != 0) at = (at + 1) & mask;
    slots_[at] = s;
  }
}

void LabelTable::Reserve(size_t texts) {
  // Half full at most: a lookup then mostly ends at its first slot, and the
  // branch on the probe's length is foreseen (at three quarters a lookup
  // cost half as much again).
  if (texts * 2 > slots_.size()) Rehash(std::bit_ceil(texts * 2 + 1));
  next_.reserve(texts);
}

void LabelTable::Add(std::string_view text, uint32_t record) {
  if (next_.size() == record) next_.push_back(kNone);  // the usual case: a fill call per record cost more
  else if (next_.size() < record) next_.resize(size_t(record) + 1, kNone);
  if ((used_ + 1) * 4 > slots_.size() * 3) Rehash(slots_.size() * 2);
  const Key key = KeyOf(RightTrimmed(text).substr(0, kKeyBytes));
  const Hashed h = Hash(key);
  Slot& slot = slots_[Find(key, h)];
  if (slot.head == 0) {
    slot.tag = h.tag;
    ++used_;
  }
  // Every record of a name gets the same section, so the chain's order does
  // not matter: the newest goes in front and no tail is kept.
  next_[record] = uint16_t(slot.head - 1);  // kNone for the first of its name
  slot.head = uint16_t(record + 1);
}

uint32_t LabelTable::First(std::string_view name) const {
  // A name with a blank at its end is no record's text (texts are trimmed
  // before they are keys), and a padded key would not tell it apart.
  if (name.size() > kKeyBytes || name.ends_with(' ')) return kEnd;
  const Key key = KeyOf(name);
  const uint16_t head = slots_[Find(key, Hash(key))].head;
  return head == 0 ? kEnd : uint32_t(head - 1);
}

}  // namespace vex
