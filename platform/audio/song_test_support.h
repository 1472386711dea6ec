#pragma once
// Songs of our own for the tests of everything that plays music.

#include <cstdint>
#include <utility>
#include <vector>

namespace vex::test {

// A tiny AdLib song in the raw OPL register format (DOSBox's second raw
// format): one sustained note on channel 0, then a long pause.
inline std::vector<uint8_t> OneNoteSong() {
  const std::vector<std::pair<uint8_t, uint8_t>> writes = {
      {0x01, 0x20}, {0x20, 0x01}, {0x40, 0x10}, {0x60, 0xF0}, {0x80, 0x77}, {0x23, 0x01},
      {0x43, 0x00}, {0x63, 0xF0}, {0x83, 0x77}, {0xA0, 0x98}, {0xB0, 0x31}};
  std::vector<uint8_t> codemap, pairs;
  for (auto [reg, value] : writes) {
    pairs.push_back(uint8_t(codemap.size()));
    codemap.push_back(reg);
    pairs.push_back(value);
  }
  const uint8_t short_delay = uint8_t(codemap.size()), long_delay = uint8_t(codemap.size() + 1);
  pairs.push_back(long_delay);
  pairs.push_back(15);  // 16 x 256 ms
  std::vector<uint8_t> f = {'D', 'B', 'R', 'A', 'W', 'O', 'P', 'L', 2, 0, 0, 0};
  auto u32 = [&f](uint32_t v) {
    for (int k = 0; k < 4; ++k) f.push_back(uint8_t(v >> (8 * k)));
  };
  u32(uint32_t(pairs.size() / 2));
  u32(4096);
  f.insert(f.end(), {0, 0, 0, short_delay, long_delay, uint8_t(codemap.size())});
  f.insert(f.end(), codemap.begin(), codemap.end());
  f.insert(f.end(), pairs.begin(), pairs.end());
  return f;
}

}  // namespace vex::test
