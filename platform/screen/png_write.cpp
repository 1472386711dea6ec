/*
 * Turns the graphics or text screen into a buffer of one colour index per byte and saves it as a
 * palette PNG. Both writers end in the same path, which writes a temporary file and renames it.
 * The text rendering clears the whole buffer first, so the cursor has to be drawn after it.
 */
#include "platform/screen/png_write.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/screen/console_font.h"

namespace vex {

namespace {

std::string WriteIndexedTo(const std::string& path, const uint8_t* indexes, const Palette16& palette);

// Writes the PNG beside its place and moves it there, so a reader never
// sees half a file and a failed write leaves an older screenshot intact.
std::string WriteIndexed(const std::string& path, const uint8_t* indexes, const Palette16& palette) {
  const std::string part = path + ".part";
  // The rename runs only once the file has been written and closed without error. The message
  // names the final path, not the temporary one.
  if (!WriteIndexedTo(part, indexes, palette).empty() || std::rename(part.c_str(), path.c_str()) != 0) {
    std::remove(part.c_str());
    return "cannot write the screenshot " + path;
  }
  return {};
}

std::string WriteIndexedTo(const std::string& path, const uint8_t* indexes, const Palette16& palette) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return "cannot create " + path;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Errors in the libpng calls below return here through longjmp, which frees the structs and
  // closes the file.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return "cannot write " + path;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  // Adding 31, about half the divisor, rounds to the nearest value: 11 gives 2836 / 63 = 45, where
  // plain division would give 44.
  for (int i = 0; i < 16; ++i) {
    // 0-63 to 0-255, rounded.
    colours[i].red = png_byte((palette[size_t(i)].r * 255 + 31) / 63);
    colours[i].green = png_byte((palette[size_t(i)].g * 255 + 31) / 63);
    colours[i].blue = png_byte((palette[size_t(i)].b * 255 + 31) / 63);
  }
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  for (int y = 0; y < kScreenHeight; ++y)
    png_write_row(png, const_cast<png_bytep>(indexes + size_t(y) * kScreenWidth));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered data, so a write error may show up only here.
  return std::fclose(f) == 0 ? std::string() : "cannot write " + path;
}

}  // namespace

// The loops stay on the screen, so Point never returns its -1 and each index fits a byte.
std::string WriteScreenPng(const std::string& path, const Screen& screen) {
  std::vector<uint8_t> indexes(size_t(kScreenWidth) * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) indexes[size_t(y) * kScreenWidth + size_t(x)] = uint8_t(screen.Point(x, y));
  return WriteIndexed(path, indexes.data(), screen.palette);
}

void RenderConsole(const TextConsole& console, const uint8_t* font, uint8_t* indexes) {
  if (!font) font = kConsoleFont.data();
  std::fill(indexes, indexes + size_t(kScreenWidth) * kScreenHeight, uint8_t(0));
  // Centres the text rows vertically; DrawConsoleCursor uses the same formula and must stay in
  // step.
  const int top = (kScreenHeight - TextConsole::kRows * 16) / 2;
  for (int r = 0; r < TextConsole::kRows; ++r)
    for (int c = 0; c < TextConsole::kCols; ++c) {
      const auto& cell = console.Cells()[size_t(r)][size_t(c)];
      // The font holds 128 glyphs of 16 bytes, so a higher code would read past its end; such a
      // cell stays colour 0.
      if (cell.ch >= 128) continue;
      for (int v = 0; v < 16; ++v) {
        uint8_t bits = font[cell.ch * 16 + v];
        uint8_t* row = indexes + size_t(top + r * 16 + v) * kScreenWidth + size_t(c * 8);
        // The top bit is the leftmost pixel; clear bits leave the background at 0.
        for (int u = 0; u < 8; ++u)
          if (bits & (0x80 >> u)) row[u] = cell.colour;
      }
    }
}

void DrawConsoleCursor(const TextConsole& console, uint8_t* indexes) {
  const int top = (kScreenHeight - TextConsole::kRows * 16) / 2;
  // The cursor position counts from 1; clamping keeps the underline inside the buffer.
  const int row = std::clamp(console.Row(), 1, TextConsole::kRows) - 1;
  const int col = std::clamp(console.Col(), 1, TextConsole::kCols) - 1;
  for (int v = 14; v < 16; ++v)
    std::fill_n(indexes + size_t(top + row * 16 + v) * kScreenWidth + size_t(col * 8), 8, uint8_t(7));
}

std::string WriteConsolePng(const std::string& path, const TextConsole& console, const uint8_t* font) {
  std::vector<uint8_t> indexes(size_t(kScreenWidth) * kScreenHeight);
  RenderConsole(console, font, indexes.data());
  return WriteIndexed(path, indexes.data(), StandardPalette());
}

}  // namespace vex
