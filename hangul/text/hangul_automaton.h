#pragma once
// The Korean composition automaton behind HanGetKey, kept apart from the
// screen: it works on the library's input state only and tells its caller
// what to draw. One poll is TakePending() when HasPending(), else PressKey()
// with the key just read (and, when it asks, FinishSymbol() with the key
// after a D4 prefix byte).

#include <algorithm>
#include <array>
#include <cassert>
#include <string>
#include <string_view>

#include "hangul/text/han_input_state.h"

namespace vex {

// The undo stack's empty entry; drawn, it wipes the syllable on screen.
inline constexpr std::string_view kUndoMarker = "  ";
inline constexpr char kSymbolPrefix = char(0xD4);

struct KeyEvent {
  std::string key;     // one byte or "\0" + scan code
  bool shift = false;  // either Shift key held
};

// Something the screen side does, in the order given.
struct InputAction {
  enum class Kind {
    Show,          // draw `text` (two bytes) at the cursor with the cursor box
    ModeSwitched,  // KoreanMode flipped: indicator, wipe both boxes, tone
  };
  Kind kind;
  std::string text;
  friend bool operator==(const InputAction&, const InputAction&) = default;
};

// The actions of one poll, kept in place: a poll has at most two (a mode
// switch, a syllable to show), and a key press must not cost an allocation.
class ActionList {
 public:
  static constexpr size_t kCapacity = 2;
  void push_back(InputAction action) {
    assert(size_ < kCapacity);
    if (size_ < kCapacity) items_[size_++] = std::move(action);
  }
  const InputAction* begin() const { return items_.data(); }
  const InputAction* end() const { return items_.data() + size_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  friend bool operator==(const ActionList& a, const ActionList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::array<InputAction, kCapacity> items_{};
  size_t size_ = 0;
};

struct PollOutcome {
  // "", a committed syllable, one typed character, one or two Backspace
  // bytes, an extended key, or D4 and the key after it.
  std::string result;
  ActionList actions;
  // D4 arrived with nothing composing: wait for the next key and hand it
  // to FinishSymbol().
  bool wants_symbol_key = false;
};

bool HasPending(const HanInputState& st);
PollOutcome TakePending(HanInputState& st);
PollOutcome PressKey(HanInputState& st, const KeyEvent& event);
PollOutcome FinishSymbol(HanInputState& st, const std::string& next_key);

// The width list: byte widths of the characters in the field.
void FillWidths(HanInputState& st, std::string_view text);
void AddWidth(HanInputState& st, int width);
// Takes back the last entry (a result the editor did not keep).
void ForgetLastWidth(HanInputState& st);

}  // namespace vex
