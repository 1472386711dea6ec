/*
 * Reads the icon, music and hero names from NAME.cfg, treated as a run of 8-byte slots numbered
 * from 1. ReadMapConfig loads the file, takes the two counts from their slots and then decodes
 * that many names from each list.
 */
#include "map_editor/map_config.h"

#include <algorithm>

#include "hangul/screen_swap.h"
#include "platform/files.h"

namespace vex {
namespace {

constexpr int kSlotBytes = 8;
constexpr int kIconCountSlot = 137, kMusicCountSlot = 138, kHeroSlot = 143;
// Icon 1 is slot 246, at byte 245 * 8 = 1960. A full list of 100 icons ends at slot 345, right
// before music 1 in slot 346.
constexpr int kIconSlots = 245, kMusicSlots = 345;  // name k in slot base + k
constexpr int kListCapacity = 100;

// A slot as stored; bytes past the end of a short file read as blanks.
std::string Slot(const std::vector<uint8_t>& bytes, int s) {
  std::string out(kSlotBytes, ' ');
  size_t at = size_t(s - 1) * kSlotBytes;
  for (size_t k = 0; k < size_t(kSlotBytes) && at + k < bytes.size(); ++k) out[k] = char(bytes[at + k]);
  return out;
}

int Count(const std::vector<uint8_t>& bytes, int s) {
  std::string slot = Slot(bytes, s);
  int v = GetI16(reinterpret_cast<const uint8_t*>(slot.data()));
  // A negative count becomes 0 and a large one 100, which keeps icon names from running into the
  // music slots.
  return std::clamp(v, 0, kListCapacity);
}

}  // namespace

Result<MapConfig> ReadMapConfig(Dos& dos, std::string_view name) {
  Result<MapConfig> out;
  auto bytes = dos.ReadAll(std::string(name) + ".cfg");
  if (!bytes.ok()) {
    out.error = bytes.error;
    return out;
  }
  MapConfig& c = out.value;
  c.name = std::string(name);
  c.icon_count = Count(bytes.value, kIconCountSlot);
  c.music_count = Count(bytes.value, kMusicCountSlot);
  c.hero = DecodeText(Slot(bytes.value, kHeroSlot));
  for (int k = 1; k <= c.icon_count; ++k) c.icons.push_back(DecodeText(Slot(bytes.value, kIconSlots + k)));
  for (int k = 1; k <= c.music_count; ++k) c.musics.push_back(DecodeText(Slot(bytes.value, kMusicSlots + k)));
  return out;
}

}  // namespace vex
