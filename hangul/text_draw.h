#pragma once
// HanPrint: the one routine that puts text on the graphics screen.

#include <string_view>

#include "hangul/fonts.h"
#include "hangul/han_lib.h"
#include "hangul/kit_types.h"
#include "platform/screen/screen.h"

namespace vex {

struct SyllableCache;

// Opaque modes paint the background colour behind the glyphs too; the
// pixel-row modes take `row` as a pixel row instead of a text row.
enum class PrintMode { Opaque = 0, Transparent = 1, OpaqueAtPixelRow = 2, TransparentAtPixelRow = 3 };

// Which way each glyph is doubled.
enum class Doubling { None, Wide, Tall, Both };
// From the two flags as the old calls gave them: only 1 doubles.
constexpr Doubling DoublingOf(int wide, int tall) {
  const bool w = wide == 1, t = tall == 1;
  return w ? (t ? Doubling::Both : Doubling::Wide) : (t ? Doubling::Tall : Doubling::None);
}

void HanPrint(HanLib& han, TextPos at, PrintMode mode, Ink ink, std::string_view text,
              Doubling doubling = Doubling::None);

// Console print on the graphics screen: in the print colour on colour 0,
// as the programs' status numbers and logs are printed.
void ConsolePrint(HanLib& han, TextPos at, int colour, std::string_view text);

// The same onto any screen with any fonts (used by tests and benchmarks).
void HanPrintTo(Screen& screen, const HanFonts& fonts, TextPos at, PrintMode mode, Ink ink,
                std::string_view text, Doubling doubling = Doubling::None);
// And with a cache of composed syllables kept beside those fonts.
void HanPrintTo(Screen& screen, const HanFonts& fonts, SyllableCache& cache, TextPos at, PrintMode mode,
                Ink ink, std::string_view text, Doubling doubling = Doubling::None);

}  // namespace vex
