// The player's rules without a screen: loading the demo from memory, one
// step on the map, and a section run to its end (walking into the sign,
// turning its page). The figures a web build's play step is measured
// against.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/base/key_codes.h"
#include "bench/demo_files.h"
#include "player/core/player.h"

namespace {

using namespace vex;
using namespace vex::player;

MemoryFiles DemoFiles() { return bench::MemoryFilesOf(VEX_BENCH_DEMO_DIR); }

const KeyEvent kRight{key::Ext(key::kRight)}, kLeft{key::Ext(key::kLeft)}, kUp{key::Ext(key::kUp)};
const KeyEvent kEnter{key::Byte(key::kEnter)};

void BM_PlayerLoadsTheDemo(benchmark::State& state) {
  MemoryFiles files = DemoFiles();
  for (auto _ : state) {
    Player p(files, "DEMO.CFG");
    benchmark::DoNotOptimize(p.View().screen);
  }
}
BENCHMARK(BM_PlayerLoadsTheDemo);

void BM_PlayerStepsOnTheMap(benchmark::State& state) {
  MemoryFiles files = DemoFiles();
  Player p(files, "DEMO.CFG", {.stage = 1});
  bool right = true;
  for (auto _ : state) {
    p.Key(right ? kRight : kLeft);
    right = !right;
    benchmark::DoNotOptimize(p.View().hero_column);
  }
}
BENCHMARK(BM_PlayerStepsOnTheMap);

// The sign at (20, 14): from (20, 15) Up runs it, Enter turns its page.
void BM_PlayerRunsASection(benchmark::State& state) {
  MemoryFiles files = DemoFiles();
  Player p(files, "DEMO.CFG", {.stage = 1, .column = 20, .row = 15});
  for (auto _ : state) {
    p.Key(kUp);
    while (p.View().screen == PlayScreen::kPages) p.Key(kEnter);
    benchmark::DoNotOptimize(p.View().screen);
  }
}
BENCHMARK(BM_PlayerRunsASection);

}  // namespace
