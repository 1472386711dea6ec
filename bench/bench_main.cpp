// The benchmarks' main: the memory policy of the programs first, so that the
// library runs here as it runs in them.

#include <benchmark/benchmark.h>

#include "platform/base/memory_reuse.h"

int main(int argc, char** argv) {
  vex::KeepFreedMemoryForReuse();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
