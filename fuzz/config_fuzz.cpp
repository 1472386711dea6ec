// The game config NAME.CFG in its one-file form, from any bytes.
#include "converter/core/config_file.h"
#include "converter/core/map_config.h"
#include "fuzz/fuzz_support.h"

using namespace vex;

namespace {

void CheckConfig(const GameConfig& config) {
  for (const auto& list : config.lists) FUZZ_CHECK(list.size() <= size_t(kConfigListCapacity));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  HasConfigSignature(bytes);
  GameConfig fields = ReadConfigFields(bytes);
  CheckConfig(fields);
  // Fields written into the bytes read back as they were.
  std::vector<uint8_t> written = bytes;
  WriteConfigFields(written, fields);
  FUZZ_CHECK(written.size() >= kNewConfigBytes);
  GameConfig reread = ReadConfigFields(written);
  // A stored text may decode to one ending in blanks, which a save drops.
  FUZZ_CHECK(fuzz::Trim(reread.title) == fuzz::Trim(fields.title));
  FUZZ_CHECK(fuzz::Trim(reread.author) == fuzz::Trim(fields.author));
  for (int list = 0; list < 3; ++list)
    FUZZ_CHECK(fuzz::Trim(reread.lists[size_t(list)]) == fuzz::Trim(fields.lists[size_t(list)]));

  // Through the file layer: the map editor's reader, then the
  // converter's load, save, load again.
  auto dir = fuzz::FreshDir("config");
  fuzz::PutFile(dir / "FUZZ.CFG", std::string_view(reinterpret_cast<const char*>(data), size));
  Dos dos(dir);
  Result<MapConfig> map_config = ReadMapConfig(dos, "FUZZ");
  if (map_config.ok()) FUZZ_CHECK(map_config.value.icons.size() <= size_t(kConfigListCapacity));
  Result<LoadedConfig> loaded = LoadConfig(dos, "FUZZ");
  if (!loaded.ok()) return 0;
  if (loaded.value.refused != ConfigRefusal::None) {
    // A refused file is left byte for byte as it was.
    auto kept = dos.ReadAll("FUZZ.CFG");
    FUZZ_CHECK(kept.ok() && kept.value == std::vector<uint8_t>(data, data + size));
    return 0;
  }
  CheckConfig(loaded.value.config);
  FUZZ_CHECK(SaveConfig(dos, "FUZZ", loaded.value.config) == 0);
  Result<LoadedConfig> again = LoadConfig(dos, "FUZZ");
  FUZZ_CHECK(again.ok());
  for (int list = 0; list < 3; ++list)
    FUZZ_CHECK(fuzz::Trim(again.value.config.lists[size_t(list)]) ==
               fuzz::Trim(loaded.value.config.lists[size_t(list)]));
  FUZZ_CHECK(fuzz::Trim(again.value.config.title) == fuzz::Trim(loaded.value.config.title));
  return 0;
}
