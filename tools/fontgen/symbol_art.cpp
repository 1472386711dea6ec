#include "tools/fontgen/symbol_art.h"

#include <cmath>

#include "hangul/text/johab_unicode.h"

namespace fontgen {
namespace {

void Set(Glyph16& g, int x, int y) {
  if (x < 0 || x > 15 || y < 0 || y > 15) return;
  g[size_t(y * 2 + x / 8)] |= uint8_t(0x80 >> (x % 8));
}
void Clear(Glyph16& g, int x, int y) { g[size_t(y * 2 + x / 8)] &= uint8_t(~(0x80 >> (x % 8))); }
void HLine(Glyph16& g, int y, int x1, int x2) {
  for (int x = x1; x <= x2; ++x) Set(g, x, y);
}
void VLine(Glyph16& g, int x, int y1, int y2) {
  for (int y = y1; y <= y2; ++y) Set(g, x, y);
}
void Rect(Glyph16& g, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y) HLine(g, y, x1, x2);
}

// A Unifont glyph in a 16-pixel cell: full-width glyphs as they are,
// half-width ones centred.
Glyph16 FromUnifont(const HexFont& font, uint32_t code) {
  Glyph16 g{};
  auto it = font.find(code);
  if (it == font.end()) return g;
  const HexGlyph& h = it->second;
  for (int row = 0; row < 16; ++row) {
    if (h.width == 16) {
      g[size_t(row * 2)] = h.rows[row * 2];
      g[size_t(row * 2 + 1)] = h.rows[row * 2 + 1];
    } else {
      unsigned wide = unsigned(h.rows[row * 2]) << 4;  // 8 pixels into columns 4-11
      g[size_t(row * 2)] = uint8_t(wide >> 8);
      g[size_t(row * 2 + 1)] = uint8_t(wide & 0xFF);
    }
  }
  return g;
}

// The symbols drawn from Unifont are drawn from the characters the text
// core converts them to (kSymbolChars, the one table of what each symbol
// is), and so are the English font's pictures of the control bytes 01-1F,
// which the symbols D4 81 - D4 9F repeat.
uint32_t SymbolChar(int n) { return uint32_t(vex::kSymbolChars[size_t(n)]); }

// Arms (up, down, left, right) of code page 437 B3-DA.
constexpr int kBoxArms[40][4] = {
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0}, {0, 1, 2, 0},
    {2, 2, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 2, 0},
    {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1},
    {1, 1, 1, 1}, {1, 1, 0, 2}, {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2},
    {0, 2, 2, 2}, {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2}, {1, 0, 2, 2}, {2, 0, 1, 1},
    {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2}, {0, 2, 0, 1},
    {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1}};
constexpr const char* kBoxNames[40] = {
    "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐", "└", "┴", "┬", "├", "─", "┼", "╞",
    "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧", "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌"};

// Both lines of a double-double glyph: the band of every arm (4 pixels
// wide, up to the far side of the crossing) minus its inside (the 2 pixels
// between the lines, up to the near side).
void DoubleDouble(Glyph16& g, int up, int down, int left, int right) {
  Glyph16 inside{};
  if (left) { Rect(g, 0, 6, 9, 9); Rect(inside, 0, 7, 8, 8); }
  if (right) { Rect(g, 6, 6, 15, 9); Rect(inside, 7, 7, 15, 8); }
  if (up) { Rect(g, 6, 0, 9, 9); Rect(inside, 7, 0, 8, 8); }
  if (down) { Rect(g, 6, 6, 9, 15); Rect(inside, 7, 7, 8, 15); }
  for (size_t k = 0; k < g.size(); ++k) g[k] &= uint8_t(~inside[k]);
}

// Lines along one axis. `first`/`second` are the weights of the arms
// toward 0 and toward 15; `across` the weight of the other axis, which runs
// through when `through`. A single line stops at the near line of a double
// line that runs through (a T), else reaches its far line (a corner); a
// double line meets a single one at its middle.
template <class Draw>
void Axis(int first, int second, int across, bool through, Draw draw) {
  int weight = first > second ? first : second;
  if (weight == 0) return;
  std::array<int, 2> lines = weight == 1 ? std::array<int, 2>{7, 7} : std::array<int, 2>{6, 9};
  int end_first = 7, start_second = 7;  // where the arms meet the crossing
  if (weight == 1 && across == 2) {
    bool cross = first && second;
    if (!through) {
      end_first = 9;
      start_second = 6;
    } else if (!cross) {
      end_first = 6;
      start_second = 9;
    }
  }
  for (int line : lines) {
    if (first) draw(line, 0, end_first);
    if (second) draw(line, start_second, 15);
  }
}

Glyph16 Shade(uint8_t even_rows, uint8_t odd_rows) {
  Glyph16 g{};
  for (int row = 0; row < 16; ++row) {
    uint8_t b = row % 2 ? odd_rows : even_rows;
    g[size_t(row * 2)] = g[size_t(row * 2 + 1)] = b;
  }
  return g;
}

