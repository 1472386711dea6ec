// A built game with one of its files replaced by any bytes, loaded by the
// player and played with keys taken from the input: it starts or says why
// it cannot, never crashes, and its state stays inside its ranges. A game
// saved on the way loads back the same.
//
// Input: byte 0 picks the file, byte 1 the number of keys k, then k key
// bytes, then the file's bytes.
#include <cstdint>
#include <fstream>
#include <iterator>

#include "fuzz/fuzz_support.h"
#include "player/core/player.h"

using namespace vex;
using namespace vex::player;

namespace {

const char* const kFiles[] = {"DEMO.CFG", "STAGE1.MAP", "STAGE1.INX", "STAGE1.VEX", "STAGE2.INX",
                              "STAGE2.VEX", "START.MSG",  "QUIZ.DAT",   "FIELD.ICN",  "HERO.ICN",
                              "FIELD.WLK",  "ENDING.MSG", "STAGE2.MAP"};

std::vector<uint8_t> ReadDemo(const char* name) {
  std::ifstream in(std::string(VEX_SOURCE_DIR "/data/demo/") + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

KeyEvent KeyOf(uint8_t b) {
  switch (b % 10) {
    case 0: return {key::Ext(key::kUp)};
    case 1: return {key::Ext(key::kDown)};
    case 2: return {key::Ext(key::kLeft)};
    case 3: return {key::Ext(key::kRight)};
    case 4: return {key::Byte(key::kEnter)};
    case 5: return {key::Byte(key::kSpace)};
    case 6: return {std::string(1, char('1' + b % 3))};
    case 7: return {std::string(1, char('a' + b % 26))};
    case 8: return {key::Byte(key::kBackspace)};
    default: return {" ", true};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  MemoryFiles files;
  for (const char* name : kFiles) files.Put(name, ReadDemo(name));
  for (const char* name : {"CASTLE.ICN", "BOARD.ICN", "CASTLE.WLK", "WELL.VOC"}) files.Put(name, ReadDemo(name));
  const size_t keys = std::min<size_t>(data[1], size - 2);
  files.Put(kFiles[data[0] % std::size(kFiles)],
            std::vector<uint8_t>(data + 2 + keys, data + size));
  Player p(files, "DEMO.CFG", {.seed = data[0]});
  for (size_t k = 0; k < keys; ++k) {
    p.Key(KeyOf(data[2 + k]));
    p.Tick(20);
    const PlayState& st = p.State();
    FUZZ_CHECK(st.column >= 1 && st.column <= 36 && st.row >= 1 && st.row <= 50);
    FUZZ_CHECK(st.vars.coins >= 0 && st.vars.strength >= 0 && st.vars.strength <= st.vars.maximum);
    FUZZ_CHECK(st.items.size() <= size_t(kMaxItems));
    FUZZ_CHECK(p.View().page.size() <= size_t(kPageLines) || p.View().screen == PlayScreen::kQuiz);
    if (p.CanSave()) {
      const std::vector<uint8_t> saved = p.Save();
      const PlayState before = st;
      FUZZ_CHECK(p.Restore(saved));
      FUZZ_CHECK(p.State() == before);
    }
  }
  FUZZ_CHECK(!p.SummaryJson().empty());
  return 0;
}
