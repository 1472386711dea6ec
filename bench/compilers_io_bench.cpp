// The message, quiz and data compilers from their text files to their
// output files, beside a plain stdio pass that reads the same input bytes
// and writes the same number of output bytes. Each runs at half size and
// at full size (30,000 lines), so the growth can be read off as a ratio
// (goal: within three times the plain pass and at most 2.2 times the time
// for double the input). The in-memory runs of the message and quiz compilers show the
// growth without the file system's noise.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/paired_ratio.h"
#include "converter/core/stage_compiler.h"
#include "converter/core/text_compilers.h"
#include "hangul/text/johab.h"
#include "platform/base/files.h"

namespace vex {
namespace {
namespace fs = std::filesystem;

// One folder per process, removed when the benchmarks end.
struct BenchDir {
  fs::path path = fs::temp_directory_path() / ("vex_compilers_bench_" + std::to_string(::getpid()));
  BenchDir() { fs::create_directories(path); }
  ~BenchDir() { fs::remove_all(path); }
};
BenchDir& Dir() {
  static BenchDir dir;
  return dir;
}

// Message texts: plain lines of Korean and ASCII, a comment now and then.
std::vector<std::string> MessageLines(int n) {
  std::vector<std::string> lines;
  for (int k = 0; k < n; ++k) {
    if (k % 10 == 9) lines.push_back("' comment " + std::to_string(k));
    else lines.push_back(std::string("안녕하세요, 용사여! 메시지 번호 "_j) + std::to_string(k));
  }
  return lines;
}

// Quiz texts: a question label, the question and three answers.
std::vector<std::string> QuizLines(int n) {
  std::vector<std::string> lines;
  for (int k = 0; k < n; ++k) {
    switch (k % 5) {
      case 0: lines.push_back(":Q" + std::to_string(k)); break;
      case 1: lines.push_back(std::string("다음 중 맞는 것은 무엇일까요? "_j) + std::to_string(k)); break;
      default: lines.push_back(std::string("답 "_j) + std::to_string(k % 5) + "   "); break;
    }
  }
  lines.push_back(std::string(":문서끝"_j));
  return lines;
}

// `scale` thousand cell texts and labels, three script lines per label.
void StageLines(int scale, std::vector<std::string>& pos, std::vector<std::string>& txt) {
  const int n = 1000 * scale;
  for (int k = 0; k < n; ++k) {
    pos.push_back(" " + std::to_string(k % 36 + 1) + ", " + std::to_string(k % 50 + 1));
    pos.push_back(k % 3 == 0 ? "##attr" + std::to_string(k) : "label" + std::to_string(k));
  }
  for (int k = 0; k < n; ++k) {
    txt.push_back(":label" + std::to_string(k));
    txt.push_back("text line number " + std::to_string(k));
    txt.push_back(k % 2 ? std::string("' a comment") : std::string("##동전 +5"_j));
  }
}

void WriteOrFail(benchmark::State& state, Dos& dos, const std::string& name, const std::vector<std::string>& lines) {
  if (dos.WriteLines(name, lines) != 0) state.SkipWithError("cannot write the input file");
}

std::vector<uint8_t> ReadFile(const fs::path& p) {
  std::vector<uint8_t> bytes;
  if (FILE* f = std::fopen(p.c_str(), "rb")) {
    bytes.resize(size_t(fs::file_size(p)));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
  }
  return bytes;
}

void WriteFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
  if (FILE* f = std::fopen(p.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

// The floor: read every input file and write each output's bytes again.
struct PlainPass {
  std::vector<std::string> inputs, outputs;
  std::vector<std::vector<uint8_t>> out_bytes;

  PlainPass(std::vector<std::string> in, std::vector<std::string> out)
      : inputs(std::move(in)), outputs(std::move(out)) {
    for (const auto& o : outputs) out_bytes.push_back(ReadFile(Dir().path / o));
  }
  void operator()() const {
    size_t total = 0;
    for (const auto& in : inputs) total += ReadFile(Dir().path / in).size();
    for (size_t k = 0; k < outputs.size(); ++k) WriteFile(Dir().path / ("COPY_" + outputs[k]), out_bytes[k]);
    benchmark::DoNotOptimize(total);
  }
};

void PlainReadWrite(benchmark::State& state, const std::vector<std::string>& inputs,
                    const std::vector<std::string>& outputs) {
  const PlainPass pass(inputs, outputs);
  for (auto _ : state) pass();
}

void BM_CompileMessagesFile(benchmark::State& state) {
  Dos dos(Dir().path);
  const std::string base = "MSG" + std::to_string(state.range(0));
  WriteOrFail(state, dos, base + ".TXT", MessageLines(int(state.range(0))));
  for (auto _ : state) {
    TextFileRun r = CompileMessages(dos, base, {});
    if (r.file_error) state.SkipWithError("message compiler failed");
  }
}
BENCHMARK(BM_CompileMessagesFile)->Arg(15000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_PlainMessagesIo(benchmark::State& state) {
  Dos dos(Dir().path);
  const std::string base = "MSG" + std::to_string(state.range(0));
  WriteOrFail(state, dos, base + ".TXT", MessageLines(int(state.range(0))));
  CompileMessages(dos, base, {});
  PlainReadWrite(state, {base + ".TXT"}, {base + ".MSG"});
}
BENCHMARK(BM_PlainMessagesIo)->Arg(15000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_CompileQuizFile(benchmark::State& state) {
  Dos dos(Dir().path);
  const std::string base = "Q" + std::to_string(state.range(0));
  WriteOrFail(state, dos, base + ".TXT", QuizLines(int(state.range(0))));
  for (auto _ : state) {
    TextFileRun r = CompileQuiz(dos, base, {});
    if (r.file_error) state.SkipWithError("quiz compiler failed");
  }
}
BENCHMARK(BM_CompileQuizFile)->Arg(15000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_PlainQuizIo(benchmark::State& state) {
  Dos dos(Dir().path);
  const std::string base = "Q" + std::to_string(state.range(0));
  WriteOrFail(state, dos, base + ".TXT", QuizLines(int(state.range(0))));
  CompileQuiz(dos, base, {});
  PlainReadWrite(state, {base + ".TXT"}, {base + ".DAT"});
}
BENCHMARK(BM_PlainQuizIo)->Arg(15000)->Arg(30000)->Unit(benchmark::kMillisecond);

// Arg 10: 30,000 script lines, 10,000 labels, 10,000 cell texts; 5: half.
// (The counters stop at 32,767 lines, so the growth is read from half the
// size to the full size.)
void BM_CompileStageFile(benchmark::State& state) {
  Dos dos(Dir().path);
  const std::string base = "STG" + std::to_string(state.range(0));
  std::vector<std::string> pos, txt;
  StageLines(int(state.range(0)), pos, txt);
  WriteOrFail(state, dos, base + ".POS", pos);
  WriteOrFail(state, dos, base + ".TXT", txt);
  for (auto _ : state) {
    StageFileRun r = CompileStage(dos, base, {});
    if (r.file_error) state.SkipWithError("data compiler failed");
  }
}
BENCHMARK(BM_CompileStageFile)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_PlainStageIo(benchmark::State& state) {
  Dos dos(Dir().path);
  const std::string base = "STG" + std::to_string(state.range(0));
  std::vector<std::string> pos, txt;
  StageLines(int(state.range(0)), pos, txt);
  WriteOrFail(state, dos, base + ".POS", pos);
  WriteOrFail(state, dos, base + ".TXT", txt);
  CompileStage(dos, base, {});
  std::vector<std::string> outputs{base + ".INX", base + ".VEX"};
  if (fs::exists(Dir().path / (base + ".ERR"))) outputs.push_back(base + ".ERR");
  PlainReadWrite(state, {base + ".POS", base + ".TXT"}, outputs);
}
BENCHMARK(BM_PlainStageIo)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_CompileMessageLines(benchmark::State& state) {
  const std::vector<std::string> lines = MessageLines(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(CompileMessageLines(lines, {}).bytes.data());
}
BENCHMARK(BM_CompileMessageLines)->Arg(15000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_CompileQuizLines(benchmark::State& state) {
  const std::vector<std::string> lines = QuizLines(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(CompileQuizLines(lines, {}).bytes.data());
}
BENCHMARK(BM_CompileQuizLines)->Arg(15000)->Arg(30000)->Unit(benchmark::kMillisecond);

// Each file compiler beside its stdio pass, timed in turns (see
// paired_ratio.h): the ratios the goals are read from.
void BM_PairedMessages(benchmark::State& state) {
  Dos dos(Dir().path);
  const std::string base = "PMSG";
  WriteOrFail(state, dos, base + ".TXT", MessageLines(30000));
  (void)CompileMessages(dos, base, {});
  const PlainPass plain({base + ".TXT"}, {base + ".MSG"});
  bench::PairedRatio(state, [&] { benchmark::DoNotOptimize(CompileMessages(dos, base, {}).file_error); }, plain);
}
BENCHMARK(BM_PairedMessages)->Unit(benchmark::kMillisecond);

void BM_PairedQuiz(benchmark::State& state) {
  Dos dos(Dir().path);
  const std::string base = "PQUIZ";
  WriteOrFail(state, dos, base + ".TXT", QuizLines(30000));
  (void)CompileQuiz(dos, base, {});
  const PlainPass plain({base + ".TXT"}, {base + ".DAT"});
  bench::PairedRatio(state, [&] { benchmark::DoNotOptimize(CompileQuiz(dos, base, {}).file_error); }, plain);
}
BENCHMARK(BM_PairedQuiz)->Unit(benchmark::kMillisecond);

void BM_PairedStage(benchmark::State& state) {
  Dos dos(Dir().path);
  const std::string base = "PSTG";
  std::vector<std::string> pos, txt;
  StageLines(10, pos, txt);
  WriteOrFail(state, dos, base + ".POS", pos);
  WriteOrFail(state, dos, base + ".TXT", txt);
  (void)CompileStage(dos, base, {});
  std::vector<std::string> outputs{base + ".INX", base + ".VEX"};
  if (fs::exists(Dir().path / (base + ".ERR"))) outputs.push_back(base + ".ERR");
  const PlainPass plain({base + ".POS", base + ".TXT"}, outputs);
  bench::PairedRatio(state, [&] { benchmark::DoNotOptimize(CompileStage(dos, base, {}).file_error); }, plain);
}
BENCHMARK(BM_PairedStage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vex
