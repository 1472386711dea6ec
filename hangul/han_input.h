#pragma once
// Korean keyboard input: the composition automaton and the line editor.

#include <string>
#include <string_view>

#include "hangul/han_lib.h"
#include "hangul/kit_types.h"
#include "hangul/text/han_field.h"
#include "hangul/text_draw.h"

namespace vex {

// Edits `text` in place until Enter, an arrow or Esc (then text is
// kEscText) ends it; exit_key says which.
void HanInput(HanLib& han, TextPos at, int max_length, PrintMode mode, Ink ink, ExitKey& exit_key,
              std::string& text);

// One poll of the keyboard through the automaton.
std::string HanGetKey(HanLib& han, PrintMode mode, Ink ink);

// The window title names the program and the input mode (UTF-8): the
// indicator on the screen is drawn out of sight.
void ShowInputModeInTitle(HanLib& han);
// The window's mark beside the field being typed in (host.h's InputMark).
void ShowInputModeMark(HanLib& han);

// Prints committed text at the library cursor and advances it.
void HanPutText(HanLib& han, std::string_view text, PrintMode mode, Ink ink);

}  // namespace vex
