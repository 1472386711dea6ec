#pragma once
// A measured step and its reference timed in turns within one loop, so that
// both meet the same load: on a shared machine the load moves from minute to
// minute, and two benchmarks run minutes apart gave ratios that moved by half
// from run to run. The figure is the median of the step over the median of
// the reference, reported as counters beside the pair's total time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace vex::bench {

inline double MedianOf(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
  return v[v.size() / 2];
}

template <class Measured, class Reference>
void PairedRatio(benchmark::State& state, Measured measured, Reference reference) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> m, r;
  bool measured_first = true;
  for (auto _ : state) {
    // Each goes first every other time, so neither always meets the other's
    // leftovers in the caches or the disk's queue.
    const auto t0 = Clock::now();
    if (measured_first) measured();
    else reference();
    const auto t1 = Clock::now();
    if (measured_first) reference();
    else measured();
    const auto t2 = Clock::now();
    const double first = std::chrono::duration<double, std::milli>(t1 - t0).count();
    const double second = std::chrono::duration<double, std::milli>(t2 - t1).count();
    m.push_back(measured_first ? first : second);
    r.push_back(measured_first ? second : first);
    measured_first = !measured_first;
  }
  const double mm = MedianOf(m), rm = MedianOf(r);
  state.counters["measured_ms"] = mm;
  state.counters["reference_ms"] = rm;
  state.counters["ratio"] = rm > 0 ? mm / rm : 0;
}

}  // namespace vex::bench
