#pragma once
// What the line editor does to its text with one result of HanGetKey: the
// text rules of HanInput, apart from the screen.

#include <string>
#include <string_view>

#include "hangul/text/han_input_state.h"

namespace vex {

// The keys that end the line editor, by their key codes.
enum class ExitKey { None = 0, Enter = 13, Esc = 27, Up = 72, Left = 75, Right = 77, Down = 80 };

// What the line editor and AskBox give back for Esc.
inline const std::string kEscText(1, '\x1b');
inline bool IsEsc(std::string_view answer) { return answer == kEscText; }

struct FieldChange {
  enum class Kind {
    None,    // nothing changed (an ignored key, or a result that did not fit)
    Exit,    // the editor ends with exit_key
    Erase,   // bytes were dropped; the cursor moves back by `back` columns
    Append,  // the result was added to the end of the text
  };
  Kind kind = Kind::None;
  ExitKey exit_key = ExitKey::None;
  int back = 0;
};

// Enter, an arrow or Esc end the editor (Esc makes the text kEscText). A result that would make the text
// longer than max_length is dropped, and its entry in the width list with it.
FieldChange ApplyResult(HanInputState& st, std::string& text, const std::string& result,
                        int max_length);

}  // namespace vex
