/*
 * Prints short texts on a screen filled with one known colour and compares the pixels with what
 * the glyph bytes, position, mode and colours call for. Most tests go through Drawn, which pairs a
 * fresh screen with made-up fonts, and hand ExpectScreen a function giving the expected colour of
 * a pixel, so stray writes outside the text are caught as well. The last test takes the HanLib
 * route to the same drawing code.
 */
#include "hangul/text_draw.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "hangul/kits_test_support.h"
#include "hangul/text/johab.h"
#include "platform/hosts/host_headless.h"

namespace vex {
namespace {

// A test's own colours should differ from this one, or a stray pixel would pass as untouched.
constexpr int kUntouched = 5;

// Fonts made for the tests: every ASCII glyph has its own pattern; the
// Korean font is solid, so a syllable fills its whole cell.
HanFonts TestFonts() {
  HanFonts f;
  // The cast keeps the low byte: 'Z' (90) has 90 * 37 + 1 = 3331 in row 0, stored as 0x03. As 37
  // is odd, no two of the 128 glyphs get the same byte in the same row from this formula, so a
  // wrong glyph shows.
  for (int b = 0; b < 128; ++b)
    for (int row = 0; row < 16; ++row) f.eng[size_t(b * 16 + row)] = uint8_t(b * 37 + row * 11 + 1);
  f.eng[0x41 * 16] = 0xF0;  // 'A' row 0: four glyph pixels, then four others
  for (size_t k = 0; k < kHanFontBytes; ++k) f.han[k] = 0xFF;
  return f;
}

// Bit 7 is the leftmost pixel: row 0 of 'A' is 0xF0, so x = 3 gives 1 and x = 4 gives 0. x must be
// 0 to 7, which is why callers reduce screen positions first.
bool AsciiBit(const HanFonts& f, uint8_t b, int x, int y) { return (f.eng[size_t(b * 16 + y)] >> (7 - x)) & 1; }

struct Drawn {
  std::unique_ptr<Screen> screen = std::make_unique<Screen>();
  HanFonts fonts = TestFonts();
  Drawn() { screen->Clear(kUntouched); }
  void Print(int dw, int dh, int column, int row, int mode, int fg, int bg, std::string_view text) {
    HanPrintTo(*screen, fonts, {column, row}, PrintMode(mode), {fg, bg}, text, DoublingOf(dw, dh));
  }
};

// Compares every pixel of the screen with the expectation.
void ExpectScreen(const Screen& s, const std::function<int(int, int)>& expected) {
  // Counts all wrong pixels but describes just the first five, so a misplaced text does not flood
  // the log.
  int wrong = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (s.Point(x, y) != expected(x, y) && ++wrong <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << s.Point(x, y) << ", expected " << expected(x, y);
  EXPECT_EQ(wrong, 0);
}

TEST(HanPrint, OpaqueTextFillsItsCells) {
  Drawn d;
  d.Print(0, 0, 10, 2, 0, 14, 1, "AB");
  ExpectScreen(*d.screen, [&](int x, int y) {
    if (x < 80 || x > 95 || y < 32 || y > 47) return kUntouched;
    uint8_t glyph = x < 88 ? 'A' : 'B';
    return AsciiBit(d.fonts, glyph, x % 8, y - 32) ? 14 : 1;
  });
}

TEST(HanPrint, TransparentTextChangesOnlyGlyphPixels) {
  Drawn d;
  // The picture runs through all 16 colours, so the planes hold both set and clear bits under the
  // text.
  auto picture = [](int x, int y) { return (x * 3 + y) % 16; };
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) d.screen->Plot(x, y, picture(x, y));
  d.Print(0, 0, 10, 2, 1, 12, 3, "AB");
  ExpectScreen(*d.screen, [&](int x, int y) {
    if (x < 80 || x > 95 || y < 32 || y > 47) return picture(x, y);
    return AsciiBit(d.fonts, x < 88 ? 'A' : 'B', x % 8, y - 32) ? 12 : picture(x, y);
  });
}

TEST(HanPrint, KoreanAtAPixelRow) {
  Drawn d;
  d.Print(0, 0, 0, 100, 3, 9, 0, "한글"_j);
  ExpectScreen(*d.screen, [](int x, int y) { return x <= 31 && y >= 100 && y <= 115 ? 9 : kUntouched; });
}

TEST(HanPrint, DoubledSyllableCovers32By32AndTheNextFollows) {
  Drawn d;
  d.fonts.eng.fill(0xFF);
  d.Print(1, 1, 2, 10, 2, 11, 0, std::string("한"_j) + "A");
  // Column 2 is x 16. Doubled, the syllable is 32 pixels wide (16 to 47) and the letter 16 (48 to
  // 63); mode 2 takes 10 as a pixel row, so both end at y 41.
  ExpectScreen(*d.screen, [](int x, int y) {
    bool syllable = x >= 16 && x <= 47, letter = x >= 48 && x <= 63;
    return (syllable || letter) && y >= 10 && y <= 41 ? 11 : kUntouched;
  });
}

TEST(HanPrint, DoublingRepeatsEachPixelAndRow) {
  // The pair 2,2 must draw at normal size, since DoublingOf takes only the value 1 as a request to
  // double.
  struct Case {
    int dw, dh;
  } cases[] = {{1, 0}, {0, 1}, {1, 1}, {2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dw) + "," + std::to_string(c.dh));
    Drawn d;
    d.Print(c.dw, c.dh, 0, 0, 2, 15, 0, "Z");
    int sx = c.dw == 1 ? 2 : 1, sy = c.dh == 1 ? 2 : 1;
    ExpectScreen(*d.screen, [&](int x, int y) {
      if (x >= 8 * sx || y >= 16 * sy) return kUntouched;
      return AsciiBit(d.fonts, 'Z', x / sx, y / sy) ? 15 : 0;
    });
  }
}

TEST(HanPrint, LoneLeadByteIsASpace) {
  Drawn d;
  // The space glyph in the test font is not blank (its row 0 is 0xA1), so a space that is drawn
  // can be told from a cell merely filled with background.
  d.Print(0, 0, 0, 0, 0, 15, 4, std::string("A") + char(0xB0));
  ExpectScreen(*d.screen, [&](int x, int y) {
    if (x > 15 || y > 15) return kUntouched;
    return AsciiBit(d.fonts, x < 8 ? 'A' : ' ', x % 8, y) ? 15 : 4;
  });
}

TEST(HanPrint, SyllableAfterADigitStartsAtAnOddColumn) {
  Drawn d;
  d.Print(0, 0, 3, 1, 0, 10, 2, "1" + std::string("가"_j));
  ExpectScreen(*d.screen, [&](int x, int y) {
    if (x < 24 || x > 47 || y < 16 || y > 31) return kUntouched;
    if (x < 32) return AsciiBit(d.fonts, '1', x % 8, y - 16) ? 10 : 2;
    return 10;  // the solid syllable, 16 pixels from x 32
  });
}

TEST(HanPrint, ControlBytesAreDrawnFromTheAsciiFont) {
  Drawn d;
  d.Print(0, 0, 0, 0, 0, 15, 0, std::string("\x01\x0D", 2));
  ExpectScreen(*d.screen, [&](int x, int y) {
    if (x > 15 || y > 15) return kUntouched;
    return AsciiBit(d.fonts, x < 8 ? 0x01 : 0x0D, x % 8, y) ? 15 : 0;
  });
}

TEST(HanPrint, EmptyTextDrawsNothing) {
  Drawn d;
  d.Print(0, 0, 0, 0, 0, 15, 0, "");
  ExpectScreen(*d.screen, [](int, int) { return kUntouched; });
}

TEST(HanPrint, OffTheScreenDrawsNothing) {
  // Doubled both ways, the text is 32 pixel rows high and 8 screen bytes wide. Pixel row -32 is
  // the nearest miss above, as the text ends just before row 0; text row 30 starts at pixel row
  // 480, the first one below. INT_MAX as a text row would overflow an int when multiplied by 16,
  // so the drawing code works in long long.
  struct Case {
    int column, row, mode;
  } cases[] = {{0, 480, 2},  {0, 481, 3},  {0, 5000, 2}, {0, INT_MAX, 2}, {0, 30, 0},
               {0, 31, 1},   {0, INT_MAX, 0}, {80, 0, 0}, {200, 5, 0},   {INT_MAX, 0, 0},
               {0, -32, 2},  {0, -2, 0},   {-40, 0, 0}, {INT_MIN, INT_MIN, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row) + " mode " + std::to_string(c.mode));
    Drawn d;
    d.Print(1, 1, c.column, c.row, c.mode, 15, 0, "AB한"_j);
    ExpectScreen(*d.screen, [](int, int) { return kUntouched; });
  }
}

