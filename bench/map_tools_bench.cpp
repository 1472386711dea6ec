// The map editor's tools that change the whole map, each with the redraw
// of the map window and the present that follows: a flood fill of all
// 1,800 cells and a paste of a block as large as the map. One frame at
// 60 Hz is 16.7 ms; the counter frame_share is the part of it one action
// takes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "hangul/han_lib.h"
#include "map_editor/kit_settings.h"
#include "map_editor/map_editor.h"
#include "platform/hosts/test_host.h"
#include "platform/screen/music.h"

namespace vex {
using map_editor::DrawMapWindow;
using map_editor::FillKey;
using map_editor::MapEditor;
using map_editor::PasteKey;
namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// An editor on the edit screen with 21 drawable tiles and a start marker.
struct MapBench {
  test::TestHost host;
  Platform p{host, Dos(std::filesystem::temp_directory_path())};
  HanLib han{p, map_editor::MapEditorKit()};
  SilentMusicKit music;
  MapEditor ed{han, music};

  MapBench() {
    p.SetGraphicsMode();
    for (int k = 1; k <= kAttributeTiles; ++k) {
      p.screen.FillBox(0, 0, 15, 15, k % 15 + 1);
      ed.tiles[size_t(k)] = p.screen.Capture(0, 0, 15, 15);
    }
    ed.marker = ed.marker_mask = p.screen.Capture(0, 0, 15, 15);
    ed.doc.Reset();
    ed.view.counts = NewMapCounts();
    DrawMapWindow(ed);
  }
  // Wall time of the actions alone, whatever the benchmark's own timing adds.
  template <typename Action>
  void Measure(benchmark::State& state, Action action) {
    double total_ms = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      action();
      p.Present();
      total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double each = total_ms / double(state.iterations());
    state.counters["ms_each"] = each;
    state.counters["frame_share"] = each / kFrameMs;
  }
};

void BM_FloodFillWholeMap(benchmark::State& state) {
  MapBench b;
  b.ed.view.cursor_column = 36;
  b.ed.view.cursor_row = 18;
  b.ed.view.top_row = 32;
  int tile = 1;
  b.Measure(state, [&] {
    tile = tile % 20 + 1;  // another tile each time, so every cell changes
    b.ed.view.current_tile = tile;
    FillKey(b.ed);
  });
}
BENCHMARK(BM_FloodFillWholeMap)->Unit(benchmark::kMillisecond);

void BM_PasteWholeMap(benchmark::State& state) {
  MapBench b;
  for (int r = 1; r <= kMapRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c)
      b.ed.doc.SetTile(r, c, r == 1 && c == 1 ? kStartTile : (r + c) % 21 + 1);
  b.ed.view.counts = CountTiles(b.ed.doc);
  MapClip shifted = CopyBlock(b.ed.doc, {1, 1, kMapRows, kMapColumns}, true);
  for (int16_t& t : shifted.tiles) t = int16_t(t % 21 + 1);
  const MapClip original = CopyBlock(b.ed.doc, {1, 1, kMapRows, kMapColumns}, true);
  bool odd = false;
  b.Measure(state, [&] {
    b.ed.clip = (odd = !odd) ? shifted : original;
    PasteKey(b.ed);
  });
}
BENCHMARK(BM_PasteWholeMap)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vex
