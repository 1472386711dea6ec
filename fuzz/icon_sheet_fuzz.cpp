// Icon sheet files (NAME.ICN) from any bytes: the icon editor's reader,
// and the map editor's, which puts the image on the screen as it is.
#include "fuzz/fuzz_support.h"
#include "icon_editor/core/icon_file.h"
#include "map_editor/map_editor.h"
#include "map_editor/sheet_block.h"
#include "platform/screen/screen.h"

using vex::map_editor::ReadSheetBlock;
using vex::map_editor::ValidBlock;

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

  // The map editor takes exactly the sheets the icon editor takes, and
  // puts each as a whole block on the screen.
  auto image = ReadSheetBlock(dos, "FUZZ.ICN");
  FUZZ_CHECK(image.ok() == from_file.ok());
  if (image.ok()) {
    FUZZ_CHECK(ValidBlock(image.value));
    Screen screen;
    screen.Put(32, 80, image.value, PutMode::Replace);
    screen.Put(600, 460, image.value, PutMode::Or);
    for (int k = 1; k <= kIconCount; ++k) {
      int x = 32 + 16 * ((k - 1) % 7), y = 80 + 16 * ((k - 1) / 7);
      FUZZ_CHECK(screen.Capture(x, y, x + 15, y + 15).size() == ImageBlockSize(16, 16));
    }
  }
  return 0;
}
