// A tile set's automatic attributes (SET.ATT) from any bytes.
#include "fuzz/fuzz_support.h"
#include "map_editor/core/map_file.h"
#include "map_editor/core/map_storage.h"

using namespace vex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  AutoAttributes attributes = DecodeAttributes(bytes);
  for (const auto& text : attributes) FUZZ_CHECK(text.size() <= kAttributeBytes);
  std::vector<uint8_t> again = EncodeAttributes(attributes);
  // Every tile has a slot of fixed width, so the size does not depend on how short the input was.
  FUZZ_CHECK(again.size() == kAttributeTiles * kAttributeBytes);
  // Starts from the decoded attributes, so the input bytes themselves need not come back.
  FUZZ_CHECK(DecodeAttributes(again) == attributes);

  auto dir = fuzz::FreshDir("set_att");
  fuzz::PutFile(dir / "FUZZ.ATT", std::string_view(reinterpret_cast<const char*>(data), size));
  Dos dos(dir);
  AutoAttributes loaded = LoadAttributes(dos, "FUZZ");
  // Empty input is exempt from matching the direct decode.
  if (size > 0) FUZZ_CHECK(loaded == attributes);
  return 0;
}
