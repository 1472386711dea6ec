// Frame presentation: the four bit planes turned into the window's 32-bit
// pixels through the palette, beside a plain copy of the same 1.2 MB of
// output, which is the floor any presentation pays.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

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

constexpr size_t kPixels = size_t(kScreenWidth) * kScreenHeight;

void BM_PlanesToWindowPixels(benchmark::State& state) {
  const Screen s = BusyScreen();
  std::vector<uint8_t> indexes(kPixels);
  std::vector<uint32_t> pixels(kPixels);
  for (auto _ : state) {
    PlanesToIndexBuffer(s, indexes.data());
    IndexesToPixels(indexes.data(), s.palette, pixels.data());
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPixels * 4));
}
BENCHMARK(BM_PlanesToWindowPixels);

void BM_PlanesToIndexes(benchmark::State& state) {
  const Screen s = BusyScreen();
  std::vector<uint8_t> indexes(kPixels);
  for (auto _ : state) {
    PlanesToIndexBuffer(s, indexes.data());
    benchmark::DoNotOptimize(indexes.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPixels));
}
BENCHMARK(BM_PlanesToIndexes);

void BM_CopyOfTheWindowPixels(benchmark::State& state) {
  std::vector<uint32_t> from(kPixels, 0xFF123456u), to(kPixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kPixels * 4);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPixels * 4));
}
BENCHMARK(BM_CopyOfTheWindowPixels);

// What a program pays per Present when nothing changed: the comparison of
// its planes and palette with the last frame taken.
void BM_UnchangedFrameCheck(benchmark::State& state) {
  const Screen a = BusyScreen(), b = a;
  for (auto _ : state) {
    bool same = a.planes == b.planes && a.palette == b.palette;
    benchmark::DoNotOptimize(same);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(4 * kPlaneBytes));
}
BENCHMARK(BM_UnchangedFrameCheck);

}  // namespace
}  // namespace vex
