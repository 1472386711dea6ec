#include "converter/core/old_config.h"

#include <algorithm>

#include "hangul/text/config_text.h"

namespace vex {
namespace {

constexpr size_t kSlot = 8;
// Old slots: 1-3 counts, 8-10 hero and the two messages, then the lists
// of stage maps (11-110), icon sheets (111-210) and music (211-310). Slot 7
// held the board sheet in another form (the conversion empties it).
constexpr int kFirstNameSlot = 8;
constexpr int kLastFixedSlot = 10;
constexpr int kListStart[3] = {11, 111, 211};

std::string Slot(const std::vector<uint8_t>& bytes, int k) {
  auto at = bytes.begin() + long(kSlot * size_t(k - 1));
  return std::string(at, at + long(kSlot));
}

bool CountSlotIsSound(const std::string& slot) {
  int count = GetI16(reinterpret_cast<const uint8_t*>(slot.data()));
  return count >= 0 && count <= 100 && slot.substr(2) == std::string(6, ' ');
}

// An old name slot holds its text with the shift taken off: one shift
// gives the plain base name back.
bool NameSlotIsSound(const std::string& slot) {
  std::string plain = EncodeText(slot);
  return plain.empty() || (plain.find('.') == std::string::npos && IsPlainFileName(plain));
}

}  // namespace

bool IsOldConfigLayout(const std::vector<uint8_t>& old_cfg,
                       const std::optional<std::vector<uint8_t>>& ini) {
  if (old_cfg.size() != kOldConfigBytes) return false;
  if (ini && ini->size() != kOldIniBytes) return false;
  for (int k = 1; k <= 3; ++k)
    if (!CountSlotIsSound(Slot(old_cfg, k))) return false;
  for (int k = kFirstNameSlot; k <= kLastFixedSlot; ++k)
    if (!NameSlotIsSound(Slot(old_cfg, k))) return false;
  for (int list = 0; list < 3; ++list) {
    int count = GetI16(old_cfg.data() + kSlot * size_t(list));
    for (int j = 0; j < count; ++j)
      if (!NameSlotIsSound(Slot(old_cfg, kListStart[list] + j))) return false;
  }
  return true;
}

std::optional<OldConfigBackup> FreeBackupNames(const Dos& dos, const std::string& base) {
  auto taken = [&dos](const std::string& name) {
    std::optional<std::filesystem::path> path = dos.Resolve(name);
    std::error_code ec;
    return !path || std::filesystem::symlink_status(*path, ec).type() != std::filesystem::file_type::not_found;
  };
  for (char mark : std::string("~123456789")) {
    OldConfigBackup names{base + ".CF" + mark, base + ".IN" + mark};
    if (!taken(names.cfg) && !taken(names.ini)) return names;
  }
  return std::nullopt;
}

}  // namespace vex
