// The data compiler on a large generated stage (30,000 script lines, 10,000
// labels, 10,000 cell texts) beside a plain pass that reads the same lines
// and writes the same number of output bytes. Label matching and the index
// partition should keep the compiler within a small factor of the plain pass.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "converter/core/stage_compiler.h"

namespace {

struct Stage {
  std::vector<vex::CellText> positions;
  std::vector<std::string> script;
};

const Stage& Generated() {
  static const Stage stage = [] {
    Stage s;
    for (int k = 0; k < 10000; ++k) {
      std::string text = k % 3 == 0 ? "##attr" + std::to_string(k) : "label" + std::to_string(k);
      s.positions.push_back({k % 36 + 1, k % 50 + 1, text});
    }
    for (int k = 0; k < 10000; ++k) {
      s.script.push_back(":label" + std::to_string(k));
      s.script.push_back("text line number " + std::to_string(k));
      s.script.push_back(k % 2 ? "' a comment" : "##coin +5");
    }
    return s;
  }();
  return stage;
}

void BM_CompileStage(benchmark::State& state) {
  const Stage& s = Generated();
  vex::FileProbe none = [](std::string_view) { return false; };
  for (auto _ : state) {
    vex::StageRun run = vex::CompileStageLines(s.positions, s.script, none, {});
    std::vector<uint8_t> inx = vex::EncodeInx(run.index);
    std::vector<uint8_t> vex = vex::EncodeVex(run.script);
    benchmark::DoNotOptimize(inx.data());
    benchmark::DoNotOptimize(vex.data());
  }
}
BENCHMARK(BM_CompileStage)->Unit(benchmark::kMillisecond);

// The floor: copy every line into fixed records of the same sizes.
void BM_PlainReadWrite(benchmark::State& state) {
  const Stage& s = Generated();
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
BENCHMARK(BM_PlainReadWrite)->Unit(benchmark::kMillisecond);

}  // namespace
