#include "converter/core/label_table.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/base/text.h"

namespace vex {

LabelTable::LabelTable() : slots_(16) {}

namespace {

// Up to eight bytes of a key as one word, read without passing its end (a
// key is a view into a file's bytes). Shorter keys are read as two
// overlapping halves or three single bytes; the length, hashed beside,
// tells the overlaps apart.
uint64_t LoadUpTo8(const char* p, size_t n) {
  if (n >= 8) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
  }
  if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    return uint64_t(a) << 32 | b;
  }
  if (n == 0) return 0;
  const auto byte = [p](size_t i) { return uint64_t(static_cast<unsigned char>(p[i])); };
  return byte(0) << 16 | byte(n >> 1) << 8 | byte(n - 1);
}

// Both halves of a 64 x 64-bit product folded together: one multiplication
// mixes every bit of a word into every bit of the result.
uint64_t Mix(uint64_t a, uint64_t b) {
  const unsigned __int128 m = static_cast<unsigned __int128>(a) * b;
  return uint64_t(m) ^ uint64_t(m >> 64);
}

}  // namespace

LabelTable::Hashed LabelTable::Hash(std::string_view key) {
  // A word at a time: the keys are short, and a byte at a time was a chain
  // of dependent multiplications as long as the key. The low half picks
  // the slot, the high half (with the length) tells keys apart.
  const char* p = key.data();
  const size_t n = key.size();
  uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) h = Mix(h ^ LoadUpTo8(p + i, 8), 0xBF58476D1CE4E5B9ull);
  h = Mix(h ^ LoadUpTo8(p + i, n - i), 0x94D049BB133111EBull);
  return {uint32_t(h), (uint32_t(h >> 32) & ~31u) | uint32_t(n)};
}

void LabelTable::PrefetchName(std::string_view name) const {
  if (name.size() > kKeyBytes) return;
  const Slot* slot = &slots_[Hash(name).at & (slots_.size() - 1)];
  __builtin_prefetch(slot);
  __builtin_prefetch(reinterpret_cast<const char*>(slot) + sizeof(Slot) - 1);
}

void LabelTable::PrefetchText(std::string_view text) const {
  PrefetchName(RightTrimmed(text).substr(0, kKeyBytes));
}

size_t LabelTable::Find(std::string_view key, Hashed h) const {
  const size_t mask = slots_.size() - 1;
  size_t at = h.at & mask;
  for (;; at = (at + 1) & mask) {
    const Slot& s = slots_[at];
    if (s.head == 0 || (s.tag == h.tag && std::string_view(s.key, key.size()) == key)) return at;
  }
}

void LabelTable::Rehash(size_t slot_count) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(slot_count, Slot{});
  const size_t mask = slot_count - 1;
  for (const Slot& s : old) {
    if (s.head == 0) continue;
    size_t at = Hash(std::string_view(s.key, s.tag & 31u)).at & mask;
    while (slots_[at].head != 0) at = (at + 1) & mask;
    slots_[at] = s;
  }
}

void LabelTable::Reserve(size_t texts) {
  if (texts * 4 > slots_.size() * 3) Rehash(std::bit_ceil(texts * 4 / 3 + 1));
  next_.reserve(texts);
}

void LabelTable::Add(std::string_view text, uint32_t record) {
  if (next_.size() <= record) next_.resize(size_t(record) + 1, kEnd);
  if ((used_ + 1) * 4 > slots_.size() * 3) Rehash(slots_.size() * 2);
  const std::string_view key = RightTrimmed(text).substr(0, kKeyBytes);
  const Hashed h = Hash(key);
  Slot& slot = slots_[Find(key, h)];
  if (slot.head == 0) {
    slot.tag = h.tag;
    std::copy(key.begin(), key.end(), slot.key);  // an empty view may have no data
    ++used_;
  }
  // Every record of a name gets the same section, so the chain's order does
  // not matter: the newest goes in front and no tail is kept.
  next_[record] = slot.head - 1;  // kEnd for the first of its name
  slot.head = record + 1;
}

uint32_t LabelTable::First(std::string_view name) const {
  if (name.size() > kKeyBytes) return kEnd;
  return slots_[Find(name, Hash(name))].head - 1;
}

}  // namespace vex
