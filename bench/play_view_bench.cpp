// The play screen drawn anew (board, map view with the hero, a message
// page) beside a plain copy of the same 153600 screen bytes, timed in
// turns: the goal is a full redraw within 3 times the copy.

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "bench/paired_ratio.h"
#include "hangul/text/johab.h"
#include "map_editor/core/map_file.h"
#include "player/view/play_scene.h"
#include "player/view/play_view.h"

namespace vex::player::view {
namespace {

namespace fs = std::filesystem;

// Builds the play screen's art and scene once, before any timing, then redraws that unchanged
// scene in turns with a memcpy. The constructor loads the art first, because the scene's tile set
// is looked up in it, then fills in the map cells, the board and a two-line message page. The
// redraw and the copy write to separate Screens, so neither disturbs the other's bytes.
struct DemoScreen {
  std::unique_ptr<PlayArt> art = std::make_unique<PlayArt>();
  PlayScene scene;
  DemoScreen() {
    Dos dos(fs::path(VEX_SOURCE_DIR) / "data" / "demo");
    dos.AddDataDir(fs::path(VEX_SOURCE_DIR) / "data");
    LoadPlayArt(dos, *art, "", "BOARD", "HERO", {"FIELD"});
    auto bytes = dos.ReadAll("STAGE1.MAP");
    auto map = DecodeMap(bytes.value);
    // If decoding fails, the cells keep their initial values and the redraw is timed without the
    // stage's tiles.
    if (map)
      for (size_t k = 0; k < scene.map.cells.size(); ++k) scene.map.cells[k] = uint16_t(map->tiles[k]);
    scene.map.tiles = art->TileSet("FIELD");
    // With the view starting at (6, 15), the hero stands 18 - 6 = 12 columns and 25 - 15 = 10 rows
    // into it.
    scene.map.hero_column = 18;
    scene.map.hero_row = 25;
    scene.map.top_column = 6;
    scene.map.top_row = 15;
    scene.board = {std::string("초원 마을"_j), 12, 8, 10, {std::string("열쇠"_j)}, {}};
    scene.window.kind = WindowKind::Page;
    scene.window.speaker = std::string("-촌장-"_j);
    scene.window.lines = {{std::string("어서 오게, 젊은이. 왕관을 찾아 주게나."_j), LineStyle::Text},
                          {std::string("마을 동쪽의 우물에서 무슨 소리가 난다네."_j), LineStyle::Text}};
    scene.window.more = true;
  }
};

void BM_PlayScreenRedrawBesideACopy(benchmark::State& state) {
  DemoScreen demo;
  auto screen = std::make_unique<Screen>();
  auto from = std::make_unique<Screen>(), to = std::make_unique<Screen>();
  bench::PairedRatio(
      state,
      [&] {
        DrawPlayScreen(*screen, *demo.art, demo.scene);
        benchmark::DoNotOptimize(screen->planes.data());
        benchmark::ClobberMemory();
      },
      [&] {
        // Nothing reads the copy, so without the two calls below the compiler could drop it.
        std::memcpy(to->planes.data(), from->planes.data(), sizeof to->planes);
        benchmark::DoNotOptimize(to->planes.data());
        benchmark::ClobberMemory();
      });
}
BENCHMARK(BM_PlayScreenRedrawBesideACopy)->MinTime(1.0);

}  // namespace
}  // namespace vex::player::view
