#pragma once
// Mouse wrappers and the start-up pause.

#include "hangul/han_lib.h"

namespace vex {

int MouseButtons(HanLib& han);  // bit 0 left, bit 1 right, bit 2 middle
int MouseX(HanLib& han);        // 0-639
int MouseY(HanLib& han);        // 0-479
void MouseShow(HanLib& han, int flag);  // 1 show, 0 hide, other: nothing
void StartupPause(HanLib& han);

}  // namespace vex
