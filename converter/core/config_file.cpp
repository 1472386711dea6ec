/*
 * Builds, converts and rewrites the bytes of a game config and moves them to and from disk through
 * Dos. The byte functions share one growing vector: Grow makes room, PutText encodes a plain text
 * into its field, and record or slot numbers give the offsets. LoadConfig is the way in for
 * editing: it refreshes the credits of a file that has the signature, or hands an old pair to
 * ConvertOldPair, and both routes end in ReadConfigFields. SaveConfig then puts edited fields into
 * the file that is already on disk.
 */
#include "converter/core/config_file.h"

#include <algorithm>

#include "converter/core/old_config.h"
#include "hangul/text/config_text.h"
#include "hangul/text/johab.h"

namespace vex {
namespace {

constexpr int kCountSlot = kConfigCountSlot;
constexpr int kFixedNameSlot = kConfigFixedNameSlot;
constexpr int kListSlot = kConfigListSlot;
constexpr int kTitleRecord = kConfigTitleRecord;

constexpr std::array<std::string_view, 6> kCredits = {
    "Vex-Pro 게임 변환기 1.5 로 만든 게임 설정 파일"_j,
    "타일 맵 어드벤처 게임을 위한 저작 도구"_j,
    "맵, 아이콘, 음악 목록과 게임 제목을 담습니다."_j,
    "고칠 때는 변환기의 Config 수정 메뉴를 쓰세요."_j,
    "직접 고치면 게임이 읽지 못할 수 있어요."_j,
    "즐겁게 게임을 만드세요!"_j,
};
static_assert(std::all_of(kCredits.begin(), kCredits.end(),
                          [](std::string_view s) { return s.size() <= kHeaderRecordBytes; }));

// Only lengthens, so bytes beyond the wanted size survive; the new ones are spaces.
void Grow(std::vector<uint8_t>& bytes, size_t size) {
  if (bytes.size() < size) bytes.resize(size, ' ');
}

// Grows first, because PutField gets a bare pointer and cannot extend the vector itself.
void PutText(std::vector<uint8_t>& bytes, size_t offset, size_t width, std::string_view plain) {
  Grow(bytes, offset + width);
  PutField(bytes.data() + offset, width, EncodeText(plain));
}

// A field of a possibly short file; missing bytes read as spaces.
std::string RawField(const std::vector<uint8_t>& bytes, size_t offset, size_t width) {
  std::string out(width, ' ');
  for (size_t k = 0; k < width && offset + k < bytes.size(); ++k) out[k] = char(bytes[offset + k]);
  return out;
}

std::string ConfigName(std::string_view base) { return std::string(base) + ".CFG"; }

}  // namespace

// Record 2 is index 0 and record 7 index 5; h is not checked, so callers must stay within 2-7.
std::string_view CreditLine(int h) { return kCredits[size_t(h - 2)]; }

std::vector<uint8_t> NewConfigBytes(std::vector<uint8_t> existing) {
  Grow(existing, kNewConfigBytes);
  std::fill(existing.begin(), existing.begin() + long(kNewConfigBytes), uint8_t(' '));
  std::copy(kConfigSignature.begin(), kConfigSignature.end(), existing.begin());
  // 0x1A is the DOS end-of-file character, so typing the file at a DOS prompt stops after the
  // signature.
  existing[kConfigSignature.size()] = 0x1A;
  // The counts need real zeros: left as two spaces, a count would read as 0x2020, which is 8224.
  for (int list = 0; list < 3; ++list) PutI16(existing.data() + SlotOffset(kCountSlot + list), 0);
  return existing;
}

void WriteCredits(std::vector<uint8_t>& bytes) {
  for (int h = 2; h <= 7; ++h) PutText(bytes, HeaderOffset(h), kHeaderRecordBytes, CreditLine(h));
  for (int h = 8; h <= 12; ++h) PutText(bytes, HeaderOffset(h), kHeaderRecordBytes, "");
}

void WriteConfigFields(std::vector<uint8_t>& bytes, const GameConfig& c) {
  // The whole fixed layout must exist before the counts are stored, since PutI16 writes through a
  // bare pointer.
  Grow(bytes, kNewConfigBytes);
  PutText(bytes, HeaderOffset(kTitleRecord), kHeaderRecordBytes, c.title);
  PutText(bytes, HeaderOffset(kTitleRecord + 1), kHeaderRecordBytes, c.subtitle);
  PutText(bytes, HeaderOffset(kTitleRecord + 2), kHeaderRecordBytes, c.author);
  const std::string* fixed[] = {&c.board_icon, &c.hero_icon, &c.start_message, &c.ending_message};
  for (int k = 0; k < 4; ++k) PutText(bytes, SlotOffset(kFixedNameSlot + k), kSlotBytes, *fixed[k]);
  for (int list = 0; list < 3; ++list) {
    const auto& names = c.lists[size_t(list)];
    // Names past the 100th are dropped, so a long list cannot run into the slots of the next one.
    int count = int(std::min<size_t>(names.size(), kConfigListCapacity));
    PutI16(bytes.data() + SlotOffset(kCountSlot + list), count);
    // Each list has 100 slots of its own: entry 3 of list 1 goes to kListSlot + 102.
    for (int j = 1; j <= count; ++j)
      PutText(bytes, SlotOffset(kListSlot + 100 * list + j - 1), kSlotBytes, names[size_t(j - 1)]);
  }
}

std::vector<uint8_t> ConvertOldConfig(const std::vector<uint8_t>& ini,
                                      const std::vector<uint8_t>& old_cfg) {
  // Old texts carry the shift subtracted: one EncodeText gives the plain
  // text, a second the stored form of the new file.
  std::vector<uint8_t> out = NewConfigBytes({});
  // Each text moves one record down, since record 1 now holds the signature: old record 1 lands in
  // 2 and old 14 in 15.
  for (int k = 1; k <= kOldConfigTexts; ++k) {
    std::string old = RawField(ini, HeaderOffset(k), kHeaderRecordBytes);
    Grow(out, HeaderOffset(k + 1) + kHeaderRecordBytes);
    PutField(out.data() + HeaderOffset(k + 1), kHeaderRecordBytes, EncodeText(EncodeText(old)));
  }
  // The twenty header records take 20 * 54 = 1080 bytes, the room of 135 slots, so old slot 1
  // becomes slot 136 and old slot 320 becomes 455. That lies past the 446 slots of a new config,
  // hence the Grow. The first three slots are copied raw, without the text encoding.
  for (int k = 1; k <= kOldConfigSlots; ++k) {
    std::string old = RawField(old_cfg, SlotOffset(k), kSlotBytes);
    size_t at = SlotOffset(k + 135);
    Grow(out, at + kSlotBytes);
    if (k <= 3)
      std::copy(old.begin(), old.end(), out.begin() + long(at));
    else
      PutField(out.data() + at, kSlotBytes, EncodeText(EncodeText(old)));
  }
  // Must follow the loop, which may have filled this slot: the board icon name ends up empty
  // whatever the old file held.
  PutField(out.data() + SlotOffset(kFixedNameSlot), kSlotBytes, "");
  return out;
}

// An existing file is read first so that NewConfigBytes can keep what lies past its 3568 bytes. If
// that read fails, its error is returned and nothing is written.
int CreateConfigFile(Dos& dos, std::string_view base) {
  std::string name = std::string(base) + ".cfg";
  std::vector<uint8_t> existing;
  if (dos.Exists(name)) {
    auto read = dos.ReadAll(name);
    if (!read.ok()) return read.error;
    existing = std::move(read.value);
  }
  return dos.WriteAll(name, NewConfigBytes(std::move(existing)));
}

namespace {

// The value travels along with the error, so the caller can name the file that failed.
Result<LoadedConfig> Failed(int error, std::string file) {
  Result<LoadedConfig> out{{}, error};
  out.value.error_file = std::move(file);
  return out;
}

// The error code keeps its success value here, so a caller has to look at refused as well as at
// ok().
Result<LoadedConfig> Refused(ConfigRefusal why) {
  Result<LoadedConfig> out;
  out.value.refused = why;
  return out;
}

// Converts the old pair after keeping both files under backup names; on a
// failure the backups made so far go again and the old pair is untouched.
Result<LoadedConfig> ConvertOldPair(Dos& dos, const std::string& base, const std::vector<uint8_t>& old_cfg,
                                    const std::optional<std::vector<uint8_t>>& ini) {
  std::optional<OldConfigBackup> backup = FreeBackupNames(dos, base);
  if (!backup) return Refused(ConfigRefusal::NoBackupName);
  // The backups must be on disk before the new file is written, because it takes the old CFG's own
  // name and replaces it.
  if (int e = dos.WriteAll(backup->cfg, old_cfg)) return Failed(e, backup->cfg);
  if (ini) {
    if (int e = dos.WriteAll(backup->ini, *ini)) {
      (void)dos.Delete(backup->cfg);  // a backup that stays is only a spare copy
      return Failed(e, backup->ini);
    }
  }
  // A missing INI goes in as an empty vector, whose records RawField reads as spaces.
  std::vector<uint8_t> bytes = ConvertOldConfig(ini.value_or(std::vector<uint8_t>{}), old_cfg);
  // Overwrites records 2-12, so of the fourteen old texts just the last three, now in records
  // 13-15, remain.
  WriteCredits(bytes);
  std::string name = ConfigName(base);
  if (int e = dos.WriteAll(name, bytes)) {
    (void)dos.Delete(backup->cfg);  // backups that stay are only spare copies
    if (ini) (void)dos.Delete(backup->ini);
    return Failed(e, name);
  }
  // NAME.INI has a copy now; should it fail to go, it is only left over.
  if (ini) (void)dos.Delete(base + ".INI");
  Result<LoadedConfig> out;
  out.value.converted = true;
  out.value.ini_missing = !ini;
  out.value.cfg_backup = backup->cfg;
  if (ini) out.value.ini_backup = backup->ini;
  out.value.config = ReadConfigFields(bytes);
  return out;
}

}  // namespace

Result<LoadedConfig> LoadConfig(Dos& dos, std::string_view base) {
  std::string b(base);
  std::string name = ConfigName(base);
  auto read = dos.ReadAll(name);
  if (!read.ok()) return Failed(read.error, name);
  std::vector<uint8_t> bytes = std::move(read.value);
  if (!HasConfigSignature(bytes)) {
    std::string ini_name = b + ".INI";
    std::optional<std::vector<uint8_t>> ini;
    // A missing INI is no error, as IsOldConfigLayout then judges the CFG without it; one that
    // exists but cannot be read ends the load.
    if (dos.Exists(ini_name)) {
      auto ini_read = dos.ReadAll(ini_name);
      if (!ini_read.ok()) return Failed(ini_read.error, ini_name);
      ini = std::move(ini_read.value);
    }
    // Up to this test the files are only read, so a foreign file is refused unchanged.
    if (!IsOldConfigLayout(bytes, ini)) return Refused(ConfigRefusal::NotAConfig);
    return ConvertOldPair(dos, b, bytes, ini);
  }
  // A config that already has the signature is written back too, so opening it fails when the file
  // cannot be written.
  WriteCredits(bytes);
  if (int e = dos.WriteAll(name, bytes)) return Failed(e, name);
  Result<LoadedConfig> out;
  out.value.config = ReadConfigFields(bytes);
  return out;
}

int SaveConfig(Dos& dos, std::string_view base, const GameConfig& config) {
  std::string name = ConfigName(base);
  auto read = dos.ReadAll(name);
  if (!read.ok()) return read.error;
  // The fields go into the bytes now on disk, which keeps the signature, the credits and the slots
  // beyond the counts. The file must therefore exist already.
  WriteConfigFields(read.value, config);
  return dos.WriteAll(name, read.value);
}

}  // namespace vex
