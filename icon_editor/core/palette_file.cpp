/*
 * Turns a 16-colour palette into its fixed byte form and back, and moves that form through the Dos
 * layer. Saving builds the whole buffer before WriteAll is called. Loading hands what ReadAll
 * returned to the decoder, so the length and range checks sit in one place.
 */
#include "icon_editor/core/palette_file.h"

namespace vex {

std::vector<uint8_t> EncodePaletteFile(const Palette16& palette) {
  std::vector<uint8_t> bytes(kPaletteFileSize, 0);
  for (size_t i = 0; i < 16; ++i) {
    const int parts[3] = {palette[i].r, palette[i].g, palette[i].b};
    // Two bytes per component: colour 15 blue lands at 2 * (45 + 2) = 94, the last word.
    for (size_t j = 0; j < 3; ++j) PutI16(&bytes[2 * (3 * i + j)], parts[j]);
  }
  return bytes;
}

PaletteRead DecodePaletteFile(const std::vector<uint8_t>& bytes) {
  PaletteRead r;
  // Tested before the length, or an empty buffer would count as kShort.
  if (bytes.empty()) {
    r.fault = PaletteFault::kMissing;
    return r;
  }
  if (bytes.size() < size_t(kPaletteFileSize)) {
    r.fault = PaletteFault::kShort;
    return r;
  }
  for (size_t i = 0; i < 16; ++i) {
    uint8_t parts[3];
    for (size_t j = 0; j < 3; ++j) {
      const int v = GetI16(&bytes[2 * (3 * i + j)]);
      if (v < 0 || v > 63) {
        // Drops the colours already stored: a fault in colour 9 must not leave 0-8 filled in.
        r = PaletteRead{};
        r.fault = PaletteFault::kBadValue;
        return r;
      }
      parts[j] = uint8_t(v);
    }
    r.palette[i] = Rgb6{parts[0], parts[1], parts[2]};
  }
  return r;
}

PaletteRead ReadPaletteFile(Dos& dos, std::string_view file_name) {
  auto bytes = dos.ReadAll(file_name);
  if (!bytes.ok()) {
    PaletteRead r;
    r.fault = bytes.error == dos_error::kFileNotFound || bytes.error == dos_error::kPathNotFound
                  ? PaletteFault::kMissing
                  : PaletteFault::kUnreadable;
    return r;
  }
  return DecodePaletteFile(bytes.value);
}

int WritePaletteFile(Dos& dos, std::string_view file_name, const Palette16& palette) {
  return dos.WriteAll(file_name, EncodePaletteFile(palette));
}


}  // namespace vex
