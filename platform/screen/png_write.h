#pragma once
// Screenshots: the screen as a 640 x 480 palette PNG whose pixel values are
// the colour indexes and whose palette is the current one.

#include <string>

#include "platform/screen/console.h"
#include "platform/screen/screen.h"

namespace vex {

// Returns an empty string or the reason it failed.
std::string WriteScreenPng(const std::string& path, const Screen& screen);
// The text screen rendered with an 8 x 16 font (2048 bytes; null for the
// built-in character set) in the standard palette.
std::string WriteConsolePng(const std::string& path, const TextConsole& console, const uint8_t* font8x16);

// The text screen as colour indexes (640 x 480), shared with the window host.
void RenderConsole(const TextConsole& console, const uint8_t* font8x16, uint8_t* indexes);
// The text cursor, an underline in the cursor's cell, for the window only.
void DrawConsoleCursor(const TextConsole& console, uint8_t* indexes);

}  // namespace vex
