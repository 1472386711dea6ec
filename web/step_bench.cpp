// The player core's figures of bench/player_step_bench measured in
// WebAssembly under node (the same loops, timed by hand: Google Benchmark is
// not built for the web): loading the demo, one step on the map, a section
// run to its end, and bench/song_render_bench's second of the demo's tune.
// docs/performance.md sets them beside the native ones.
//   node build-web/vex-web-step-bench.js DEMO_DIR

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <algorithm>

#include "platform/base/key_codes.h"
#include "bench/demo_files.h"
#include "platform/audio/song_render.h"
#include "player/core/player.h"

namespace {

using namespace vex;
using namespace vex::player;

MemoryFiles DemoFiles(const std::string& dir) { return bench::MemoryFilesOf(dir); }

const KeyEvent kRight{key::Ext(key::kRight)}, kLeft{key::Ext(key::kLeft)}, kUp{key::Ext(key::kUp)};
const KeyEvent kEnter{key::Byte(key::kEnter)};
volatile int sink;

// The median of five runs of `rounds` calls, in microseconds a call.
template <typename F>
double Median(int rounds, F&& call) {
  std::vector<double> runs;
  for (int r = 0; r < 5; ++r) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) call();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    runs.push_back(took.count() / rounds);
  }
  std::sort(runs.begin(), runs.end());
  return runs[2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vex-web-step-bench DEMO_DIR\n");
    return 2;
  }
  MemoryFiles files = DemoFiles(argv[1]);
  const double load = Median(200, [&] {
    Player p(files, "DEMO.CFG");
    sink = int(p.View().screen);
  });
  Player walker(files, "DEMO.CFG", {.stage = 1});
  bool right = true;
  const double step = Median(200000, [&] {
    walker.Key(right ? kRight : kLeft);
    right = !right;
    sink = walker.View().hero_column;
  });
  Player reader(files, "DEMO.CFG", {.stage = 1, .column = 20, .row = 15});
  const double section = Median(50000, [&] {
    reader.Key(kUp);
    while (reader.View().screen == PlayScreen::kPages) reader.Key(kEnter);
    sink = int(reader.View().screen);
  });
  std::printf("load %.2f us\nstep %.3f us\nsection %.3f us\n", load, step, section);
  if (auto song = LoadSong(std::string(argv[1]) + "/TUNE.AMF", 44100)) {
    std::vector<int16_t> second(44100);
    const double music = Median(20, [&] {
      song->Render(second.data(), second.size());
      sink = second[100];
    });
    std::printf("music %.2f ms a second of the tune\n", music / 1000);
  } else {
    std::printf("music: not built (no AdPlug) or no TUNE.AMF\n");
  }
  return 0;
}
