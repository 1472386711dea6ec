// The window's frame conversion as the host now does it, in one pass from
// the planes to 32-bit pixels, beside the same memcpy of the 1.2 MB of
// output as present_bench (goal: within three times).

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/paired_ratio.h"

#include "platform/hosts/host_sdl.h"
#include "platform/screen/screen.h"

namespace vex {
namespace {

Screen BusyScreen() {
  Screen s;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; x += 3) s.Plot(x, y, (x / 3 + y) % 16);
  return s;
}

void BM_PlanesToPixelsOnePass(benchmark::State& state) {
  const Screen s = BusyScreen();
  std::vector<uint32_t> pixels(size_t(kScreenWidth) * kScreenHeight);
  for (auto _ : state) {
    PlanesToPixels(s, s.palette, pixels.data());
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixels.size() * 4));
}
BENCHMARK(BM_PlanesToPixelsOnePass);

// The same conversion and memcpy timed in turns, so that both meet the same
// load: timed minutes apart, their ratio moved by half with the machine.
void BM_PairedPlanesToPixels(benchmark::State& state) {
  const Screen s = BusyScreen();
  const size_t pixels = size_t(kScreenWidth) * kScreenHeight;
  std::vector<uint32_t> out(pixels), from(pixels, 0xFF123456u), to(pixels);
  bench::PairedRatio(
      state,
      [&] {
        PlanesToPixels(s, s.palette, out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
      },
      [&] {
        std::memcpy(to.data(), from.data(), pixels * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
      });
}
BENCHMARK(BM_PairedPlanesToPixels);

}  // namespace
}  // namespace vex
