#pragma once
// The library state of the Korean keyboard input (one per program).

#include <array>
#include <string>

namespace vex {

// The fill codes of Johab: the code each part of a syllable has while that
// part is empty (no initial, no vowel, no final).
inline constexpr int kNoInitial = 1;
inline constexpr int kNoMedial = 2;
inline constexpr int kNoFinal = 1;

struct Syllable {
  int initial = kNoInitial, medial = kNoMedial, final = kNoFinal;
  bool Empty() const { return initial == kNoInitial && medial == kNoMedial && final == kNoFinal; }
  friend bool operator==(const Syllable&, const Syllable&) = default;
};

struct HanInputState {
  bool korean_mode = false;      // KoreanMode
  int blink_period = 100;        // BlinkPeriod, in keyboard polls
  int cursor_colour = 15;        // CursorColour
  int mode_indicator_column = 3; // ModeIndicatorColumn
  int mode_indicator_y = 647;    // ModeIndicatorY (below the visible screen)
  int cursor_column = 0;
  int cursor_row = 0;
  Syllable composing;
  std::string pending;
  std::array<std::string, 5> undo{"  ", "  ", "  ", "  ", "  "};  // [0] is the top
  std::array<int, 256> widths{};
  int width_count = 0;
  // Where the window shows the input mode beside the field being typed in
  // (screen pixels of its left edge and top); mark_x < 0 while no field is.
  int mark_x = -1, mark_y = 0;
};

}  // namespace vex
