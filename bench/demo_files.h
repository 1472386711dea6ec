#pragma once
// A game folder of the host read whole into the player's in-memory files:
// the benchmarks' (and the web build's) way to play the demo without the
// file layer's folder in between.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "player/core/game_files.h"

namespace vex::bench {

inline player::MemoryFiles MemoryFilesOf(const std::string& folder) {
  player::MemoryFiles files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files.Put(entry.path().filename().string(),
              std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  return files;
}

}  // namespace vex::bench
