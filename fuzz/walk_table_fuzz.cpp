// A tile set's walk table (SET.WLK) from any bytes.
#include "fuzz/fuzz_support.h"
#include "map_editor/core/walk_table.h"

using namespace vex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  DecodedWalkTable decoded = DecodeWalkTable(bytes);
  if (!decoded.ok()) {
    FUZZ_CHECK(decoded.table.AllWalkable());
    FUZZ_CHECK(!WalkFaultText(decoded.fault).empty());
  }
  // Whatever was read is written as the one canonical form and read back.
  std::vector<uint8_t> again = EncodeWalkTable(decoded.table);
  FUZZ_CHECK(again.size() == size_t(kWalkRows) * (kWalkColumns + 2));
  DecodedWalkTable back = DecodeWalkTable(again);
  FUZZ_CHECK(back.ok() && back.table == decoded.table);

  auto dir = fuzz::FreshDir("walk_table");
  fuzz::PutFile(dir / "FUZZ.WLK", std::string_view(reinterpret_cast<const char*>(data), size));
  Dos dos(dir);
  LoadedWalkTable loaded = LoadWalkTable(dos, "FUZZ");
  FUZZ_CHECK(loaded.table == decoded.table);
  if (size > 0) FUZZ_CHECK((loaded.source == WalkSource::kFile) == decoded.ok());
  return 0;
}
