// The window's frame conversion as the host now does it, in one pass from
// the planes to 32-bit pixels, beside the same memcpy of the 1.2 MB of
// output as present_bench (goal: within three times).

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/hosts/host_sdl.h"
#include "platform/screen/screen.h"

namespace vex {
namespace {

void BM_PlanesToPixelsOnePass(benchmark::State& state) {
  Screen s;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; x += 3) s.Plot(x, y, (x / 3 + y) % 16);
  std::vector<uint32_t> pixels(size_t(kScreenWidth) * kScreenHeight);
  for (auto _ : state) {
    PlanesToPixels(s, s.palette, pixels.data());
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixels.size() * 4));
}
BENCHMARK(BM_PlanesToPixelsOnePass);

}  // namespace
}  // namespace vex
