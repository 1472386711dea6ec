/*
 * Keeps a 16-colour picture in four bit planes: bit p of a colour lives in plane p, and the
 * leftmost pixel of a byte is its top bit. Drawing is clipped before it touches the planes. Single
 * pixels go through Plot, filled areas and level lines through FillBox and Span. Draw starts from
 * the position MoveTo sets and shares its colour with the Plot that takes no colour. Capture and
 * Put exchange pixels with blocks that carry their own size.
 */
#include "platform/screen.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace vex {

// Channels run from 0 to 63. Entry 6 has green at 21 instead of 42, which makes it brown, not dark
// yellow.
Palette16 StandardPalette() {
  return {{{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
           {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
           {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}}};
}

// A header of 4 bytes, then for each row one run of whole bytes per plane: 9 x 2 pixels need 2
// bytes a run, so 4 + 2 * 4 * 2 = 20.
size_t ImageBlockSize(int width, int height) {
  if (width <= 0 || height <= 0) return 4;
  return 4 + size_t(height) * 4 * size_t((width + 7) / 8);
}

namespace {

bool OnScreen(int x, int y) { return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight; }

// Writes `colour` into the bits of `mask` of one screen byte in all planes.
inline void SetBits(Screen& s, size_t offset, uint8_t mask, int colour) {
  for (int p = 0; p < 4; ++p) {
    uint8_t& b = s.planes[size_t(p)][offset];
    // Bits outside the mask are kept, so the other pixels in the byte survive.
    b = (colour >> p) & 1 ? uint8_t(b | mask) : uint8_t(b & ~mask);
  }
}

// A horizontal run of pixels, already clipped, a byte at a time.
void Span(Screen& s, int x1, int x2, int y, int colour) {
  size_t row = size_t(y) * kBytesPerRow;
  int b1 = x1 >> 3, b2 = x2 >> 3;
  // For x1 = 3 and x2 = 12 the first mask is 0x1F (pixels 3 to 7) and the last is 0xF8 (pixels 8
  // to 12).
  uint8_t first = uint8_t(0xFF >> (x1 & 7));
  uint8_t last = uint8_t(0xFF << (7 - (x2 & 7)));
  // With both ends in one byte, only the bits common to both masks belong to the run.
  if (b1 == b2) {
    SetBits(s, row + size_t(b1), uint8_t(first & last), colour);
    return;
  }
  SetBits(s, row + size_t(b1), first, colour);
  for (int p = 0; p < 4; ++p) {
    uint8_t fill = (colour >> p) & 1 ? 0xFF : 0x00;
    if (b2 - b1 > 1) std::memset(&s.planes[size_t(p)][row + size_t(b1 + 1)], fill, size_t(b2 - b1 - 1));
  }
  SetBits(s, row + size_t(b2), last, colour);
}

// Parses an unsigned decimal number at text[i]; returns false if none.
bool ReadNumber(std::string_view text, size_t& i, long& value) {
  size_t start = i;
  value = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    // Capped after each digit, so a long string of digits cannot overflow.
    value = std::min(value * 10 + (text[i] - '0'), 100000L);
    ++i;
  }
  return i > start;
}

bool ReadSigned(std::string_view text, size_t& i, long& value) {
  int sign = 1;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') sign = -1;
    ++i;
  }
  if (!ReadNumber(text, i, value)) return false;
  value *= sign;
  return true;
}

}  // namespace

Screen::Screen() = default;

void Screen::Clear(int colour) {
  for (int p = 0; p < 4; ++p) planes[size_t(p)].fill((colour >> p) & 1 ? 0xFF : 0x00);
}

void Screen::Plot(int x, int y, int colour) {
  if (!OnScreen(x, y)) return;
  SetBits(*this, size_t(y) * kBytesPerRow + size_t(x >> 3), uint8_t(0x80 >> (x & 7)), colour & 15);
}

void Screen::Plot(int x, int y) { Plot(x, y, draw_colour_); }

// Gives -1 off screen, which callers must tell apart from colour 0.
int Screen::Point(int x, int y) const {
  if (!OnScreen(x, y)) return -1;
  size_t offset = size_t(y) * kBytesPerRow + size_t(x >> 3);
  uint8_t mask = uint8_t(0x80 >> (x & 7));
  int c = 0;
  for (int p = 0; p < 4; ++p)
    if (planes[size_t(p)][offset] & mask) c |= 1 << p;
  return c;
}

