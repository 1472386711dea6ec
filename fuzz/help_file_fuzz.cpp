// Help files from any bytes, shown by the help viewer of both editors and
// paged through to the end and back.
#include "fuzz/fuzz_support.h"
#include "hangul/fonts.h"
#include "hangul/han_lib.h"
#include "hangul/help_view.h"
#include "platform/hosts/test_host.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/platform.h"

using namespace vex;

namespace {

const HanFonts& RealFonts() {
  static const HanFonts fonts = [] {
    HanFonts f;
    Dos dos(fuzz::FreshDir("help_fonts"));
    dos.AddDataDir(std::filesystem::path(VEX_SOURCE_DIR) / "data");
    FUZZ_CHECK(LoadHanFont(dos, "han.fnt", f) == 0);
    FUZZ_CHECK(LoadEngFont(dos, "eng.fnt", f) == 0);
    return f;
  }();
  return fonts;
}

// The two help viewers as the editors set them up: their help files and
// line markers (key bars are not needed to page through a file).
KitSettings ViewerKit(std::string_view file, LineMarkers markers) {
  KitSettings k;
  k.help_file = file;
  k.help_markers = markers;
  return k;
}

void View(const std::filesystem::path& dir, const KitSettings& program) {
  test::TestHost host;
  using namespace key;
  for (int i = 0; i < 3; ++i) host.script.push_back(Ext(kPgDn));
  for (int i = 0; i < 16; ++i) host.script.push_back(Ext(kDown));
  for (uint8_t k : {kEnd, kUp, kUp, kPgUp, kHome, kUp, kPgDn}) host.script.push_back(Ext(k));
  host.script.push_back(Byte(kEsc));
  Platform platform(host, Dos(dir));
  HanLib han(platform, program);
  han.fonts = RealFonts();
  platform.SetGraphicsMode();
  try {
    (void)HelpView(han);  // a help file that does not read is one more input
  } catch (const HostExit& exit) {
    // Esc must close the viewer before the keys run out.
    FUZZ_CHECK(exit.code != test::TestHost::kOutOfKeys);
  }
  FUZZ_CHECK(han.swap_depth == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const HanFonts& fonts = RealFonts();
  (void)fonts;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto dir = fuzz::FreshDir("help_file");
  fuzz::PutFile(dir / "vex-map.hlp", bytes);
  fuzz::PutFile(dir / "vex-icon.hlp", bytes);
  Dos dos(dir);
  for (const auto& line : fuzz::LinesOf(dos, "vex-map.hlp")) {
    LineColour(LineMarkers::Hash, line);
    LineColour(LineMarkers::Angle, line);
  }
  View(dir, ViewerKit("vex-map.hlp", LineMarkers::Hash));
  View(dir, ViewerKit("vex-icon.hlp", LineMarkers::Angle));
  return 0;
}
