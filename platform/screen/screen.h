#pragma once
// The emulated 640 x 480, 16-colour graphics screen, kept as four bit planes
// of 38400 bytes the way the game's programs expect to read and write them.
// Every operation clips: nothing is ever written outside the planes.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/palette16.h"

namespace vex {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kBytesPerRow = kScreenWidth / 8;              // 80
inline constexpr int kPlaneBytes = kBytesPerRow * kScreenHeight;   // 38400

enum class PutMode { Replace, And, Or };

// Image block: 16-bit width, 16-bit height (little-endian), then for each
// row top to bottom the four planes 0-3 of ceil(width/8) bytes, leftmost pixel
// in the most significant bit.
using ImageBlock = std::vector<uint8_t>;
size_t ImageBlockSize(int width, int height);

class Screen {
 public:
  Screen();

  // Bit planes: byte (y * 80 + x / 8), bit 7 - (x % 8). On a cache line's
  // start (each plane is 600 lines long, so all four are): the text drawer
  // and the frame conversion write them 32 bytes at a time, and a screen
  // that happened to land 16 bytes off made every other such write a split
  // one (HanPrint took 7.0 us a screen instead of 5.5).
  alignas(64) std::array<std::array<uint8_t, kPlaneBytes>, 4> planes{};
  Palette16 palette = StandardPalette();

  void Clear(int colour = 0);
  void Plot(int x, int y, int colour);
  void Plot(int x, int y);                 // in the draw colour
  int Point(int x, int y) const;           // -1 off the screen
  void Line(int x1, int y1, int x2, int y2, int colour);
  void Box(int x1, int y1, int x2, int y2, int colour);      // outline
  void FillBox(int x1, int y1, int x2, int y2, int colour);

  // Graphics position and draw colour used by Plot(x, y) and Draw().
  void MoveTo(int x, int y);
  void SetDrawColour(int colour);
  int GraphicsX() const { return gx_; }
  int GraphicsY() const { return gy_; }

  // Turtle drawing from the graphics position: Cn, Un, Dn, Ln, Rn, BM+x,-y.
  // Returns false (drawing what came before) on a malformed string.
  bool Draw(std::string_view turtle);

  ImageBlock Capture(int x1, int y1, int x2, int y2) const;
  void Put(int x, int y, const ImageBlock& block, PutMode mode);

  // Video-BIOS style window scroll over text cells (0-based, inclusive).
  // up: rows move up by `lines`; rows that come free are filled with `fill`.
  // lines 0 (or more than the window) clears the window.
  void ScrollCells(int col1, int row1, int col2, int row2, int lines, bool up, int fill);

  Rgb6 GetPalette(int entry) const;
  void SetPalette(int entry, Rgb6 colour);

 private:
  int gx_ = 0, gy_ = 0;
  int draw_colour_ = 15;
};

}  // namespace vex
