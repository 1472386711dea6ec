#include "platform/screen/screen.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/base/byte_runs.h"

namespace vex {

size_t ImageBlockSize(int width, int height) {
  if (width <= 0 || height <= 0) return 4;
  return 4 + size_t(height) * 4 * size_t((width + 7) / 8);
}

namespace {

constexpr int kTextRows = kScreenHeight / 16;  // 30

bool OnScreen(int x, int y) { return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight; }

int ClampToInt(long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// Writes `colour` into the bits of `mask` of one screen byte in all planes.
inline void SetBits(Screen& s, size_t offset, uint8_t mask, int colour) {
  for (int p = 0; p < 4; ++p) {
    uint8_t& b = s.planes[size_t(p)][offset];
    b = (colour >> p) & 1 ? uint8_t(b | mask) : uint8_t(b & ~mask);
  }
}

// Eight pixels of a bit row starting at pixel `x` (any value, even
// negative); pixels outside the row's `bytes` bytes read as 0.
inline uint8_t BitsAt(const uint8_t* row, int bytes, int x) {
  const int b = x >> 3, shift = x & 7;  // floor division, also below 0
  const unsigned hi = b >= 0 && b < bytes ? row[b] : 0u;
  const unsigned lo = b + 1 >= 0 && b + 1 < bytes ? row[b + 1] : 0u;
  return uint8_t(((hi << 8 | lo) << shift) >> 8);
}

// Lines whose ends lie this far inside the screen's surroundings are drawn
// step by step; anything larger is cut to the screen first.
constexpr int kNear = 4096;
bool NearScreen(int x, int y) { return x > -kNear && y > -kNear && x < kScreenWidth + kNear && y < kScreenHeight + kNear; }

// A line of any size: only the stretch of its longer axis that lies on the
// screen is walked, each pixel at the rounded point of the exact line.
void FarLine(Screen& s, long long x1, long long y1, long long x2, long long y2, int colour) {
  const bool x_major = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  long long a1 = x_major ? x1 : y1, a2 = x_major ? x2 : y2;  // longer axis
  long long b1 = x_major ? y1 : x1, b2 = x_major ? y2 : x2;
  const long long limit = x_major ? kScreenWidth - 1 : kScreenHeight - 1;
  const long long n = std::llabs(a2 - a1);
  const int step = a2 >= a1 ? 1 : -1;
  // Steps t with a1 + step * t inside [0, limit].
  long long t_lo = step > 0 ? -a1 : a1 - limit, t_hi = step > 0 ? limit - a1 : a1;
  t_lo = std::max(t_lo, 0LL);
  t_hi = std::min(t_hi, n);
  for (long long t = t_lo; t <= t_hi; ++t) {
    const __int128 num = __int128(b2 - b1) * t * 2 + (b2 >= b1 ? n : -n);
    const long long b = n == 0 ? b1 : b1 + (long long)(num / (2 * __int128(n)));
    const long long a = a1 + step * t;
    const long long x = x_major ? a : b, y = x_major ? b : a;
    if (x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight) s.Plot(int(x), int(y), colour);
  }
}

// Parses an unsigned decimal number at text[i]; returns false if none.
bool ReadNumber(std::string_view text, size_t& i, long& value) {
  size_t start = i;
  value = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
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

// Orders the corners and cuts the rectangle to the screen; false when
// nothing of it is on the screen.
bool ClipRectangle(int& x1, int& y1, int& x2, int& y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  y2 = std::min(y2, kScreenHeight - 1);
  return x1 <= x2 && y1 <= y2;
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
  if (y1 == y2 || x1 == x2) {
    FillBox(x1, y1, x2, y2, colour);
    return;
  }
  if (!NearScreen(x1, y1) || !NearScreen(x2, y2)) {
    FarLine(*this, x1, y1, x2, y2, colour);
    return;
  }
  // Bresenham; Plot clips each pixel, and the ends are near enough that
  // walking the whole line is cheap.
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  for (;;) {
    Plot(x, y, colour);
    if (x == x2 && y == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x += sx; }
    if (e2 <= dx) { err += dx; y += sy; }
  }
}

void Screen::Box(int x1, int y1, int x2, int y2, int colour) {
  Line(x1, y1, x2, y1, colour);
  Line(x1, y2, x2, y2, colour);
  Line(x1, y1, x1, y2, colour);
  Line(x2, y1, x2, y2, colour);
}

namespace {

}  // namespace

// Plane by plane; a box as wide as the screen is one fill of its rows.
void Screen::FillBox(int x1, int y1, int x2, int y2, int colour) {
  if (!ClipRectangle(x1, y1, x2, y2)) return;
  const size_t b1 = size_t(x1 >> 3), b2 = size_t(x2 >> 3);
  const uint8_t first = uint8_t(0xFF >> (x1 & 7)), last = uint8_t(0xFF << (7 - (x2 & 7)));
  const size_t rows = size_t(y2 - y1 + 1), top = size_t(y1) * kBytesPerRow;
  for (size_t p = 0; p < 4; ++p) {
    const bool on = (colour >> p) & 1;
    uint8_t* plane = planes[p].data() + top;
    auto set = [on](uint8_t& b, uint8_t mask) { b = on ? uint8_t(b | mask) : uint8_t(b & ~mask); };
    if (b1 == 0 && b2 == size_t(kBytesPerRow - 1) && first == 0xFF && last == 0xFF) {
      std::memset(plane, on ? 0xFF : 0x00, rows * kBytesPerRow);
      continue;
    }
    for (size_t r = 0; r < rows; ++r) {
      uint8_t* row = plane + r * kBytesPerRow;
      if (b1 == b2) {
        set(row[b1], uint8_t(first & last));
        continue;
      }
      set(row[b1], first);
      if (b2 - b1 > 1) FillBytes(row + b1 + 1, on ? 0xFF : 0x00, b2 - b1 - 1);
      set(row[b2], last);
    }
  }
}

void Screen::MoveTo(int x, int y) {
  gx_ = x;
  gy_ = y;
}

void Screen::SetDrawColour(int colour) { draw_colour_ = colour & 15; }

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
      if (!ReadNumber(turtle, i, n)) n = 1;
      int dx = c == 'L' ? -1 : c == 'R' ? 1 : 0;
      int dy = c == 'U' ? -1 : c == 'D' ? 1 : 0;
      int nx = ClampToInt((long long)gx_ + dx * n), ny = ClampToInt((long long)gy_ + dy * n);
      Line(gx_, gy_, nx, ny, draw_colour_);
      gx_ = nx;
      gy_ = ny;
    } else if (c == 'B' && i < turtle.size() && std::toupper(static_cast<unsigned char>(turtle[i])) == 'M') {
      ++i;
      long x = 0, y = 0;
      bool relative = i < turtle.size() && (turtle[i] == '+' || turtle[i] == '-');
      if (!ReadSigned(turtle, i, x) || i >= turtle.size() || turtle[i] != ',') return false;
      ++i;
      if (!ReadSigned(turtle, i, y)) return false;
      if (relative) {
        gx_ = ClampToInt((long long)gx_ + x);
        gy_ = ClampToInt((long long)gy_ + y);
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
  // Only the screen can be captured: a rectangle reaching past an edge is
  // cut there, and one wholly off the screen gives an empty block.
  if (!ClipRectangle(x1, y1, x2, y2)) return ImageBlock(4, 0);
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  ImageBlock block(ImageBlockSize(w, h), 0);
  block[0] = uint8_t(w & 0xFF);
  block[1] = uint8_t(w >> 8);
  block[2] = uint8_t(h & 0xFF);
  block[3] = uint8_t(h >> 8);
  const int bpr = (w + 7) / 8;
  const uint8_t last_mask = uint8_t(0xFF << ((8 - w % 8) % 8));  // padding bits stay 0
  uint8_t* out = block.data() + 4;
  for (int y = y1; y <= y2; ++y)
    for (int p = 0; p < 4; ++p) {
      const uint8_t* row = &planes[size_t(p)][size_t(y) * kBytesPerRow];
      for (int j = 0; j < bpr; ++j) *out++ = BitsAt(row, kBytesPerRow, x1 + 8 * j);
      out[-1] &= last_mask;
    }
  return block;
}

void Screen::Put(int x, int y, const ImageBlock& block, PutMode mode) {
  if (block.size() < 4) return;
  const int w = block[0] | (block[1] << 8), h = block[2] | (block[3] << 8);
  if (w == 0 || h == 0 || block.size() < ImageBlockSize(w, h)) return;  // a truncated block draws nothing
  const int bpr = (w + 7) / 8;
  // The destination pixels, cut to the screen (64-bit: x + w may overflow).
  const long long dx1 = std::max<long long>(x, 0), dx2 = std::min<long long>((long long)x + w - 1, kScreenWidth - 1);
  const long long dy1 = std::max<long long>(y, 0), dy2 = std::min<long long>((long long)y + h - 1, kScreenHeight - 1);
  if (dx1 > dx2 || dy1 > dy2) return;
  const int b1 = int(dx1 >> 3), b2 = int(dx2 >> 3);
  for (long long sy = dy1; sy <= dy2; ++sy) {
    const uint8_t* src_row = &block[4 + size_t(sy - y) * 4 * size_t(bpr)];
    for (int p = 0; p < 4; ++p) {
      const uint8_t* src = src_row + p * bpr;
      uint8_t* dst = &planes[size_t(p)][size_t(sy) * kBytesPerRow];
      for (int b = b1; b <= b2; ++b) {
        uint8_t mask = 0xFF;
        if (b == b1) mask &= uint8_t(0xFF >> (dx1 & 7));
        if (b == b2) mask &= uint8_t(0xFF << (7 - (dx2 & 7)));
        const uint8_t bits = BitsAt(src, bpr, int(8LL * b - x));
        switch (mode) {
          case PutMode::Replace: dst[b] = uint8_t((dst[b] & ~mask) | (bits & mask)); break;
          case PutMode::And: dst[b] = uint8_t(dst[b] & (bits | ~mask)); break;
          case PutMode::Or: dst[b] = uint8_t(dst[b] | (bits & mask)); break;
        }
      }
    }
  }
}

void Screen::ScrollCells(int col1, int row1, int col2, int row2, int lines, bool up, int fill) {
  // The window is cut to the screen; one wholly off it does nothing.
  if (col1 > col2) std::swap(col1, col2);
  if (row1 > row2) std::swap(row1, row2);
  col1 = std::max(col1, 0);
  col2 = std::min(col2, kBytesPerRow - 1);
  row1 = std::max(row1, 0);
  row2 = std::min(row2, kTextRows - 1);
  if (col1 > col2 || row1 > row2) return;
  int rows = row2 - row1 + 1;
  if (lines <= 0 || lines >= rows) lines = rows;  // clear the whole window
  int x1 = col1 * 8, x2 = col2 * 8 + 7;
  size_t bytes = size_t(col2 - col1 + 1);
  int y_top = row1 * 16, y_bottom = row2 * 16 + 15, shift = lines * 16;
  auto move_row = [&](int to, int from) {
    for (int p = 0; p < 4; ++p)
      std::memmove(&planes[size_t(p)][size_t(to) * kBytesPerRow + size_t(col1)],
                   &planes[size_t(p)][size_t(from) * kBytesPerRow + size_t(col1)], bytes);
  };
  if (up) {
    for (int y = y_top; y + shift <= y_bottom; ++y) move_row(y, y + shift);
    FillBox(x1, y_bottom - shift + 1, x2, y_bottom, fill);
  } else {
    for (int y = y_bottom; y - shift >= y_top; --y) move_row(y, y - shift);
    FillBox(x1, y_top, x2, y_top + shift - 1, fill);
  }
}

Rgb6 Screen::GetPalette(int entry) const { return palette[size_t(entry & 15)]; }

void Screen::SetPalette(int entry, Rgb6 colour) {
  colour.r &= 63;
  colour.g &= 63;
  colour.b &= 63;
  palette[size_t(entry & 15)] = colour;
}

}  // namespace vex