Glyph16 Emblem() {
  Glyph16 g{};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      double d = std::hypot(x - 7.5, y - 7.5);
      if ((d > 6.3 && d < 7.6) || d < 3.6) Set(g, x, y);
    }
  return g;
}

Glyph16 Wave() {
  // One full period across the cell, two pixels thick.
  constexpr int kRows[16] = {7, 6, 5, 5, 5, 6, 7, 8, 9, 10, 10, 10, 9, 8, 7, 7};
  Glyph16 g{};
  for (int x = 0; x < 16; ++x) {
    Set(g, x, kRows[x]);
    Set(g, x, kRows[x] + 1);
  }
  return g;
}

Glyph16 SplitTriangle() {
  Glyph16 g{};
  for (int row = 0; row < 8; ++row) HLine(g, 4 + row, row, 15 - row);
  for (int y = 0; y < 16; ++y) { Clear(g, 7, y); Clear(g, 8, y); }
  return g;
}

Glyph16 ReturnKey() {
  Glyph16 g{};
  HLine(g, 1, 1, 14);
  HLine(g, 14, 1, 14);
  VLine(g, 0, 2, 13);
  VLine(g, 15, 2, 13);
  VLine(g, 11, 4, 9);  // the arrow: down, then left to its head
  HLine(g, 9, 4, 11);
  Set(g, 5, 8); Set(g, 5, 10); Set(g, 6, 7); Set(g, 6, 11);
  return g;
}

std::string Utf8(uint32_t c) {
  std::string out;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | c >> 6);
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xE0 | c >> 12);
    out += char(0x80 | (c >> 6 & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace

Glyph16 BoxGlyph(int up, int down, int left, int right) {
  Glyph16 g{};
  int vertical = up > down ? up : down, horizontal = left > right ? left : right;
  if (vertical == 2 && horizontal == 2) {
    DoubleDouble(g, up, down, left, right);
    return g;
  }
  Axis(left, right, vertical, up && down, [&](int row, int a, int b) { HLine(g, row, a, b); });
  Axis(up, down, horizontal, left && right, [&](int col, int a, int b) { VLine(g, col, a, b); });
  return g;
}

std::vector<uint8_t> BuildEngGlyphs(const HexFont& font) {
  std::vector<uint8_t> eng(2048, 0);
  for (int b = 0; b < 128; ++b) {
    uint32_t code = b == 0 ? 0 : b < 32 ? SymbolChar(b) : (b == 127 ? 0x2302 : uint32_t(b));
    auto it = font.find(code);
    if (code == 0 || it == font.end() || it->second.width != 8) continue;
    for (int row = 0; row < 16; ++row) eng[size_t(b * 16 + row)] = it->second.rows[row * 2];
  }
  return eng;
}

std::vector<Symbol> BuildSymbols(const HexFont& font) {
  std::vector<Symbol> s(128);
  auto unifont = [&](int n, uint32_t code) {
    s[size_t(n)].glyph = FromUnifont(font, code);
    s[size_t(n)].name = Utf8(code);
  };
  s[0].name = "blank";
  for (int n = 1; n < 32; ++n) unifont(n, SymbolChar(n));
  for (int n = 0x20; n < 0x28; ++n) unifont(n, SymbolChar(n));  // ideographs
  s[0x28] = {Emblem(), "round emblem"};
  for (int n = 0x29; n < 0x2D; ++n) unifont(n, SymbolChar(n));  // signs and fractions
  Glyph16 bottom{};
  HLine(bottom, 15, 0, 15);
  s[0x2D] = {bottom, "line on the bottom row"};
  s[0x2E] = {Wave(), "wave"};
  s[0x2F] = {SplitTriangle(), "downward shape split by a gap"};
  s[0x30] = {Shade(0x88, 0x22), "light shade"};
  s[0x31] = {Shade(0xAA, 0x55), "medium shade"};
  s[0x32] = {Shade(0x77, 0xDD), "dark shade"};
  for (int n = 0; n < 40; ++n) {
    const int* a = kBoxArms[n];
    s[size_t(0x33 + n)] = {BoxGlyph(a[0], a[1], a[2], a[3]), kBoxNames[n]};
  }
  Glyph16 full{}, lower{}, left{}, right{}, upper{};
  Rect(full, 0, 0, 15, 15);
  Rect(lower, 0, 8, 15, 15);
  Rect(left, 0, 0, 7, 15);
  Rect(right, 8, 0, 15, 15);
  Rect(upper, 0, 0, 15, 7);
  s[0x5B] = {full, "full block"};
  s[0x5C] = {lower, "lower half block"};
  s[0x5D] = {left, "left half block"};
  s[0x5E] = {right, "right half block"};
  s[0x5F] = {upper, "upper half block"};
  for (int n = 0x60; n < 0x7A; ++n) unifont(n, SymbolChar(n));  // Greek letters and signs
  s[0x7A] = {ReturnKey(), "framed return key"};
  for (int n = 0x7B; n < 0x7E; ++n) unifont(n, SymbolChar(n));  // root and powers
  s[0x7E].name = "blank";
  s[0x7F].name = "blank";
  return s;
}

}  // namespace fontgen
