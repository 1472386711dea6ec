/*
 * Measures how far glyphs composed from a component font stray from the target glyphs. The
 * differences are computed once per syllable, then summarised over whichever syllables a flag
 * vector selects, and the figures can be printed as one line.
 */
#include "tools/fontgen/fidelity.h"

#include <iconv.h>

#include <algorithm>
#include <cstdio>

namespace fontgen {

std::vector<int> SyllableDifferences(const std::vector<uint8_t>& han_font,
                                     const std::vector<Glyph>& targets) {
  std::vector<int> d(kSyllables);
  for (int s = 0; s < kSyllables; ++s)
    d[size_t(s)] = PixelDifference(ComposeFrom(han_font, s), targets[size_t(s)]);
  return d;
}

Fidelity Summarise(const std::vector<int>& differences, const std::vector<bool>& include) {
  Fidelity f;
  for (size_t s = 0; s < differences.size(); ++s) {
    // include is indexed alongside differences, so it must be at least as long.
    if (!include[s]) continue;
    int d = differences[s];
    ++f.syllables;
    f.wrong_pixels += d;
    f.exact += d == 0;
    // Exact matches count here as well.
    f.within4 += d <= 4;
    f.worst = std::max(f.worst, d);
  }
  return f;
}

std::vector<bool> KsX1001Syllables() {
  std::vector<bool> in(kSyllables, false);
  iconv_t cd = iconv_open("EUC-KR", "UTF-32LE");
  // Without the converter no syllable is selected, and a summary over the result has zero
  // syllables.
  if (cd == iconv_t(-1)) return in;
  for (int s = 0; s < kSyllables; ++s) {
    uint32_t cp = uint32_t(0xAC00 + s);
    // Low byte first, as UTF-32LE demands: U+AC00 becomes 00 AC 00 00.
    char src[4] = {char(cp & 0xFF), char(cp >> 8 & 0xFF), 0, 0};
    char dst[16];
    char* ip = src;
    char* op = dst;
    size_t il = 4, ol = sizeof dst;
    // Resets the converter, so a failed syllable cannot affect the next.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    in[size_t(s)] = r != size_t(-1) && op - dst == 2;
  }
  iconv_close(cd);
  return in;
}

std::string Describe(const char* title, const Fidelity& f) {
  char line[256];
  std::snprintf(line, sizeof line,
                "%s: %d syllables, %ld wrong pixels, exact %.1f%%, within 4 pixels %.1f%%, "
                "mean %.2f, worst %d",
                title, f.syllables, f.wrong_pixels, 100 * f.ExactShare(), 100 * f.Within4Share(),
                f.Mean(), f.worst);
  return line;
}

}  // namespace fontgen
