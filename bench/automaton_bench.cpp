// Keys per second through the composition automaton alone: a long Korean
// text typed on the two-set layout, each key pressed and its pending
// syllable taken as the editor does between two key presses. No screen and
// no field editing, so the figure is the automaton's own cost. Goal: at
// least ten million keys per second.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "hangul/text/hangul_automaton.h"
#include "platform/screen/keyboard.h"

namespace {

// Everyday sentences as typed on the two-set layout (upper case = with
// Shift), with blanks, doubled consonants, compound vowels and finals, a
// Backspace now and then as a typist would, and Enter at each line's end.
std::vector<vex::KeyEvent> TypedText() {
  const char* sentences[] = {
      "dkssudgktpdy wjsms rlaclfhf ajrrhdlTdjdy |",  // greetings, doubled final
      "gksrmf dlqfurrlsmdmf ghkrdlsgkqslek |",
      "rhoscksgdk djqtdjdy dkswdkTdj dlTek |",
      "Enldj rkTek Qkfmrp gnjfTls Tmfprl |",
      "dhlrnrdj rhdqnfmf gkrhTdjdy< dy |",
      "rkqtdl dlfrek ekfrrhrl qkfqek gkfxdk dmfvek |",
  };
  std::vector<vex::KeyEvent> keys;
  for (int round = 0; round < 40; ++round)
    for (const char* s : sentences)
      for (const char* c = s; *c; ++c) {
        if (*c == '<') keys.push_back({vex::key::Byte(vex::key::kBackspace), false});
        else if (*c == '|') keys.push_back({vex::key::Byte(vex::key::kEnter), false});
        else keys.push_back({std::string(1, *c), *c >= 'A' && *c <= 'Z'});
      }
  return keys;
}

void BM_AutomatonKeys(benchmark::State& state) {
  const std::vector<vex::KeyEvent> keys = TypedText();
  size_t committed = 0;
  for (auto _ : state) {
    vex::HanInputState st;
    st.korean_mode = true;
    for (const vex::KeyEvent& k : keys) {
      vex::PollOutcome out = vex::PressKey(st, k);
      committed += out.result.size();
      while (vex::HasPending(st)) committed += vex::TakePending(st).result.size();
    }
    benchmark::DoNotOptimize(committed);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(keys.size()));
  state.counters["keys_per_s"] =
      benchmark::Counter(double(state.iterations()) * double(keys.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutomatonKeys);

}  // namespace
