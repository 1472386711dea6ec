#include "tools/appicons/app_icons.h"

#include <png.h>

#include <cstdio>

namespace vex {

std::array<uint8_t, 4> RgbaImage::At(int x, int y) const {
  const size_t at = (size_t(y) * size_t(size) + size_t(x)) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

namespace {

uint8_t To8Bit(uint8_t six) { return uint8_t((six * 255 + 31) / 63); }

}  // namespace

RgbaImage RenderAppIcon(const IconSheet& sheet, const AppIconSource& source, int size,
                        const Palette16& palette) {
  const Icon picture = CutIcon(sheet, source.icon);
  const Icon mask = source.mask ? CutIcon(sheet, source.mask) : Icon{};
  const int scale = size / kIconSize;
  RgbaImage image{size, std::vector<uint8_t>(size_t(size) * size_t(size) * 4)};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int u = x / scale, v = y / scale;
      const Rgb6 colour = palette[size_t(picture.At(u, v))];
      const bool see_through = source.mask && mask.At(u, v) == 15;
      uint8_t* px = &image.rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
      px[0] = To8Bit(colour.r);
      px[1] = To8Bit(colour.g);
      px[2] = To8Bit(colour.b);
      px[3] = see_through ? 0 : 255;
    }
  return image;
}

std::string WriteRgbaPng(const std::string& path, const RgbaImage& image) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return "cannot create " + path;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return "cannot write " + path;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(image.size), png_uint_32(image.size), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.size; ++y)
    png_write_row(png, const_cast<png_bytep>(&image.rgba[size_t(y) * size_t(image.size) * 4]));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0 ? std::string() : "cannot write " + path;
}

}  // namespace vex
