#pragma once
// How a stage script's command line is cut into operands and how a numeric
// operand reads: one definition for the script checker, the game disk
// builder and the player, so that what the checker passed is what runs.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/files.h"

namespace vex {

inline constexpr size_t kScriptLineBytes = 54;

// Codes that abandon a whole conversion (shown as "Error Code: n").
inline constexpr int kAbandonSplit = 5;     // an operand ends before it starts
inline constexpr int kAbandonOverflow = 6;  // a number outside 16 bits

// Operand k (0-5) of a command line, trimmed; error kAbandonSplit when the
// line's commas and parentheses cannot be split. Operand 0 is the text in
// the first parentheses; operands 1-5 run from byte 7 between commas, the
// last to the first "(" or the line's end.
Result<std::string> ScriptArgument(int k, std::string_view line);
// The same as a view into the line.
Result<std::string_view> ScriptArgumentView(int k, std::string_view line);

// The number an operand begins with (blanks skipped anywhere; sign, digits,
// point, exponent E or D; &H hex, &O octal), rounded half to even. An
// operand without a number is 0; a value outside -32768..32767 is error
// kAbandonOverflow.
Result<int> ReadScriptNumber(std::string_view text);

}  // namespace vex
