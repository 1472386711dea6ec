/*
 * Turns the raw bytes of a game config into decoded texts. Texts and counts alike pass through one
 * padded copy, so short or empty input still fills the fields without reading past the end.
 * Reading does not test the signature; that is a separate call.
 */
#include "game/config_format.h"

#include <algorithm>

#include "hangul/text/config_text.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace vex {
namespace {

// A field of a possibly short file; missing bytes read as spaces.
std::string RawField(const std::vector<uint8_t>& bytes, size_t offset, size_t width) {
  std::string out(width, ' ');
  for (size_t k = 0; k < width && offset + k < bytes.size(); ++k) out[k] = char(bytes[offset + k]);
  return out;
}

std::string TextAt(const std::vector<uint8_t>& bytes, size_t offset, size_t width) {
  return DecodeText(RawField(bytes, offset, width));
}

// Two missing bytes read as 0x2020, or 8224, so an absent count becomes 100, not 0.
int CountAt(const std::vector<uint8_t>& bytes, int slot) {
  std::string raw = RawField(bytes, SlotOffset(slot), 2);
  int value = GetI16(reinterpret_cast<const uint8_t*>(raw.data()));
  return std::clamp(value, 0, kConfigListCapacity);
}

}  // namespace

bool HasConfigSignature(const std::vector<uint8_t>& bytes) {
  // The size test must come first, since std::equal reads the signature's full length from bytes.
  return bytes.size() >= kConfigSignature.size() &&
         std::equal(kConfigSignature.begin(), kConfigSignature.end(), bytes.begin());
}

GameConfig ReadConfigFields(const std::vector<uint8_t>& bytes) {
  GameConfig c;
  c.title = TextAt(bytes, HeaderOffset(kConfigTitleRecord), kHeaderRecordBytes);
  c.subtitle = TextAt(bytes, HeaderOffset(kConfigTitleRecord + 1), kHeaderRecordBytes);
  c.author = TextAt(bytes, HeaderOffset(kConfigTitleRecord + 2), kHeaderRecordBytes);
  // The order must match slots 142 to 145.
  std::string* fixed[] = {&c.board_icon, &c.hero_icon, &c.start_message, &c.ending_message};
  for (int k = 0; k < 4; ++k) *fixed[k] = TextAt(bytes, SlotOffset(kConfigFixedNameSlot + k), kSlotBytes);
  // Lists start 100 slots apart: list 1, entry 1 is slot 246, at byte 1960.
  for (int list = 0; list < 3; ++list) {
    int count = CountAt(bytes, kConfigCountSlot + list);
    for (int j = 1; j <= count; ++j)
      c.lists[size_t(list)].push_back(
          UpperAscii(TextAt(bytes, SlotOffset(kConfigListSlot + 100 * list + j - 1), kSlotBytes)));
  }
  return c;
}

}  // namespace vex
