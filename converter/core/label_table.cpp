#include "converter/core/label_table.h"

#include <bit>

#include "platform/base/text.h"

namespace vex {

LabelTable::LabelTable() : slots_(16) {}

uint32_t LabelTable::Hash(std::string_view text) {
  // FNV-1a: the texts are short, and a few multiplications beat a call.
  uint64_t h = 0xcbf29ce484222325ull;
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return uint32_t(h ^ (h >> 32));
}

size_t LabelTable::Find(std::string_view key, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  size_t at = hash & mask;
  while (slots_[at].first != kEnd && (slots_[at].hash != hash || Key(slots_[at]) != key)) at = (at + 1) & mask;
  return at;
}

void LabelTable::Rehash(size_t slot_count) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(slot_count, Slot{});
  const size_t mask = slot_count - 1;
  for (const Slot& s : old) {
    if (s.first == kEnd) continue;
    size_t at = s.hash & mask;
    while (slots_[at].first != kEnd) at = (at + 1) & mask;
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
  const std::string_view key = RightTrimmed(text);
  const uint32_t hash = Hash(key);
  Slot& slot = slots_[Find(key, hash)];
  if (slot.first != kEnd) {
    next_[slot.last] = record;
    slot.last = record;
    return;
  }
  // Longer keys never come from the index, whose texts are cut at 20 bytes.
  const std::string_view kept = key.substr(0, 0xFF);
  slot = {hash, uint32_t(keys_.size()) << 8 | uint32_t(kept.size()), record, record};
  keys_.append(kept);
  ++used_;
}

uint32_t LabelTable::First(std::string_view name) const { return slots_[Find(name, Hash(name))].first; }

}  // namespace vex
