// HanPrint on a full screen of opaque Korean text (30 lines of 40
// syllables with finals, three components each) beside a plain memset of
// the same screen bytes in all four planes. Composing runs of syllables
// eight at a time in registers and writing whole screen bytes should keep
// HanPrint within about four times the memset.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "bench/paired_ratio.h"

#include "hangul/syllable_rows.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"

namespace {

using vex::operator""_j;

std::unique_ptr<vex::HanFonts> RandomFonts() {
  auto f = std::make_unique<vex::HanFonts>();
  std::mt19937 rng(3);
  for (auto& b : f->han) b = uint8_t(rng());
  for (auto& b : f->eng) b = uint8_t(rng());
  return f;
}

std::string KoreanLine() {
  std::string line;
  while (line.size() < 80) line += std::string("한글입력기능확인"_j);
  return line.substr(0, 80);
}

void BM_HanPrintOpaqueKorean(benchmark::State& state) {
  auto screen = std::make_unique<vex::Screen>();
  auto fonts = RandomFonts();
  auto cache = std::make_unique<vex::SyllableCache>();
  const std::string line = KoreanLine();
  for (auto _ : state) {
    for (int row = 0; row < 30; ++row)
      vex::HanPrintTo(*screen, *fonts, *cache, {0, row}, vex::PrintMode::Opaque, {14, 1}, line);
    benchmark::DoNotOptimize(screen->planes[0].data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 4 * vex::kPlaneBytes);
}
BENCHMARK(BM_HanPrintOpaqueKorean);

void BM_HanPrintTransparentMixed(benchmark::State& state) {
  auto screen = std::make_unique<vex::Screen>();
  auto fonts = RandomFonts();
  const std::string line(" Name: 이름 File: 파일.MAP 123 저장합니다"_j);
  for (auto _ : state) {
    for (int row = 0; row < 30; ++row)
      vex::HanPrintTo(*screen, *fonts, {0, row}, vex::PrintMode::Transparent, {15, 0}, line);
    benchmark::DoNotOptimize(screen->planes[0].data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HanPrintTransparentMixed);

// The floor: set the same 4 x 38400 screen bytes with memset.
void BM_MemsetScreen(benchmark::State& state) {
  auto screen = std::make_unique<vex::Screen>();
  int value = 0;
  for (auto _ : state) {
    for (auto& plane : screen->planes) std::memset(plane.data(), value, plane.size());
    value ^= 0x5A;
    benchmark::DoNotOptimize(screen->planes[0].data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 4 * vex::kPlaneBytes);
}
BENCHMARK(BM_MemsetScreen);

// HanPrint and the memset timed in turns on one screen, so that both meet
// the same load (timed apart, their ratio moved by half with the machine).
void BM_PairedHanPrintOpaqueKorean(benchmark::State& state) {
  auto screen = std::make_unique<vex::Screen>();
  auto fonts = RandomFonts();
  auto cache = std::make_unique<vex::SyllableCache>();
  const std::string line = KoreanLine();
  int value = 0;
  vex::bench::PairedRatio(
      state,
      [&] {
        for (int row = 0; row < 30; ++row)
          vex::HanPrintTo(*screen, *fonts, *cache, {0, row}, vex::PrintMode::Opaque, {14, 1}, line);
        benchmark::DoNotOptimize(screen->planes[0].data());
        benchmark::ClobberMemory();
      },
      [&] {
        for (auto& plane : screen->planes) std::memset(plane.data(), value, plane.size());
        value ^= 0x5A;
        benchmark::DoNotOptimize(screen->planes[0].data());
        benchmark::ClobberMemory();
      });
}
BENCHMARK(BM_PairedHanPrintOpaqueKorean);

}  // namespace
