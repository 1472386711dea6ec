// A long random editing session on a map-sized document: the history's
// bytes stay under the bound however long the session runs, while the last
// thousand steps stay undoable.

#include <benchmark/benchmark.h>

#include <random>

#include "map_editor/core/map_document.h"
#include "map_editor/core/map_snapshot.h"
#include "platform/edit_history.h"

namespace vex {
namespace {

void BM_LongRandomMapSession(benchmark::State& state) {
  const int steps = int(state.range(0));
  size_t peak = 0, kept = 0;
  for (auto _ : state) {
    MapDocument doc;
    doc.Reset();
    TileCounts counts{};
    EditHistory history;
    history.Start(EncodeMapSnapshot(doc, counts));
    std::mt19937 random(11);
    for (int i = 0; i < steps; ++i) {
      const int row = 1 + int(random() % kMapRows), column = 1 + int(random() % kMapColumns);
      if (random() % 4 == 0) doc.SetText(row, column, std::string(1 + random() % 20, char('A' + random() % 26)));
      else if (random() % 50 == 0) doc.ClearCells();  // a whole-map change now and then
      else doc.SetTile(row, column, int(random() % 22));
      history.Record(EncodeMapSnapshot(doc, counts), "step");
      peak = std::max(peak, history.Bytes());
    }
    kept = history.Steps();
  }
  state.counters["peak_history_MB"] = double(peak) / (1 << 20);
  state.counters["bound_MB"] = double(kHistoryByteLimit) / (1 << 20);
  state.counters["steps_kept"] = double(kept);
}
BENCHMARK(BM_LongRandomMapSession)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace vex
