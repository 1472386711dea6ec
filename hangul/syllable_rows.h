#pragma once
// Composed syllables laid straight into the glyph rows of a text line, eight
// at a time, for the run of plain syllables that makes up most Korean text.

#include <cstdint>

#include "hangul/fonts.h"
#include "hangul/glyphs.h"
#include "platform/screen/screen.h"

namespace vex {

inline constexpr int kSyllableBlock = 8;  // syllables composed together: 16 screen bytes

// Composes one syllable into its 16 rows of two bytes at screen byte c.
void PutSyllableRows(uint8_t (*rows)[kBytesPerRow], int c, const uint8_t* han_font, uint16_t code);

// Reads the codes of kSyllableBlock characters from 2 x kSyllableBlock
// bytes of text; true only if every one is a syllable (ClassifyCode).
bool ReadSyllableRun(const char* text, uint16_t* codes);

// Syllables composed earlier, so that text that repeats them (as all text
// does) reads one glyph instead of three. It belongs with the fonts it was
// filled from: UseFonts empties it when they are other fonts or were
// changed since (HanFonts::generation).
struct SyllableCache {
  static constexpr unsigned kSlots = 256;
  const HanFonts* fonts = nullptr;
  uint32_t generation = 0;
  uint16_t codes[kSlots]{};  // 0, never a syllable's code, marks an empty slot
  alignas(32) uint8_t glyphs[kSlots][kGlyphBytes]{};
};

void UseFonts(SyllableCache& cache, const HanFonts& fonts);

// Composes the runs of kSyllableBlock syllables that follow one another
// from text (at most max_blocks of them, all on the screen: c + 16 x
// max_blocks <= kBytesPerRow) side by side from screen byte c, through the
// cache if there is one (UseFonts called for these fonts). Returns how many
// runs it composed.
int PutSyllableRuns(uint8_t (*rows)[kBytesPerRow], int c, const char* text, int max_blocks, const uint8_t* han_font,
                    SyllableCache* cache);

// The ways of composing runs that this build has; PutSyllableRuns takes the
// fastest the machine can run, and tests take each in turn.
enum class RunsPath { Portable, Sse2, Avx2, Avx512 };
bool RunsPathAvailable(RunsPath path);
int PutSyllableRunsVia(RunsPath path, uint8_t (*rows)[kBytesPerRow], int c, const char* text, int max_blocks,
                       const uint8_t* han_font, SyllableCache* cache);

}  // namespace vex
