// Saved games from any bytes: refused, or read into a state that writes
// back as the same bytes.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "player/core/play_state.h"

using namespace vex;
using namespace vex::player;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  for (size_t stages : {size_t(1), size_t(2), size_t(5)}) {
    std::optional<PlayState> st = DecodeSave(bytes, stages);
    if (!st) continue;
    FUZZ_CHECK(st->stage >= 1 && st->stage <= int(stages));
    FUZZ_CHECK(EncodeSave(*st) == bytes);
  }
  return 0;
}
