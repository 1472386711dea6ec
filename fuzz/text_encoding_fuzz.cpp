// Texts between Johab and UTF-8, and palettes of other programs, from any
// bytes: what converts one way converts back, and after one trip the text
// is settled (Johab spells a few characters two ways: a KS X 1001 symbol
// that is also a font symbol, a jamo written as a final; they come back in
// the one form).
#include "fuzz/fuzz_support.h"
#include "hangul/text/text_encoding.h"
#include "interop/palette_text.h"

using namespace vex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TextConverter c;
  TextFault fault;
  if (auto utf8 = c.ToUtf8(bytes, fault)) {
    FUZZ_CHECK(IsUtf8(*utf8));
    auto back = c.ToJohab(*utf8, fault);
    FUZZ_CHECK(back);
    auto settled = c.ToUtf8(*back, fault);
    FUZZ_CHECK(settled && *settled == *utf8);
  }
  if (auto johab = c.ToJohab(bytes, fault)) {
    FUZZ_CHECK(!FirstNonJohab(*johab));
    auto back = c.ToUtf8(*johab, fault);
    FUZZ_CHECK(back);
  }
  DecodedLines lines = DecodeTextLines({std::string(bytes)});
  FUZZ_CHECK(lines.ok() != lines.fault.has_value());

  std::string error;
  if (auto palette = DecodePaletteText(bytes, error)) {
    auto again = DecodePaletteText(EncodeGpl(*palette, "FUZZ"), error);
    FUZZ_CHECK(again && *again == *palette);
  }
  return 0;
}
