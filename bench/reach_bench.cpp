// What the hero can reach (vex lint's exploration, vex-map's reach view):
// the demo, loaded once and explored; and games of 1, 10 and 100 stages,
// each a copy of the demo's first stage whose stairs lead to the next
// stage, the last one's to the ending, so that the cost per stage shows.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "hangul/text/johab.h"
#include "bench/demo_files.h"
#include "player/core/game_data.h"
#include "player/core/reach.h"
#include "player/core/rules.h"

namespace {

using namespace vex;
using namespace vex::player;

MemoryFiles DemoFiles() { return bench::MemoryFilesOf(VEX_BENCH_DEMO_DIR); }

Game DemoGame() {
  MemoryFiles files = DemoFiles();
  Problems problems;
  return LoadGame(files, "DEMO.CFG", problems);
}

void BM_ReachTheDemo(benchmark::State& state) {
  const Game game = DemoGame();
  for (auto _ : state) {
    ReachResult r = AnalyseReach(game);
    benchmark::DoNotOptimize(r.ending_reachable);
  }
}
BENCHMARK(BM_ReachTheDemo)->Unit(benchmark::kMillisecond);

// Loading from memory and exploring, as vex lint does after compiling.
void BM_LoadAndReachTheDemo(benchmark::State& state) {
  MemoryFiles files = DemoFiles();
  for (auto _ : state) {
    Problems problems;
    const Game game = LoadGame(files, "DEMO.CFG", problems);
    ReachResult r = AnalyseReach(game);
    benchmark::DoNotOptimize(r.ending_reachable);
  }
}
BENCHMARK(BM_LoadAndReachTheDemo)->Unit(benchmark::kMillisecond);

// N copies of stage 1: its ##가다 2 leads to the next copy, the last
// copy's to a section that ends the game.
Game Chain(int n) {
  const Game demo = DemoGame();
  Game game = demo;
  game.stages.clear();
  for (int k = 1; k <= n; ++k) {
    Stage stage = demo.stages[0];
    stage.name = "STAGE" + std::to_string(k);
    for (std::string& line : stage.lines)
      if (CommandOf(line) == Command::kGo)
        line = k < n ? std::string("##가다 "_j) + std::to_string(k + 1) : std::string("##엔딩"_j);
    game.stages.push_back(std::move(stage));
  }
  return game;
}

void BM_ReachStages(benchmark::State& state) {
  const Game game = Chain(int(state.range(0)));
  for (auto _ : state) {
    ReachResult r = AnalyseReach(game);
    if (!r.ending_reachable) state.SkipWithError("the chain does not end");
    benchmark::DoNotOptimize(r.findings.size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReachStages)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
