#pragma once
// PNG pictures as plain values, through libpng: any PNG read into RGBA
// (with its palette indexes kept when it has them), and indexed PNGs
// written from colour indexes.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vex {

using Rgb8 = std::array<uint8_t, 3>;

struct PngPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;     // 4 bytes a pixel, row by row
  std::vector<uint8_t> indexes;  // one a pixel, for a palette PNG only
  std::vector<Rgb8> palette;     // a palette PNG's PLTE
  Rgb8 At(int x, int y) const {
    const uint8_t* p = &rgba[size_t(y * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
};

// nullopt with the reason in `error` for bytes that are no readable PNG.
std::optional<PngPicture> DecodePng(const std::vector<uint8_t>& bytes, std::string& error);

// An 8-bit palette PNG; `indexes` holds width x height entries of `palette`.
std::vector<uint8_t> EncodeIndexedPng(int width, int height, const std::vector<uint8_t>& indexes,
                                      const std::vector<Rgb8>& palette);
// An 8-bit RGBA PNG; `rgba` holds 4 bytes a pixel, row by row. Empty when
// it cannot be made.
std::vector<uint8_t> EncodeRgbaPng(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace vex
