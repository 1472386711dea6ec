/*
 * Turns an icon sheet into an indexed PNG and a decoded picture back into a sheet. Export walks
 * the icon area row by row and hands the colour numbers to the PNG encoder with the palette.
 * Import checks the size, starts from the caller's sheet and settles pixels one at a time: by the
 * picture's own index, then by an exact palette match, then, if remapping is on, by the nearest
 * colour. The first pixel left unsettled ends the import with its position in `error`.
 */
#include "interop/sheet_png.h"

#include <cstdio>

#include "interop/colour_scale.h"

namespace vex {
namespace {

int Distance(Rgb8 a, Rgb8 b) {
  int d = 0;
  for (int k = 0; k < 3; ++k)
    d += (int(a[size_t(k)]) - int(b[size_t(k)])) * (int(a[size_t(k)]) - int(b[size_t(k)]));
  return d;
}

// Compares after To6Bit, so 8-bit colours that fold to the same 6-bit value match alike. The
// lowest of equal entries wins; -1 means none.
int Exact(const Palette16& palette, Rgb8 colour) {
  Rgb6 c = To6Bit(colour);
  for (int k = 0; k < 16; ++k)
    if (palette[size_t(k)] == c) return k;
  return -1;
}

int Nearest(const Palette16& palette, Rgb8 colour) {
  int best = 0;
  // The strict < keeps the lowest index on a tie.
  for (int k = 1; k < 16; ++k)
    if (Distance(To8Bit(palette[size_t(k)]), colour) < Distance(To8Bit(palette[size_t(best)]), colour))
      best = k;
  return best;
}

std::string ColourWords(Rgb8 c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", c[0], c[1], c[2]);
  return buffer;
}

}  // namespace

std::vector<uint8_t> SheetPng(const IconSheet& sheet, const Palette16& palette) {
  std::vector<uint8_t> indexes;
  indexes.reserve(size_t(kSheetPngWidth * kSheetPngHeight));
  for (int y = 0; y < kSheetPngHeight; ++y)
    for (int x = 0; x < kSheetPngWidth; ++x) indexes.push_back(uint8_t(sheet.At(x, y)));
  return EncodeIndexedPng(kSheetPngWidth, kSheetPngHeight, indexes, PngPalette(palette));
}

SheetImport SheetFromPng(const PngPicture& picture, const Palette16& palette, bool remap,
                         const IconSheet& margins) {
  SheetImport out;
  bool whole = picture.width == kSheetWidth && picture.height == kSheetHeight;
  if (!whole && !(picture.width == kSheetPngWidth && picture.height == kSheetPngHeight)) {
    out.error = "the picture is " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                " pixels; a sheet is 112 x 48 (or 113 x 49 with its margins)";
    return out;
  }
  // A 112 x 48 picture overwrites only its own pixels, so column 112 and row 48 keep what
  // `margins` holds.
  out.sheet = margins;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      Rgb8 colour = picture.At(x, y);
      int index = -1;
      if (!picture.indexes.empty()) {
        int i = picture.indexes[size_t(y * picture.width + x)];
        // An index of 16 or more, or one whose colour is not that entry's, falls through to the
        // search by colour.
        if (i < 16 && palette[size_t(i)] == To6Bit(colour)) index = i;
      }
      if (index < 0) index = Exact(palette, colour);
      const bool see_through = picture.rgba[size_t(y * picture.width + x) * 4 + 3] < 128;
      if (index < 0 && remap) {
        // Reached only without a palette match: a transparent pixel of a palette colour keeps that
        // colour and is not counted.
        index = see_through ? 0 : Nearest(palette, colour);
        ++out.remapped;
        out.transparent += see_through ? 1 : 0;
      }
      if (index < 0) {
        const std::string where = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        out.error = see_through ? where + " is transparent, and a sheet has none (--remap makes it colour 0)"
                                : where + " has the colour " + ColourWords(colour) +
                                      ", which is not in the palette (--remap takes the nearest)";
        return out;
      }
      out.sheet.Set(x, y, index);
    }
  }
  return out;
}

}  // namespace vex
