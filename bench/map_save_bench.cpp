// A map save as vex-map makes it: NAME.POS and NAME.MAP as one flushed set
// (each file synced, the journal and the folder synced before the first
// move and the folder after the last), beside the plain careful save it
// promises as much as: the same two files written with stdio, each synced,
// renamed into place, and the folder synced once. And the stage outputs'
// set (remakeable, nothing synced) beside two plain atomic writes.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/paired_ratio.h"
#include "platform/base/files.h"

namespace vex {
namespace {
namespace fs = std::filesystem;

struct BenchDir {
  fs::path path = fs::temp_directory_path() / ("vex_map_save_bench_" + std::to_string(::getpid()));
  BenchDir() { fs::create_directories(path); }
  ~BenchDir() { fs::remove_all(path); }
};
BenchDir& Dir() {
  static BenchDir dir;
  return dir;
}

std::vector<uint8_t> Filled(size_t n, uint8_t b) { return std::vector<uint8_t>(n, b); }

void PlainWrite(const fs::path& target, const std::vector<uint8_t>& bytes, bool sync) {
  const fs::path temp = target.string() + ".plain";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fflush(f);
  if (sync) ::fsync(::fileno(f));
  std::fclose(f);
  std::rename(temp.c_str(), target.c_str());
}

void SyncDir(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  ::fsync(fd);
  ::close(fd);
}

const std::vector<uint8_t> kPos = Filled(6000, 'p'), kMap = Filled(3800, 'm');

void BM_PairedMapSave(benchmark::State& state) {
  Dos dos(Dir().path);
  const fs::path plain_pos = Dir().path / "PLAIN.POS", plain_map = Dir().path / "PLAIN.MAP";
  bench::PairedRatio(
      state,
      [&] { benchmark::DoNotOptimize(dos.WriteSet({{"SAVE.POS", kPos}, {"SAVE.MAP", kMap}}, Durability::Flushed)); },
      [&] {
        PlainWrite(plain_pos, kPos, true);
        PlainWrite(plain_map, kMap, true);
        SyncDir(Dir().path);
      });
}
BENCHMARK(BM_PairedMapSave)->Unit(benchmark::kMillisecond);

void BM_PairedRemakeableSet(benchmark::State& state) {
  Dos dos(Dir().path);
  const fs::path plain_inx = Dir().path / "PLAIN.INX", plain_vex = Dir().path / "PLAIN.VEX";
  bench::PairedRatio(
      state,
      [&] {
        benchmark::DoNotOptimize(dos.WriteSet({{"SET.INX", kPos}, {"SET.VEX", kMap}}, Durability::Remakeable));
      },
      [&] {
        PlainWrite(plain_inx, kPos, false);
        PlainWrite(plain_vex, kMap, false);
      });
}
BENCHMARK(BM_PairedRemakeableSet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vex
