// One second of the demo's tune rendered by AdPlug and its OPL emulator
// (platform/audio/song_render.h), as the native decoder's child and the
// web page render it. The web step bench measures the same in WebAssembly.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/song_render.h"

namespace {

void BM_SongRendersOneSecond(benchmark::State& state) {
  auto song = vex::LoadSong(VEX_BENCH_DEMO_DIR "/TUNE.AMF", 44100);
  if (!song) {
    state.SkipWithError("no AdPlug in this build, or no TUNE.AMF in the demo");
    return;
  }
  std::vector<int16_t> second(44100);
  for (auto _ : state) {
    song->Render(second.data(), second.size());
    benchmark::DoNotOptimize(second.data());
  }
}
BENCHMARK(BM_SongRendersOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
