// The older two-file game config (NAME.INI + NAME.CFG) from any bytes:
// the input holds both files, separated by the part mark.
#include "converter/core/config_file.h"
#include "fuzz/fuzz_support.h"

using namespace vex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto parts = fuzz::SplitParts(data, size, 2);
  std::vector<uint8_t> ini(parts[0].begin(), parts[0].end());
  std::vector<uint8_t> old_cfg(parts[1].begin(), parts[1].end());
  std::vector<uint8_t> converted = ConvertOldConfig(ini, old_cfg);
  FUZZ_CHECK(HasConfigSignature(converted));
  GameConfig config = ReadConfigFields(converted);
  for (const auto& list : config.lists) FUZZ_CHECK(list.size() <= size_t(kConfigListCapacity));

  auto dir = fuzz::FreshDir("old_config");
  if (!parts[0].empty()) fuzz::PutFile(dir / "FUZZ.INI", parts[0]);
  fuzz::PutFile(dir / "FUZZ.CFG", parts[1]);
  Dos dos(dir);
  Result<LoadedConfig> loaded = LoadConfig(dos, "FUZZ");
  if (loaded.ok() && loaded.value.converted) {
    // The converted file is now the one-file form and loads as such.
    Result<LoadedConfig> again = LoadConfig(dos, "FUZZ");
    FUZZ_CHECK(again.ok() && !again.value.converted);
    FUZZ_CHECK(again.value.config.lists == loaded.value.config.lists);
  }
  return 0;
}
