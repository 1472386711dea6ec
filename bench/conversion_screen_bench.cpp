// The data conversion screen of vex-conv, whole: the program runs in this
// process on the headless host with a key script (start, the data item, the
// stage, fast, leave), on a stage of 30,000 script lines. Beside it the same
// program started and left without converting, and a plain stdio pass that
// reads the stage's input bytes and writes its output bytes (what `cat` of
// the same bytes costs). Two scripts: the plain one of compilers_io_bench and
// a realistic one whose sections name documents, sounds and quizzes.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/paired_ratio.h"
#include "converter/conv_state.h"
#include "hangul/text/johab.h"
#include "platform/base/files.h"
#include "platform/hosts/host_headless.h"
#include "platform/hosts/key_script.h"
#include "platform/screen/platform.h"

namespace vex {
using converter::RunConverter;
namespace {
namespace fs = std::filesystem;

fs::path SourceDataDir() { return fs::path(VEX_SOURCE_DIR) / "data"; }

struct BenchDir {
  fs::path path = fs::temp_directory_path() / ("vex_conversion_bench_" + std::to_string(::getpid()));
  BenchDir() { fs::create_directories(path); }
  ~BenchDir() { fs::remove_all(path); }
};

// 10,000 labels of three lines each: the plain one has a text and a comment
// or a coin line; the realistic one a text and a line naming a document, a
// sound or a quiz, as a game's sections do.
void StageFiles(Dos& dos, bool realistic) {
  const int n = 10000;
  std::vector<std::string> pos, txt;
  for (int k = 0; k < n; ++k) {
    pos.push_back(" " + std::to_string(k % 36 + 1) + ", " + std::to_string(k % 50 + 1));
    pos.push_back("label" + std::to_string(k));
  }
  static constexpr std::string_view kNamed[] = {"##문서 INTRO"_j, "##음성 GATE"_j, "##문제 1, a, b, QUIZ1"_j};
  for (int k = 0; k < n; ++k) {
    txt.push_back(":label" + std::to_string(k));
    txt.push_back(std::string("문지기가 말합니다. 번호 "_j) + std::to_string(k));
    if (realistic) txt.push_back(std::string(kNamed[k % 3]));
    else txt.push_back(k % 2 ? std::string("' a comment") : std::string("##동전 +5"_j));
  }
  if (dos.WriteLines("STG.POS", pos) != 0 || dos.WriteLines("STG.TXT", txt) != 0) std::abort();
  std::FILE* f = std::fopen((dos.GameDir() / "STG.MAP").c_str(), "wb");
  if (f) {
    const std::string map = "Gate" + std::string(3796, ' ');
    std::fwrite(map.data(), 1, map.size(), f);
    std::fclose(f);
  }
  // An empty file counts as missing.
  for (const char* named : {"INTRO.MSG", "GATE.VOC", "QUIZ1.DAT"})
    if (std::FILE* g = std::fopen((dos.GameDir() / named).c_str(), "wb")) {
      std::fputc('x', g);
      std::fclose(g);
    }
}

void RunKeys(const fs::path& dir, const std::string& keys, benchmark::State& state) {
  ScriptParse parse = ParseKeyScript(keys);
  HeadlessHost host(parse.events);
  Dos dos(dir);
  dos.AddDataDir(SourceDataDir());
  Platform p(host, std::move(dos));
  try {
    RunConverter(p);
  } catch (const HostExit&) {
  }
  if (!fs::exists(dir / "STG.VEX") && keys.find("Down Down Enter") != std::string::npos)
    state.SkipWithError("the conversion wrote no STG.VEX");
}

// Item 3 of the menu, the first stage in the list, Enter for fast; then leave.
const std::string kConvert = "Down Down Enter Enter Enter Esc Esc Enter\n";
const std::string kStartAndLeave = "Esc Enter\n";

void BM_DataConversionScreen(benchmark::State& state) {
  BenchDir dir;
  Dos dos(dir.path);
  StageFiles(dos, state.range(0) == 1);
  for (auto _ : state) RunKeys(dir.path, kConvert, state);
}
BENCHMARK(BM_DataConversionScreen)->ArgName("realistic")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StartAndLeave(benchmark::State& state) {
  BenchDir dir;
  Dos dos(dir.path);
  StageFiles(dos, false);
  for (auto _ : state) RunKeys(dir.path, kStartAndLeave, state);
}
BENCHMARK(BM_StartAndLeave)->Unit(benchmark::kMillisecond);

std::vector<uint8_t> Slurp(const fs::path& p) {
  std::vector<uint8_t> bytes;
  if (std::FILE* f = std::fopen(p.c_str(), "rb")) {
    bytes.resize(size_t(fs::file_size(p)));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
  }
  return bytes;
}

// The floor: the stage's inputs read and its outputs' bytes written.
struct CatPass {
  fs::path dir;
  std::vector<std::vector<uint8_t>> outputs;

  explicit CatPass(fs::path d) : dir(std::move(d)) {
    for (const char* o : {"STG.INX", "STG.VEX"}) outputs.push_back(Slurp(dir / o));
  }
  void operator()() const {
    size_t total = 0;
    for (const char* in : {"STG.POS", "STG.TXT", "STG.MAP"}) total += Slurp(dir / in).size();
    for (size_t k = 0; k < outputs.size(); ++k)
      if (std::FILE* f = std::fopen((dir / ("COPY" + std::to_string(k))).c_str(), "wb")) {
        std::fwrite(outputs[k].data(), 1, outputs[k].size(), f);
        std::fclose(f);
      }
    benchmark::DoNotOptimize(total);
  }
};

void BM_CatOfTheStage(benchmark::State& state) {
  BenchDir dir;
  Dos dos(dir.path);
  StageFiles(dos, state.range(0) == 1);
  RunKeys(dir.path, kConvert, state);
  const CatPass cat(dir.path);
  for (auto _ : state) cat();
}
BENCHMARK(BM_CatOfTheStage)->ArgName("realistic")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole screen and its stdio pass timed in turns (see paired_ratio.h):
// the ratio the goal is read from.
void BM_PairedConversionScreen(benchmark::State& state) {
  BenchDir dir;
  Dos dos(dir.path);
  StageFiles(dos, state.range(0) == 1);
  RunKeys(dir.path, kConvert, state);
  const CatPass cat(dir.path);
  bench::PairedRatio(state, [&] { RunKeys(dir.path, kConvert, state); }, cat);
}
BENCHMARK(BM_PairedConversionScreen)->ArgName("realistic")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vex
