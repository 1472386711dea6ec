#pragma once
// Telling the older two-file config (NAME.INI + NAME.CFG) from anything
// else that lacks the signature. Only a file of exactly the old layout is
// converted; the test is strict because converting rewrites the file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/files.h"

namespace vex {

inline constexpr int kOldConfigTexts = 14;   // NAME.INI records
inline constexpr int kOldConfigSlots = 320;  // old NAME.CFG slots
inline constexpr size_t kOldConfigBytes = 8 * kOldConfigSlots;
inline constexpr size_t kOldIniBytes = 54 * kOldConfigTexts;

// The old NAME.CFG: exactly 320 slots; three counts of 0-100 each followed
// by six spaces; the hero, message and listed names (within the counts)
// empty or plain base names. NAME.INI, when there, exactly 14 records.
bool IsOldConfigLayout(const std::vector<uint8_t>& old_cfg,
                       const std::optional<std::vector<uint8_t>>& ini);

// Names for keeping the old pair before converting: BASE.CF~ and BASE.IN~,
// else the first free pair of BASE.CF1 / BASE.IN1 ... BASE.CF9 / BASE.IN9.
// nullopt when every pair is taken.
struct OldConfigBackup {
  std::string cfg, ini;
};
std::optional<OldConfigBackup> FreeBackupNames(const Dos& dos, const std::string& base);

}  // namespace vex
