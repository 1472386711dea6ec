#include "tools/fontgen/shapes.h"

#include "hangul/glyphs.h"

namespace fontgen {
namespace {

const Glyph& Target(const std::vector<Glyph>& targets, int lead, int vowel, int tail) {
  return targets[size_t((lead * 21 + vowel) * 28 + tail)];
}

Glyph Full() {
  Glyph g;
  g.fill(0xFF);
  return g;
}

void And(Glyph& a, const Glyph& b) {
  for (size_t k = 0; k < a.size(); ++k) a[k] &= b[k];
}

// A pixel belongs to the vowel when nearly all its syllables show it; the
// vowel sits a row lower under a few tall initials.
constexpr int kVowelShare = 80;

}  // namespace

Locks InitialsOver(const std::vector<Glyph>& targets, const std::vector<int>& vowels,
                   const std::vector<int>& leads) {
  std::vector<Glyph> common(19, Full());
  for (int lead = 0; lead < 19; ++lead)
    for (int v : vowels)
      for (int tail = 1; tail < 28; ++tail) And(common[size_t(lead)], Target(targets, lead, v, tail));
  Glyph shared = Full();
  for (const Glyph& g : common) And(shared, g);
  Locks locks;
  for (int lead : leads) {
    Glyph g;
    for (size_t k = 0; k < g.size(); ++k) g[k] = uint8_t(common[size_t(lead)][k] & ~shared[k]);
    locks[int(vex::InitialOffset(7, lead + 1) / 32)] = g;
  }
  return locks;
}

namespace {

// Pixels shown by at least kVowelShare per cent of the syllables of vowel v
// with a final whose initial passes `use`.
template <class Use>
Glyph CommonPixels(const std::vector<Glyph>& targets, int v, Use use) {
  int count[256] = {}, syllables = 0;
  for (int lead = 0; lead < 19; ++lead) {
    if (!use(lead)) continue;
    for (int tail = 1; tail < 28; ++tail, ++syllables) {
      const Glyph& t = Target(targets, lead, v, tail);
      for (int px = 0; px < 256; ++px) count[px] += (t[size_t(px / 8)] >> (7 - px % 8)) & 1;
    }
  }
  Glyph g{};
  for (int px = 0; px < 256; ++px)
    if (count[px] * 100 >= syllables * kVowelShare) g[size_t(px / 8)] |= uint8_t(0x80 >> (px % 8));
  return g;
}

}  // namespace

Locks PureVowels(const std::vector<Glyph>& targets, const std::vector<int>& vowels) {
  auto narrow = [](int lead) { return lead == 0 || lead == 15; };  // ㄱ ㅋ
  Locks locks;
  for (int v : vowels) {
    Glyph others = CommonPixels(targets, v, [&](int lead) { return !narrow(lead); });
    // Under ㄱ and ㅋ alone the common pixels would take in their own
    // strokes too; keep only what the vowel shows under every initial.
    Glyph under_g = CommonPixels(targets, v, narrow);
    Glyph everyone = CommonPixels(targets, v, [](int) { return true; });
    And(under_g, everyone);
    locks[int(vex::MedialOffset(2, v + 1) / 32)] = under_g;
    locks[int(vex::MedialOffset(3, v + 1) / 32)] = others;
  }
  return locks;
}

}  // namespace fontgen
