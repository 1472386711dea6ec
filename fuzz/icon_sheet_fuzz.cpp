// Icon sheet files (NAME.ICN) from any bytes.
#include "fuzz/fuzz_support.h"
#include "icon_editor/core/icon_file.h"

using namespace vex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  IconRead read = DecodeIconFile(bytes);
  if (read.ok()) {
    // A sheet that loads must save to a file that loads as the same sheet.
    std::vector<uint8_t> again = EncodeIconFile(read.sheet);
    FUZZ_CHECK(again.size() == size_t(kIconFileSize));
    IconRead reread = DecodeIconFile(again);
    FUZZ_CHECK(reread.ok() && reread.sheet == read.sheet);
    for (const Icon& icon : CutIcons(read.sheet))
      for (uint8_t c : icon.pixels) FUZZ_CHECK(c < 16);
  } else {
    FUZZ_CHECK(read.sheet == IconSheet{});
  }

  // The same bytes through the file layer give the same verdict.
  auto dir = fuzz::FreshDir("icon_sheet");
  fuzz::PutFile(dir / "FUZZ.ICN", std::string_view(reinterpret_cast<const char*>(data), size));
  Dos dos(dir);
  IconRead from_file = ReadIconFile(dos, "FUZZ.ICN");
  if (size > 0) {
    FUZZ_CHECK(from_file.ok() == read.ok());
    if (read.ok()) FUZZ_CHECK(from_file.sheet == read.sheet);
  } else {
    FUZZ_CHECK(!from_file.ok());
  }
  return 0;
}
