#pragma once
// The game config file NAME.CFG: twenty 54-byte header records followed by
// 8-byte slots holding the counts, the four fixed names and the three lists
// (stage maps, icon sheets, music). Byte-level functions do the layout; the
// file-level ones read and write through Dos. See docs/formats.md.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/config_format.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace vex {

// The bytes of a freshly created config written over `existing` (empty when
// there is no file): header record 1, spaces through slot 446, counts 0;
// bytes of a longer file beyond slot 446 are kept.
std::vector<uint8_t> NewConfigBytes(std::vector<uint8_t> existing);
// Header records 2-7 get the credit lines, 8-12 spaces.
void WriteCredits(std::vector<uint8_t>& bytes);
// The credit line of header record h (2-7).
std::string_view CreditLine(int h);
// Writes the fields into the bytes (grown with spaces to 3568 if shorter).
// Slots of list entries beyond the counts are left as they are.
void WriteConfigFields(std::vector<uint8_t>& bytes, const GameConfig& config);
// The older two-file form (NAME.INI records 1-14, old NAME.CFG slots 1-320)
// as the bytes of one new-format file.
std::vector<uint8_t> ConvertOldConfig(const std::vector<uint8_t>& ini,
                                      const std::vector<uint8_t>& old_cfg);

// File level. CreateConfigFile writes BASE.cfg (over an existing file).
[[nodiscard]] int CreateConfigFile(Dos& dos, std::string_view base);

// Why a config was not opened; nothing was written then.
enum class ConfigRefusal {
  None,
  NotAConfig,    // no signature, and not the old two-file form either
  NoBackupName,  // the old form, but every name for keeping it is taken
};

struct LoadedConfig {
  GameConfig config;
  bool converted = false;    // the old two-file form was converted
  bool ini_missing = false;  // ... and its NAME.INI was not there
  std::string cfg_backup, ini_backup;  // ... and where the old files are kept
  ConfigRefusal refused = ConfigRefusal::None;
  std::string error_file;    // with a DOS error: the file it happened to
};
// Opens BASE.CFG: converts the old form when the signature is missing (the
// old files are kept beside it first), refuses any other file without the
// signature, then rewrites the credit lines and reads the fields.
[[nodiscard]] Result<LoadedConfig> LoadConfig(Dos& dos, std::string_view base);
// Writes the fields back into BASE.CFG; the old file stays on failure.
[[nodiscard]] int SaveConfig(Dos& dos, std::string_view base, const GameConfig& config);

}  // namespace vex
