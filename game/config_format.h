#pragma once
// The game config NAME.CFG as a built game holds it: twenty 54-byte header
// records followed by 8-byte slots with the counts, the four fixed names and
// the three lists (stage maps, icon sheets, music). Reading only; the
// converter core writes it (converter/core/config_file.h). See
// docs/formats.md.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

inline constexpr size_t kHeaderRecordBytes = 54;
inline constexpr size_t kSlotBytes = 8;
inline constexpr int kHeaderRecords = 20;
inline constexpr size_t kNewConfigBytes = 3568;  // through slot 446
inline constexpr int kConfigListCapacity = 100;
inline constexpr std::string_view kConfigSignature = "Vex-Pro 1.50 Game Config File";

// Where the fields lie.
inline constexpr int kConfigCountSlot = 136;      // stage maps, icon sheets, music: 136-138
inline constexpr int kConfigFixedNameSlot = 142;  // board, hero, start, ending: 142-145
inline constexpr int kConfigListSlot = 146;       // list k entry j: 100 k + j + 145
inline constexpr int kConfigTitleRecord = 13;     // title, subtitle, author: 13-15

enum ConfigList { kStageMapList = 0, kIconSheetList = 1, kMusicList = 2 };

// The fields, as plain (unshifted) texts.
struct GameConfig {
  std::string title, subtitle, author;
  std::string board_icon, hero_icon, start_message, ending_message;
  std::array<std::vector<std::string>, 3> lists;  // indexed by ConfigList
};

// Byte offset of header record h (1-20) and of slot s (1-...).
constexpr size_t HeaderOffset(int h) { return kHeaderRecordBytes * size_t(h - 1); }
constexpr size_t SlotOffset(int s) { return kSlotBytes * size_t(s - 1); }

bool HasConfigSignature(const std::vector<uint8_t>& bytes);
// Reads the fields; bytes missing from a short file count as spaces, and a
// damaged count is held to 0-100. List names are upper-cased.
GameConfig ReadConfigFields(const std::vector<uint8_t>& bytes);

}  // namespace vex
