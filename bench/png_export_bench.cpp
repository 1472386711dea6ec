// A screenshot written as PNG (the headless `shot` and the editors' PNG
// export go through it) beside stdio writing the file's bytes as they came.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/screen/png_write.h"

namespace vex {
namespace {
namespace fs = std::filesystem;

// Boxes of colour over the whole screen, as an editor's screen looks.
Screen BusyScreen() {
  Screen s;
  std::mt19937 random(5);
  for (int k = 0; k < 400; ++k) {
    const int x = int(random() % 600), y = int(random() % 440);
    s.FillBox(x, y, x + int(random() % 40), y + int(random() % 40), int(random() % 16));
  }
  return s;
}

fs::path OutFile(const char* name) {
  return fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()) + ".png");
}

void BM_ScreenToPng(benchmark::State& state) {
  const Screen s = BusyScreen();
  const fs::path out = OutFile("vex_png_bench_");
  for (auto _ : state)
    if (!WriteScreenPng(out.string(), s).empty()) state.SkipWithError("cannot write the PNG");
  state.counters["png_bytes"] = double(fs::file_size(out));
  fs::remove(out);
}
BENCHMARK(BM_ScreenToPng)->Unit(benchmark::kMillisecond);

void BM_StdioWriteOfThePngBytes(benchmark::State& state) {
  const fs::path out = OutFile("vex_png_copy_");
  WriteScreenPng(out.string(), BusyScreen());
  std::vector<char> bytes(size_t(fs::file_size(out)));
  if (std::FILE* f = std::fopen(out.c_str(), "rb")) {
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
  }
  for (auto _ : state)
    if (std::FILE* f = std::fopen(out.c_str(), "wb")) {
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
  fs::remove(out);
}
BENCHMARK(BM_StdioWriteOfThePngBytes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vex
