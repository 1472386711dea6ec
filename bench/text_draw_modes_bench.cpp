// HanPrint in each way the programs call it, as characters per second: mixed
// Korean and ASCII, opaque and transparent, normal and doubled in width and
// height. The reference beside them is BM_MemsetScreen in text_draw_bench
// (a memset of the whole screen's bytes), which tools/bench.sh reads from
// the same run. Each line is 40 columns so doubled text fits the screen.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "hangul/text/johab.h"
#include "hangul/text_draw.h"

namespace {

using vex::operator""_j;

std::unique_ptr<vex::HanFonts> RandomFonts() {
  auto f = std::make_unique<vex::HanFonts>();
  std::mt19937 rng(5);
  for (auto& b : f->han) b = uint8_t(rng());
  for (auto& b : f->eng) b = uint8_t(rng());
  return f;
}

// 40 bytes: 14 Korean syllables and 12 ASCII characters.
const std::string kMixedLine = std::string("저장 SAVE.MAP 파일을 열었습니다 OK 12"_j).substr(0, 40);

int CharactersIn(const std::string& line) {
  int n = 0;
  for (size_t k = 0; k < line.size(); ++k, ++n)
    if (static_cast<unsigned char>(line[k]) >= 0x80) ++k;
  return n;
}

// range(0): mode (0 opaque, 1 transparent); range(1): 1 doubles both ways.
void BM_HanPrintMixed(benchmark::State& state) {
  auto screen = std::make_unique<vex::Screen>();
  auto fonts = RandomFonts();
  const int mode = int(state.range(0)), twice = int(state.range(1));
  const int rows = twice ? 15 : 30, columns_across = twice ? 1 : 2;
  for (auto _ : state) {
    for (int row = 0; row < rows; ++row)
      for (int part = 0; part < columns_across; ++part)
        vex::HanPrintTo(*screen, *fonts, {part * 40, row * (twice ? 2 : 1)}, vex::PrintMode(mode), {14, 1},
                        kMixedLine, vex::DoublingOf(twice, twice));
    benchmark::DoNotOptimize(screen->planes[0].data());
    benchmark::ClobberMemory();
  }
  const double characters = double(rows * columns_across * CharactersIn(kMixedLine));
  state.counters["chars_per_s"] =
      benchmark::Counter(characters * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HanPrintMixed)
    ->ArgNames({"transparent", "doubled"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1});

}  // namespace
