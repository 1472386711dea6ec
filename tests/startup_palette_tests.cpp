// A message at start-up is shown on a palette that lets it be read, even
// when it comes while the screen is still faded out.

#include <gtest/gtest.h>

#include "converter/core/config_file.h"
#include "hangul/text/johab.h"
#include "tests/reliability_support.h"

namespace vex::reliability {
namespace {

TEST(StartupPalette, BrokenTileSheetMessageIsReadable) {
  const fs::path dir = fs::path(VEX_BINARY_DIR) / "startup_palette";
  fs::remove_all(dir);
  fs::create_directories(dir);
  Dos dos(dir);
  ASSERT_EQ(CreateConfigFile(dos, "GAME"), 0);
  GameConfig c;
  c.hero_icon = "HERO";
  c.lists[kIconSheetList] = {"TILES1"};
  ASSERT_EQ(SaveConfig(dos, "GAME", c), 0);
  ASSERT_EQ(WriteIconFile(dos, "HERO.ICN", IconSheet{}), 0);
  std::vector<uint8_t> cut = EncodeIconFile(IconSheet{});
  cut.resize(1000);
  ASSERT_EQ(dos.WriteAll("TILES1.ICN", cut), 0);

  Palette16 shown{};
  RunResult run = RunTool(Tool::Map, dir, "Space Space Esc Enter", "GAME", [&](FaultHost& host) {
    host.look_at = 2;  // the key that closes the message
    host.at_look = [&] { shown = host.platform->screen.palette; };
  });
  EXPECT_EQ(run.exit_code, 0) << run.console;
  EXPECT_TRUE(ScreenShows(run.seen, "TILES1.ICN: " + std::string("파일이 깨졌네요"_j)));
  // The message box's colours are the standard ones, not faded to black.
  EXPECT_EQ(shown, StandardPalette());
}

}  // namespace
}  // namespace vex::reliability
