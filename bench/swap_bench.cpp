// Saving and restoring the screen through the swap files, against writing
// and reading the same bytes with plain stdio. Goal: within 1.5 times.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/paired_ratio.h"
#include "hangul/screen_swap.h"
#include "platform/hosts/test_host.h"

namespace vex {
namespace {
namespace fs = std::filesystem;

// Times a save and restore of the screen's four planes through ScreenSwap, the same traffic
// through stdio, and both in turns. Each benchmark makes its own folder here, fills the planes
// with a pattern before timing and removes the folder after the loop. The process id and the
// suffix keep concurrent runs and the three benchmarks apart, and leftovers under the same name
// are cleared first.
fs::path BenchDir(const char* what) {
  fs::path dir = fs::temp_directory_path() / ("vex_swap_bench_" + std::to_string(::getpid()) + what);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void BM_ScreenSwapSaveRestore(benchmark::State& state) {
  fs::path dir = BenchDir("_swap");
  test::TestHost host;
  Platform platform(host, Dos(dir));
  KitSettings kit;
  kit.swap_tag = "map";
  HanLib han(platform, kit);
  for (auto& plane : platform.screen.planes)
    for (size_t i = 0; i < plane.size(); ++i) plane[i] = uint8_t(i * 13);
  // One iteration is a full round trip. A failed save short-circuits the test, so no restore is
  // tried after it.
  for (auto _ : state) {
    if (ScreenSwap(han, SwapOp::Save) != 0 || ScreenSwap(han, SwapOp::Restore) != 0)
      state.SkipWithError("swap failed");
    benchmark::DoNotOptimize(platform.screen.planes[3][100]);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_ScreenSwapSaveRestore);

// The same four 38407-byte files written and read back with stdio.
struct StdioSwap {
  // Each buffer is one plane plus 7 bytes, 38400 + 7 = 38407, so a pass writes and reads 4 x 38407
  // = 153628 bytes.
  std::array<std::array<uint8_t, kPlaneBytes + 7>, 4> planes{};
  std::string names[4];

  explicit StdioSwap(const fs::path& dir) {
    for (auto& plane : planes)
      for (size_t i = 0; i < plane.size(); ++i) plane[i] = uint8_t(i * 13);
    // The names run from SWAP11.$$$ for p = 0 to SWAP41.$$$ for p = 3.
    for (int p = 0; p < 4; ++p) names[p] = (dir / ("SWAP" + std::to_string(p + 1) + "1.$$$")).string();
  }
  // All four files are written before the first is read back. Closing each one flushes stdio's
  // buffer, so the read sees the whole file. Reading into the buffers that were written leaves the
  // same bytes for the next pass.
  void operator()() {
    for (int p = 0; p < 4; ++p) {
      FILE* f = std::fopen(names[p].c_str(), "wb");
      std::fwrite(planes[size_t(p)].data(), 1, planes[size_t(p)].size(), f);
      std::fclose(f);
    }
    for (int p = 0; p < 4; ++p) {
      FILE* f = std::fopen(names[p].c_str(), "rb");
      size_t n = std::fread(planes[size_t(p)].data(), 1, planes[size_t(p)].size(), f);
      benchmark::DoNotOptimize(n);
      std::fclose(f);
    }
  }
};

void BM_StdioSaveRestore(benchmark::State& state) {
  fs::path dir = BenchDir("_stdio");
  // On the heap, since the four buffers take about 150 KB.
  auto stdio = std::make_unique<StdioSwap>(dir);
  for (auto _ : state) (*stdio)();
  fs::remove_all(dir);
}
BENCHMARK(BM_StdioSaveRestore);

// Both timed in turns (see paired_ratio.h): the ratio the goal is read from.
void BM_PairedSwap(benchmark::State& state) {
  // Both sides work in this one folder, so they meet the same file system.
  fs::path dir = BenchDir("_paired_swap");
  test::TestHost host;
  Platform platform(host, Dos(dir));
  KitSettings kit;
  kit.swap_tag = "map";
  HanLib han(platform, kit);
  for (auto& plane : platform.screen.planes)
    for (size_t i = 0; i < plane.size(); ++i) plane[i] = uint8_t(i * 13);
  auto stdio = std::make_unique<StdioSwap>(dir);
  bench::PairedRatio(
      state,
      [&] {
        if (ScreenSwap(han, SwapOp::Save) != 0 || ScreenSwap(han, SwapOp::Restore) != 0)
          state.SkipWithError("swap failed");
        benchmark::DoNotOptimize(platform.screen.planes[3][100]);
      },
      [&] { (*stdio)(); });
  fs::remove_all(dir);
}
BENCHMARK(BM_PairedSwap);

}  // namespace
}  // namespace vex
