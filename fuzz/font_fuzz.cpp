// Font files (han.fnt and eng.fnt) from any bytes: loaded, then used to
// draw Korean, ASCII and symbol text in every size.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "hangul/fonts.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "platform/screen/screen.h"

using namespace vex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto parts = fuzz::SplitParts(data, size, 2);
  HanFonts fonts;
  fonts.han.fill(0x5A);
  fonts.eng.fill(0xA5);
  const HanFonts before = fonts;

  // The byte-level copy never writes past the buffer and leaves it alone
  // for a file that is not a memory image.
  HanFonts copy = fonts;
  int error = CopyMemoryImage(reinterpret_cast<const uint8_t*>(parts[0].data()), parts[0].size(),
                              copy.han.data(), copy.han.size());
  if (error != 0) FUZZ_CHECK(copy.han == before.han);

  auto dir = fuzz::FreshDir("font");
  fuzz::PutFile(dir / "han.fnt", parts[0]);
  fuzz::PutFile(dir / "eng.fnt", parts[1]);
  Dos dos(dir);
  if (LoadHanFont(dos, "han.fnt", fonts) != 0) FUZZ_CHECK(fonts.han == before.han);
  if (LoadEngFont(dos, "eng.fnt", fonts) != 0) FUZZ_CHECK(fonts.eng == before.eng);

  Screen screen;
  const std::string_view text = "Ab 1?"_j;
  const std::string_view korean = "한글 글꼴 시험, 뷁 똠방각하"_j;
  for (int w = 0; w <= 1; ++w)
    for (int h = 0; h <= 1; ++h) {
      HanPrintTo(screen, fonts, {0, 0}, PrintMode::Opaque, {15, 1}, text, DoublingOf(w, h));
      HanPrintTo(screen, fonts, {2, 4}, PrintMode::Transparent, {14, 0}, korean, DoublingOf(w, h));
      HanPrintTo(screen, fonts, {70, 28}, PrintMode::TransparentAtPixelRow, {13, 0}, korean,
                 DoublingOf(w, h));
    }
  // The 128 symbol glyphs, then a lead byte cut off at the end.
  std::string symbols;
  for (int b = 0x80; b <= 0xFF; ++b) symbols += std::string(1, char(0xD4)) + char(b);
  symbols += char(0xB0);  // a lead byte without its second byte
  HanPrintTo(screen, fonts, {0, 10}, PrintMode::OpaqueAtPixelRow, {12, 0}, symbols);
  return 0;
}
