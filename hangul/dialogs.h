#pragma once
// Boxes, dialogs and key bars. One kit for the three programs; where their
// copies differ, the program's kit settings (han.kit) decide.

#include <string>
#include <string_view>

#include "hangul/han_lib.h"
#include "hangul/kit_types.h"
#include "hangul/text/han_field.h"

namespace vex {

// A title bar: raised (light edge top-left) or sunken.
enum class TitleStyle { Raised = 1, Sunken = 2 };
void TitleBox(HanLib& han, CellBox box, Ink ink, TitleStyle style, std::string_view title);

// Frames of a box filled with `colour`: a thin outline, the 6-pixel frame,
// the thick 8-pixel frame; and, where the kit settings draw blue frames, the
// 6-pixel frame in blues, a panel (a blue band, a light line, the fill) and
// the fill alone over the box's whole cells.
enum class FrameStyle { Fill = 0, BluePanel = -1, BlueFrame = -2, Thin = 1, Frame = 2, Thick = 3 };
void FrameBox(HanLib& han, CellBox box, int colour, FrameStyle style);

enum class AskKind {
  Input = 1,      // a line of text
  YesNo = 2,      // "y" or "n"
  Notice = 3,     // a message for a second (a key ends it early)
  Message = 4,    // a message until a key
  WideInput = 5,  // a line of text in a wide box (where the kit settings offer it)
};
// Returns the text, "y"/"n", or kEscText when the user pressed Esc.
std::string AskBox(HanLib& han, Ink ink, AskKind kind, std::string_view prompt);

void KeyBar(HanLib& han, int kind);
enum class ScrollDirection { Up = 1, Down = 2 };
void ScrollText(HanLib& han, CellBox box, int colour, int lines, ScrollDirection direction);

}  // namespace vex