TEST(HanPrint, PartlyOffTheScreenIsCutNotWrapped) {
  Drawn d;
  // Of the syllable's two screen bytes only the one at column 79 fits (x 632 to 639), and of its
  // 16 rows only 470 to 479.
  d.Print(0, 0, 79, 470, 2, 13, 0, "한"_j);  // right edge and bottom edge
  d.Print(0, 0, -1, 0, 0, 13, 0, "한A"_j);     // left edge: the second half shows
  ExpectScreen(*d.screen, [&](int x, int y) {
    if (x >= 632 && y >= 470) return 13;
    if (y <= 15 && x <= 7) return 13;
    if (y <= 15 && x >= 8 && x <= 15) return AsciiBit(d.fonts, 'A', x - 8, y) ? 13 : 0;
    return kUntouched;
  });
}

TEST(HanPrint, EveryColourPairReachesAllFourPlanes) {
  for (int fg = 0; fg < 16; ++fg)
    for (int bg = 0; bg < 16; ++bg) {
      Drawn d;
      // Row 0 of 'A' is 0xF0, so x 0 shows the foreground and x 4 the background. The second print
      // is transparent and one column on, where x 12 must keep the colour of the cleared screen.
      d.Print(0, 0, 0, 0, 0, fg, bg, "A");
      ASSERT_EQ(d.screen->Point(0, 0), fg) << fg << "/" << bg;
      ASSERT_EQ(d.screen->Point(4, 0), bg) << fg << "/" << bg;
      d.Print(0, 0, 1, 0, 1, fg, bg, "A");
      ASSERT_EQ(d.screen->Point(8, 0), fg) << fg << "/" << bg;
      ASSERT_EQ(d.screen->Point(12, 0), kUntouched) << fg << "/" << bg;
    }
}

