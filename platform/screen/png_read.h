#pragma once
// Reading screenshots back: a PNG as one byte per pixel (palette indexes for
// the palette PNGs the hosts write), with its palette. Tests and tools use
// it to look at what a program showed.

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vex {

struct PngImage {
  int width = 0, height = 0, colour_type = -1, bit_depth = 0;
  std::vector<png_color> palette;
  std::vector<uint8_t> pixels;  // one byte per pixel
  int At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// An empty image (width 0) when the file is missing or not a PNG.
PngImage ReadPng(const std::filesystem::path& path);

}  // namespace vex
