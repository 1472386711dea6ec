// Pictures for vex import into a sheet, from any bytes: libpng's errors
// come back as words, and a picture that imports exports and imports again
// as the same sheet.
#include "fuzz/fuzz_support.h"
#include "interop/sheet_png.h"

using namespace vex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  std::string error;
  auto picture = DecodePng(bytes, error);
  if (!picture) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(picture->rgba.size() == size_t(picture->width) * size_t(picture->height) * 4);
  for (bool remap : {false, true}) {
    SheetImport sheet = SheetFromPng(*picture, StandardPalette(), remap, IconSheet{});
    if (!sheet.ok()) continue;
    auto again = DecodePng(SheetPng(sheet.sheet, StandardPalette()), error);
    FUZZ_CHECK(again);
    SheetImport back = SheetFromPng(*again, StandardPalette(), false, sheet.sheet);
    FUZZ_CHECK(back.ok() && back.sheet == sheet.sheet);
  }
  return 0;
}
