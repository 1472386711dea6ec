// Palette files (NAME.pal) from any bytes.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "icon_editor/core/palette_file.h"

using namespace vex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  PaletteRead read = DecodePaletteFile(bytes);
  if (read.ok()) {
    // Every component is a word 0..63, so a loaded palette saves as the
    // first 96 bytes it came from.
    FUZZ_CHECK(size >= size_t(kPaletteFileSize));
    std::vector<uint8_t> again = EncodePaletteFile(read.palette);
    FUZZ_CHECK(again.size() == size_t(kPaletteFileSize));
    FUZZ_CHECK(std::memcmp(again.data(), data, again.size()) == 0);
  }

  auto dir = fuzz::FreshDir("palette");
  fuzz::PutFile(dir / "FUZZ.PAL", std::string_view(reinterpret_cast<const char*>(data), size));
  Dos dos(dir);
  PaletteRead from_file = ReadPaletteFile(dos, "FUZZ.pal");
  if (size > 0) FUZZ_CHECK(from_file.ok() == read.ok());
  return 0;
}
