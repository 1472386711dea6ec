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

#include "platform/base/files.h"
#include "platform/base/text.h"

namespace vex {

inline constexpr size_t kHeaderRecordBytes = 54;
inline constexpr size_t kSlotBytes = 8;
inline constexpr int kHeaderRecords = 20;
inline constexpr size_t kNewConfigBytes = 3568;  // through slot 446
inline constexpr int kConfigListCapacity = 100;
inline constexpr std::string_view kConfigSignature = "Vex-Pro 1.50 Game Config File";

enum ConfigList { kStageMapList = 0, kIconSheetList = 1, kMusicList = 2 };

// The fields the editor works on, as plain (unshifted) texts.
struct GameConfig {
  std::string title, subtitle, author;
  std::string board_icon, hero_icon, start_message, ending_message;
  std::array<std::vector<std::string>, 3> lists;  // indexed by ConfigList
};

// Byte offset of header record h (1-20) and of slot s (1-...).
constexpr size_t HeaderOffset(int h) { return kHeaderRecordBytes * size_t(h - 1); }
constexpr size_t SlotOffset(int s) { return kSlotBytes * size_t(s - 1); }

// The bytes of a freshly created config written over `existing` (empty when
// there is no file): header record 1, spaces through slot 446, counts 0;
// bytes of a longer file beyond slot 446 are kept.
std::vector<uint8_t> NewConfigBytes(std::vector<uint8_t> existing);
bool HasConfigSignature(const std::vector<uint8_t>& bytes);
// Header records 2-7 get the credit lines, 8-12 spaces.
void WriteCredits(std::vector<uint8_t>& bytes);
// The credit line of header record h (2-7).
std::string_view CreditLine(int h);
// Reads the fields; bytes missing from a short file count as spaces, and a
// damaged count is held to 0-100.
GameConfig ReadConfigFields(const std::vector<uint8_t>& bytes);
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
