// vex build of the demo game when nothing is stale (goal: under 50 ms), and
// vex compile --all, build and lint on games of 1 to 100 stages (goal:
// linear in the stages). All run the whole program's body in process,
// findings printed to a discarded stdout.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/run_cli.h"
#include "converter/core/config_file.h"
#include "platform/base/files.h"

namespace {

namespace fs = std::filesystem;

fs::path Scratch(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("vex_cli_bench_" + std::to_string(::getpid()) + "_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void CopyDemo(const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(fs::path(VEX_SOURCE_DIR) / "data" / "demo"))
    if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());
  auto now = fs::file_time_type::clock::now();
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string ext = e.path().extension().string();
    bool output = ext == ".INX" || ext == ".VEX" || ext == ".MSG" || ext == ".DAT";
    fs::last_write_time(e.path(), now - std::chrono::minutes(output ? 1 : 2));
  }
}

// Findings go to stdout; the measurement keeps them out of the figures.
int RunQuietly(const std::vector<std::string>& args) {
  std::fflush(stdout);
  int saved = ::dup(1);
  std::FILE* null = std::freopen("/dev/null", "w", stdout);
  int code = vex::cli::RunCli(args);
  std::fflush(stdout);
  ::dup2(saved, 1);
  ::close(saved);
  (void)null;
  return code;
}

void BM_BuildDemoNothingStale(benchmark::State& state) {
  fs::path dir = Scratch("build");
  CopyDemo(dir);
  RunQuietly({"-C", dir.string(), "build"});  // the game directory exists from here on
  for (auto _ : state)
    if (RunQuietly({"-C", dir.string(), "build"}) != 0) state.SkipWithError("build failed");
  fs::remove_all(dir);
}
BENCHMARK(BM_BuildDemoNothingStale)->Unit(benchmark::kMillisecond);

// A game of N stages, each a copy of the demo's first stage.
void MakeGame(const fs::path& dir, int stages) {
  CopyDemo(dir);
  vex::Dos dos(dir);
  auto bytes = dos.ReadAll("DEMO.CFG").value;
  vex::GameConfig config = vex::ReadConfigFields(bytes);
  config.lists[vex::kStageMapList].clear();
  for (int k = 1; k <= stages; ++k) {
    std::string name = "S" + std::to_string(k);
    for (const char* ext : {".MAP", ".POS", ".TXT", ".INX", ".VEX"})
      fs::copy_file(dir / (std::string("STAGE1") + ext), dir / (name + ext));
    config.lists[vex::kStageMapList].push_back(name);
  }
  vex::WriteConfigFields(bytes, config);
  if (dos.WriteAll("DEMO.CFG", bytes) != 0) std::abort();
}

// Each command on a game of N stages; the folder holds five files a stage
// besides the demo's own. compile --all converts every stage each time;
// build finds nothing stale after its first run.
void GrowingGame(benchmark::State& state, const std::vector<std::string>& command) {
  fs::path dir = Scratch(command[0] + std::to_string(state.range(0)));
  MakeGame(dir, int(state.range(0)));
  std::vector<std::string> args = {"-C", dir.string(), "--quiet"};
  args.insert(args.end(), command.begin(), command.end());
  RunQuietly(args);
  for (auto _ : state) RunQuietly(args);
  state.SetComplexityN(state.range(0));
  fs::remove_all(dir);
}

void BM_LintGrowingGame(benchmark::State& state) { GrowingGame(state, {"lint"}); }
void BM_CompileAllGrowingGame(benchmark::State& state) { GrowingGame(state, {"compile", "--all"}); }
void BM_BuildGrowingGame(benchmark::State& state) { GrowingGame(state, {"build"}); }
BENCHMARK(BM_LintGrowingGame)->Arg(1)->Arg(10)->Arg(100)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileAllGrowingGame)->Arg(1)->Arg(10)->Arg(100)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildGrowingGame)->Arg(1)->Arg(10)->Arg(100)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