TEST(HanPrint, SymbolsAndUndefinedCodes) {
  Drawn d;
  // Every byte of the Korean font is 0xFF here, so a glyph with clear pixels cannot have been
  // copied from it.
  d.Print(0, 0, 0, 0, 0, 15, 0, std::string("\xD4\xB3", 2));  // single vertical line
  d.Print(0, 0, 0, 1, 0, 15, 0, std::string("\xD5\x90", 2));  // no glyph: top row solid
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(d.screen->Point(x, y), x == 7 ? 15 : 0) << x << "," << y;
  for (int x = 0; x < 16; ++x) EXPECT_EQ(d.screen->Point(x, 16), 15) << x;
  EXPECT_EQ(d.screen->Point(16, 16), kUntouched);
}

TEST(HanPrint, ReloadedFontIsUsedForLaterText) {
  Drawn d;
  d.Print(0, 0, 0, 0, 0, 15, 0, "한"_j);
  // The same font object gets new bytes between two calls, so composed glyphs must not be kept
  // from one call to the next without noticing the change.
  d.fonts.han.fill(0x00);
  d.Print(0, 0, 2, 0, 0, 15, 0, "한"_j);
  EXPECT_EQ(d.screen->Point(0, 0), 15);  // already drawn: unchanged
  EXPECT_EQ(d.screen->Point(16, 0), 0);
}

// The program-facing form draws on the program's screen with its fonts.
TEST(HanPrint, DrawsOnTheLibrarysScreenWithItsFonts) {
  // The host is declared first and the library last, as each is built on the one before; they are
  // then destroyed in the reverse order.
  HeadlessHost host;
  auto platform = std::make_unique<Platform>(host, Dos(std::filesystem::temp_directory_path()));
  auto han = std::make_unique<HanLib>(*platform, Program::MapEditor);
  han->fonts = TestFonts();
  platform->screen.Clear(kUntouched);
  HanPrint(*han, {10, 2}, PrintMode::Opaque, {14, 1}, "AB");
  ExpectScreen(platform->screen, [&](int x, int y) {
    if (x < 80 || x > 95 || y < 32 || y > 47) return kUntouched;
    return AsciiBit(han->fonts, x < 88 ? 'A' : 'B', x % 8, y - 32) ? 14 : 1;
  });
}

}  // namespace
}  // namespace vex
