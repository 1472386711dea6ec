/*
 * Cuts a 16-colour tile out of an icon sheet, blows it up by a whole factor into RGBA pixels, and
 * stores the result as a PNG file. The rendered image passes from one function to the other by
 * value, and a writing failure comes back as text instead of an exception.
 */
#include "tools/appicons/app_icons.h"

#include <fstream>

#include "interop/colour_scale.h"
#include "interop/png_codec.h"

namespace vex {

std::array<uint8_t, 4> RgbaImage::At(int x, int y) const {
  const size_t at = (size_t(y) * size_t(size) + size_t(x)) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

RgbaImage RenderAppIcon(const IconSheet& sheet, const AppIconSource& source, int size,
                        const Palette16& palette) {
  const Icon picture = CutIcon(sheet, source.icon);
  const Icon mask = source.mask ? CutIcon(sheet, source.mask) : Icon{};
  // Whole-number division: size 48 gives scale 3, so x 0 to 2 all read tile column 0.
  const int scale = size / kIconSize;
  RgbaImage image{size, std::vector<uint8_t>(size_t(size) * size_t(size) * 4)};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int u = x / scale, v = y / scale;
      const Rgb6 colour = palette[size_t(picture.At(u, v))];
      // Testing source.mask first matters, since mask 0 leaves a default Icon that was never cut
      // from the sheet.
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
  const std::vector<uint8_t> bytes = EncodeRgbaPng(image.size, image.size, image.rgba);
  if (bytes.empty()) return "cannot encode " + path;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // A file that could not be opened ends here too, because the stream is already in a failed
  // state.
  return out.good() ? std::string() : "cannot write " + path;
}

}  // namespace vex
