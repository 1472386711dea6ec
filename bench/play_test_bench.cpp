// The play-test's two waits: F10 to the first frame of play (the script
// read and compiled in memory, the game loaded from the folder over the
// compiled stage, the first frame drawn), and a reload while playing (a
// map saved on disk found and read again at the next step).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "map_editor/core/map_file.h"
#include "map_editor/core/map_storage.h"
#include "platform/base/data_dirs.h"
#include "platform/base/files.h"
#include "platform/screen/music.h"
#include "platform/screen/screen.h"
#include "player/session/play_session.h"
#include "player/session/play_test.h"

namespace {

using namespace vex;
using namespace vex::player;
namespace fs = std::filesystem;

// A copy of the demo in a folder of its own.
fs::path DemoCopy(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& e : fs::directory_iterator(VEX_BENCH_DEMO_DIR))
    if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());
  return dir;
}

void BM_PlayTestToFirstFrame(benchmark::State& state) {
  const fs::path dir = DemoCopy("vex_bench_play_test");
  Dos dos(dir);
  AddToolsetDataDirs(dos);
  auto loaded = LoadMap(dos, "STAGE1", 9, 9);
  const MapDocument doc = loaded.value.doc;
  SilentMusicKit sound;
  Screen screen;
  for (auto _ : state) {
    FolderFiles folder(dos);
    const int stage = StageNumberOf(folder, "DEMO.CFG", doc.file_name);
    auto script = ReadMapTextFile(dos, doc.file_name);
    MemoryFiles files;
    std::vector<ScriptError> errors;
    CompileEditedStage(doc, script.value, [&dos](std::string_view n) { return dos.Exists(n); }, files, errors);
    SessionOptions options;
    options.config = "DEMO.CFG";
    options.stage = stage;
    options.watch = options.play_test = true;
    PlaySession session(dos, sound, options, std::move(files));
    session.Draw(screen);
    benchmark::DoNotOptimize(screen);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PlayTestToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_PlayTestReloadsASavedMap(benchmark::State& state) {
  const fs::path dir = DemoCopy("vex_bench_play_reload");
  Dos dos(dir);
  AddToolsetDataDirs(dos);
  auto loaded = LoadMap(dos, "STAGE1", 9, 9);
  MapDocument doc = loaded.value.doc;
  SilentMusicKit sound;
  Screen screen;
  SessionOptions options;
  options.config = "DEMO.CFG";
  options.stage = 1;
  options.watch = true;
  PlaySession session(dos, sound, options);
  int tile = 1;
  for (auto _ : state) {
    state.PauseTiming();
    tile = tile == 1 ? 2 : 1;
    doc.SetTile(1, 1, tile);
    (void)SaveMap(dos, doc, "STAGE1");
    state.ResumeTiming();
    benchmark::DoNotOptimize(session.Reload());
    session.Draw(screen);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PlayTestReloadsASavedMap)->Unit(benchmark::kMillisecond);

}  // namespace