void Screen::Line(int x1, int y1, int x2, int y2, int colour) {
  if (y1 == y2) {
    FillBox(x1, y1, x2, y2, colour);
    return;
  }
  // Bresenham over the whole line; Plot clips each pixel.
  long dx = std::labs(long(x2) - x1), dy = -std::labs(long(y2) - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  long err = dx + dy;
  long x = x1, y = y1;
  for (;;) {
    Plot(int(x), int(y), colour);
    if (x == x2 && y == y2) break;
    // Both tests use the e2 taken before err changes, so one turn can move x and y together. From
    // (0,0) to (4,2) err starts at 2: e2 = 4 passes both tests and reaches (1,1), then e2 = 8
    // moves x alone to (2,1).
    long e2 = 2 * err;
    if (e2 >= dy) { err += dy; x += sx; }
    if (e2 <= dx) { err += dx; y += sy; }
    // Lines far outside the screen: stop once we have left it for good.
    if ((sy > 0 && y >= kScreenHeight && y2 >= kScreenHeight) || (sy < 0 && y < 0 && y2 < 0)) break;
  }
}

void Screen::Box(int x1, int y1, int x2, int y2, int colour) {
  Line(x1, y1, x2, y1, colour);
  Line(x1, y2, x2, y2, colour);
  Line(x1, y1, x1, y2, colour);
  Line(x2, y1, x2, y2, colour);
}

void Screen::FillBox(int x1, int y1, int x2, int y2, int colour) {
  // The corners are ordered before clipping, so a box wholly off screen ends with crossed limits
  // and is dropped: x from -9 to -3 becomes 0 to -3.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  y2 = std::min(y2, kScreenHeight - 1);
  if (x1 > x2 || y1 > y2) return;
  for (int y = y1; y <= y2; ++y) Span(*this, x1, x2, y, colour & 15);
}

void Screen::MoveTo(int x, int y) {
  gx_ = x;
  gy_ = y;
}

void Screen::SetDrawColour(int colour) { draw_colour_ = colour & 15; }

// Stops with false at the first thing it cannot read, but what was drawn or set before that stays.
// A number must follow its letter directly: "R10" goes ten pixels right, while "R 10" goes one and
// then fails at the 1.
bool Screen::Draw(std::string_view turtle) {
  size_t i = 0;
  while (i < turtle.size()) {
    char c = char(std::toupper(static_cast<unsigned char>(turtle[i++])));
    if (c == ' ' || c == ';') continue;
    long n = 0;
    if (c == 'C') {
      if (!ReadNumber(turtle, i, n)) return false;
      draw_colour_ = int(n & 15);
    } else if (c == 'U' || c == 'D' || c == 'L' || c == 'R') {
      // ReadNumber leaves n at 0 when it finds no digits, so the single step is set here.
      if (!ReadNumber(turtle, i, n)) n = 1;
      int dx = c == 'L' ? -1 : c == 'R' ? 1 : 0;
      int dy = c == 'U' ? -1 : c == 'D' ? 1 : 0;
      int nx = gx_ + dx * int(n), ny = gy_ + dy * int(n);
      Line(gx_, gy_, nx, ny, draw_colour_);
      gx_ = nx;
      gy_ = ny;
    } else if (c == 'B' && i < turtle.size() && std::toupper(static_cast<unsigned char>(turtle[i])) == 'M') {
      ++i;
      long x = 0, y = 0;
      // Only the sign before x decides: "BM+5,3" moves by (5,3), "BM5,-3" goes to the point
      // (5,-3).
      bool relative = i < turtle.size() && (turtle[i] == '+' || turtle[i] == '-');
      if (!ReadSigned(turtle, i, x) || i >= turtle.size() || turtle[i] != ',') return false;
      ++i;
      if (!ReadSigned(turtle, i, y)) return false;
      if (relative) {
        gx_ += int(x);
        gy_ += int(y);
      } else {
        gx_ = int(x);
        gy_ = int(y);
      }
    } else {
      return false;
    }
  }
  return true;
}

ImageBlock Screen::Capture(int x1, int y1, int x2, int y2) const {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // The header has 16 bits for each size, hence the limit.
  int w = std::min(x2 - x1 + 1, 0xFFFF), h = std::min(y2 - y1 + 1, 0xFFFF);
  int bpr = (w + 7) / 8;
  ImageBlock block(ImageBlockSize(w, h), 0);
  block[0] = uint8_t(w & 0xFF);
  block[1] = uint8_t(w >> 8);
  block[2] = uint8_t(h & 0xFF);
  block[3] = uint8_t(h >> 8);
  for (int row = 0; row < h; ++row) {
    for (int u = 0; u < w; ++u) {
      int c = Point(x1 + u, y1 + row);
      // The bits of -1 are all set, so without this test off-screen pixels would be stored as
      // colour 15.
      if (c <= 0) continue;  // off screen reads as colour 0
      // With w = 9 a run is 2 bytes, so row 1, plane 2, u = 8 falls in byte 4 + 8 + 4 + 1 = 17.
      for (int p = 0; p < 4; ++p)
        if ((c >> p) & 1) block[4 + size_t(row) * 4 * size_t(bpr) + size_t(p * bpr) + size_t(u >> 3)] |= uint8_t(0x80 >> (u & 7));
    }
  }
  return block;
}

void Screen::Put(int x, int y, const ImageBlock& block, PutMode mode) {
  if (block.size() < 4) return;
  int w = block[0] | (block[1] << 8), h = block[2] | (block[3] << 8);
  int bpr = (w + 7) / 8;
  if (block.size() < ImageBlockSize(w, h)) return;  // a truncated block draws nothing
  for (int row = 0; row < h; ++row) {
    int sy = y + row;
    if (sy < 0 || sy >= kScreenHeight) continue;
    const uint8_t* src = &block[4 + size_t(row) * 4 * size_t(bpr)];
    for (int u = 0; u < w; ++u) {
      int sx = x + u;
      if (sx < 0 || sx >= kScreenWidth) continue;
      uint8_t bit = uint8_t(0x80 >> (u & 7));
      int c = 0;
      for (int p = 0; p < 4; ++p)
        if (src[p * bpr + (u >> 3)] & bit) c |= 1 << p;
      // The clipping above means Point cannot return -1 here. Colour 12 put over 10 gives 8 with
      // And and 14 with Or.
      if (mode == PutMode::And) c &= Point(sx, sy);
      if (mode == PutMode::Or) c |= Point(sx, sy);
      Plot(sx, sy, c);
    }
  }
}

void Screen::ScrollCells(int col1, int row1, int col2, int row2, int lines, bool up, int fill) {
  col1 = std::clamp(col1, 0, kBytesPerRow - 1);
  col2 = std::clamp(col2, 0, kBytesPerRow - 1);
  row1 = std::clamp(row1, 0, kScreenHeight / 16 - 1);
  row2 = std::clamp(row2, 0, kScreenHeight / 16 - 1);
  if (col1 > col2 || row1 > row2) return;
  int rows = row2 - row1 + 1;
  // The shift then equals the window's height, so the copy loops below do nothing and the fill
  // covers it all.
  if (lines <= 0 || lines >= rows) lines = rows;  // clear the whole window
  int x1 = col1 * 8, x2 = col2 * 8 + 7;
  size_t bytes = size_t(col2 - col1 + 1);
  int y_top = row1 * 16, y_bottom = row2 * 16 + 15, shift = lines * 16;
  if (up) {
    for (int y = y_top; y + shift <= y_bottom; ++y)
      for (int p = 0; p < 4; ++p)
        std::memmove(&planes[size_t(p)][size_t(y) * kBytesPerRow + size_t(col1)],
                     &planes[size_t(p)][size_t(y + shift) * kBytesPerRow + size_t(col1)], bytes);
    FillBox(x1, y_bottom - shift + 1, x2, y_bottom, fill);
  } else {
    // Moving down needs the opposite order, from the bottom up, for the same reason.
    for (int y = y_bottom; y - shift >= y_top; --y)
      for (int p = 0; p < 4; ++p)
        std::memmove(&planes[size_t(p)][size_t(y) * kBytesPerRow + size_t(col1)],
                     &planes[size_t(p)][size_t(y - shift) * kBytesPerRow + size_t(col1)], bytes);
    FillBox(x1, y_top, x2, y_top + shift - 1, fill);
  }
}

Rgb6 Screen::GetPalette(int entry) const { return palette[size_t(entry & 15)]; }

void Screen::SetPalette(int entry, Rgb6 colour) {
  // Only the low 6 bits count: 64 becomes 0, not 63.
  colour.r &= 63;
  colour.g &= 63;
  colour.b &= 63;
  palette[size_t(entry & 15)] = colour;
}

}  // namespace vex
