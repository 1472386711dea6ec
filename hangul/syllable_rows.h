#pragma once
// Composed syllables laid straight into the glyph rows of a text line, eight
// at a time, for the run of plain syllables that makes up most Korean text.

#include <cstdint>

#include "hangul/glyphs.h"
#include "platform/screen/screen.h"

namespace vex {

inline constexpr int kSyllableBlock = 8;  // syllables composed together: 16 screen bytes

// Composes one syllable into its 16 rows of two bytes at screen byte c.
void PutSyllableRows(uint8_t (*rows)[kBytesPerRow], int c, const uint8_t* han_font, uint16_t code);

// Reads the codes of kSyllableBlock characters from 2 x kSyllableBlock
// bytes of text; true only if every one is a syllable (ClassifyCode).
bool ReadSyllableRun(const char* text, uint16_t* codes);

// Composes kSyllableBlock syllables side by side from screen byte c; all of
// them must lie on the screen (c + 16 <= kBytesPerRow).
void PutSyllableBlock(uint8_t (*rows)[kBytesPerRow], int c, const uint8_t* han_font, const uint16_t* codes);

}  // namespace vex
