#pragma once
// Korean keyboard input: the composition automaton and the line editor.

#include <string>
#include <string_view>

#include "hangul/han_lib.h"

namespace vex {

// Edits `text` in place. exit_key: 13, 75, 77, 72, 80 or 27 (then text is "\x1b").
void HanInput(HanLib& han, int column, int row, int max_length, int mode, int foreground,
              int background, int& exit_key, std::string& text);

// One poll of the keyboard through the automaton.
std::string HanGetKey(HanLib& han, int mode, int foreground, int background);

// The window title names the program and the input mode (UTF-8): the
// indicator on the screen is drawn out of sight.
void ShowInputModeInTitle(HanLib& han);

// Prints committed text at the library cursor and advances it.
void HanPutText(HanLib& han, std::string_view text, int mode, int foreground, int background);

}  // namespace vex
