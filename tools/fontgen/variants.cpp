/*
 * Builds restyled copies of a font made of 32-byte glyphs. Apply walks the font; each glyph goes
 * through Load into sixteen row words, through a style function, and back through Store.
 */
#include "tools/fontgen/variants.h"

#include <functional>

namespace fontgen {
namespace {

using Rows = std::array<uint16_t, 16>;

Rows Load(const uint8_t* g) {
  Rows r{};
  // The left byte goes on top, so a right shift carries pixels from the left half into the right
  // half.
  for (int k = 0; k < 16; ++k) r[size_t(k)] = uint16_t(g[2 * k] << 8 | g[2 * k + 1]);
  return r;
}

void Store(const Rows& r, uint8_t* g) {
  for (int k = 0; k < 16; ++k) {
    g[2 * k] = uint8_t(r[size_t(k)] >> 8);
    g[2 * k + 1] = uint8_t(r[size_t(k)]);
  }
}

// Pixels moving past the right or bottom edge are dropped.
Rows Right(const Rows& r, int n) {
  Rows o{};
  for (size_t k = 0; k < 16; ++k) o[k] = uint16_t(r[k] >> n);
  return o;
}
Rows Down(const Rows& r) {
  Rows o{};
  for (size_t k = 1; k < 16; ++k) o[k] = r[k - 1];
  return o;
}
Rows Or(const Rows& a, const Rows& b) {
  Rows o{};
  for (size_t k = 0; k < 16; ++k) o[k] = uint16_t(a[k] | b[k]);
  return o;
}
// Slanted: the top rows move right by up to three pixels, the bottom stays.
Rows Italic(const Rows& r) {
  Rows o{};
  // Integer division gives the steps: row 0 moves 3, rows 1-5 move 2, rows 6-10 move 1, rows 11-15
  // stay.
  for (size_t k = 0; k < 16; ++k) o[k] = uint16_t(r[k] >> ((15 - int(k)) / 5));
  return o;
}
Rows Bold(const Rows& r) { return Or(r, Right(r, 1)); }
Rows Shadow(const Rows& r) { return Or(r, Down(Right(r, 1))); }

Variant Apply(const std::string& name, const std::vector<uint8_t>& font,
              const std::function<Rows(const Rows&)>& style) {
  Variant v{name, font};
  // Trailing bytes short of a whole glyph stay as copied.
  for (size_t at = 0; at + 32 <= v.han_font.size(); at += 32) Store(style(Load(&font[at])), &v.han_font[at]);
  return v;
}

}  // namespace

// Slanting comes before the shadow, so each shadow row keeps the shift of the row it came from;
// the reverse order would bend it differently.
std::vector<Variant> HanVariants(const std::vector<uint8_t>& f) {
  return {
      Apply("bold", f, Bold),
      Apply("italic", f, Italic),
      Apply("bold italic", f, [](const Rows& r) { return Bold(Italic(r)); }),
      Apply("shadow", f, Shadow),
      Apply("heavy", f, [](const Rows& r) { return Or(Bold(r), Down(Bold(r))); }),
      Apply("tall bold", f, [](const Rows& r) { return Or(r, Down(r)); }),
      Apply("italic shadow", f, [](const Rows& r) { return Shadow(Italic(r)); }),
  };
}

}  // namespace fontgen
