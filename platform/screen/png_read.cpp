/*
 * Reads a PNG through libpng into a palette and rows of pixels. ReadPng owns the file and the
 * libpng structs, so both are released whether ReadInto finishes or is cut short; a failure gives
 * a default PngImage.
 */
#include "platform/screen/png_read.h"

#include <cstdio>

namespace vex {
namespace {

// libpng reports a broken file by a longjmp back to here: false then, and
// `out` is thrown away by the caller.
bool ReadInto(png_structp png, png_infop info, FILE* f, PngImage& out) {
  // Must come before the libpng calls below, as their errors jump here.
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, f);
  png_read_info(png, info);
  out.width = int(png_get_image_width(png, info));
  out.height = int(png_get_image_height(png, info));
  out.colour_type = png_get_color_type(png, info);
  out.bit_depth = png_get_bit_depth(png, info);
  png_colorp colours = nullptr;
  int n = 0;
  if (png_get_PLTE(png, info, &colours, &n)) out.palette.assign(colours, colours + n);
  // Unpacks small depths to one byte a pixel: 10 pixels of 4 bits fill 10 bytes, not 5.
  if (out.bit_depth < 8) png_set_packing(png);
  out.pixels.resize(size_t(out.width) * size_t(out.height));
  for (int y = 0; y < out.height; ++y) png_read_row(png, out.pixels.data() + size_t(y) * size_t(out.width), nullptr);
  return true;
}

}  // namespace

PngImage ReadPng(const std::filesystem::path& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  PngImage out;
  const bool ok = png && info && ReadInto(png, info, f, out);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return ok ? out : PngImage{};
}

}  // namespace vex
