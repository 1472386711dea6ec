// The data compiler on a large generated stage (30,000 script lines, 10,000
// labels, 10,000 cell texts) beside a plain pass that reads the same lines
// and writes the same number of output bytes. Label matching and the index
// partition should keep the compiler within a small factor of the plain pass.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "converter/core/stage_compiler.h"
#include "hangul/text/johab.h"

namespace {

using vex::operator""_j;

struct Stage {
  std::vector<vex::CellText> positions;
  std::vector<std::string> script;
};

// `scale` thousand labels and cell texts, three script lines per label.
Stage Generate(int scale) {
  Stage s;
  int n = 1000 * scale;
  for (int k = 0; k < n; ++k) {
    std::string text = k % 3 == 0 ? std::string("##attr") + std::to_string(k) : std::string("label") + std::to_string(k);
    s.positions.push_back({k % 36 + 1, k % 50 + 1, text});
  }
  for (int k = 0; k < n; ++k) {
    s.script.push_back(std::string(":label") + std::to_string(k));
    s.script.push_back(std::string("text line number ") + std::to_string(k));
    s.script.push_back(k % 2 ? std::string("' a comment") : std::string("##동전 +5"_j));
  }
  return s;
}

void BM_CompileStage(benchmark::State& state) {
  const Stage s = Generate(int(state.range(0)));
  vex::FileProbe none = [](std::string_view) { return false; };
  for (auto _ : state) {
    vex::StageRun run = vex::CompileStageLines(s.positions, s.script, none, {});
    std::vector<uint8_t> inx = vex::EncodeInx(run.index);
    std::vector<uint8_t> vex = vex::EncodeVex(run.script);
    benchmark::DoNotOptimize(inx.data());
    benchmark::DoNotOptimize(vex.data());
  }
}
// 10 is the stage of 30,000 lines; 3 and 6 show how the cost grows.
BENCHMARK(BM_CompileStage)->Arg(3)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);

// The floor: copy every line into fixed records of the same sizes.
void BM_PlainReadWrite(benchmark::State& state) {
  const Stage s = Generate(int(state.range(0)));
  for (auto _ : state) {
    std::vector<uint8_t> inx(s.positions.size() * 26 * 2, ' ');
    std::vector<uint8_t> vex(s.script.size() * 54, ' ');
    size_t at = 0;
    for (const auto& p : s.positions) {
      std::copy(p.text.begin(), p.text.begin() + long(std::min<size_t>(p.text.size(), 20)),
                inx.begin() + long(at));
      at += 26;
    }
    at = 0;
    for (const auto& line : s.script) {
      std::copy(line.begin(), line.begin() + long(std::min<size_t>(line.size(), 54)),
                vex.begin() + long(at));
      at += 54;
    }
    benchmark::DoNotOptimize(inx.data());
    benchmark::DoNotOptimize(vex.data());
  }
}
BENCHMARK(BM_PlainReadWrite)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
