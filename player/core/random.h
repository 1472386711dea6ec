#pragma once
// The game's generator: splitmix64, one 64-bit state that a saved game
// keeps, so the same seed and keys draw the same numbers everywhere.

#include <cstdint>

namespace vex::player {

inline uint64_t NextRandom(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace vex::player
