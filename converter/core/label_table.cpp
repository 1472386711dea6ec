#include "converter/core/label_table.h"

#include <algorithm>
#include <bit>

#include "platform/base/text.h"

namespace vex {

LabelTable::LabelTable() : slots_(16) {}

LabelTable::Hashed LabelTable::Hash(std::string_view key) {
  // FNV-1a: the texts are short, and a few multiplications beat a call. The
  // low half picks the slot, the high half (with the length) tells keys apart.
  uint64_t h = 0xcbf29ce484222325ull;
  for (char c : key) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return {uint32_t(h ^ (h >> 29)), (uint32_t(h >> 32) & ~31u) | uint32_t(key.size())};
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
