#pragma once
// Boxes, dialogs and key bars. One kit for the three programs; where their
// copies differ, han.program decides.

#include <string>
#include <string_view>

#include "hangul/han_lib.h"

namespace vex {

void TitleBox(HanLib& han, int column, int row, int width, int height, int foreground,
              int background, int style, std::string_view title);
void FrameBox(HanLib& han, int column, int row, int width, int height, int colour, int style);
// Kinds 1 input, 2 yes/no, 3 message for a second, 4 message until a key,
// 5 wide input (converter). Returns the text, "y"/"n", or "\x1b" for Esc.
std::string AskBox(HanLib& han, int foreground, int background, int kind, std::string_view prompt);
void KeyBar(HanLib& han, int kind);
// direction 1 up, 2 down.
void ScrollText(HanLib& han, int column, int row, int width, int height, int colour, int lines,
                int direction);

}  // namespace vex
