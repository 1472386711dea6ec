#pragma once
// What the line editor does to its text with one result of HanGetKey: the
// text rules of HanInput, apart from the screen.

#include <string>

#include "hangul/text/han_input_state.h"

namespace vex {

struct FieldChange {
  enum class Kind {
    None,    // nothing changed (an ignored key, or a result that did not fit)
    Exit,    // the editor ends with exit_key
    Erase,   // bytes were dropped; the cursor moves back by `back` columns
    Append,  // the result was added to the end of the text
  };
  Kind kind = Kind::None;
  int exit_key = 0;
  int back = 0;
};

// Exit keys: Enter 13, Left 75, Right 77, Up 72, Down 80, Esc 27 (the text
// then becomes the single byte 27). A result that would make the text longer
// than max_length is dropped, and its entry in the width list with it.
FieldChange ApplyResult(HanInputState& st, std::string& text, const std::string& result,
                        int max_length);

}  // namespace vex
