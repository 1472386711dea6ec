#include "tools/fontgen/han_fit.h"

#include <bit>

#include "hangul/glyphs.h"
#include "hangul/text/johab.h"

namespace fontgen {
namespace {


// A component is named by its byte offset in the font, divided by 32.
int ComponentsOf(int index, int out[3]) {
  vex::ComponentOffsets o = vex::SyllableOffsets(SyllableAt(index).johab);
  out[0] = int(o.initial / 32);
  out[1] = int(o.medial / 32);
  if (!o.has_final) return 2;
  out[2] = int(o.final / 32);
  return 3;
}

constexpr int kComponents = 11520 / 32;

struct Problem {
  std::vector<std::array<int, 3>> parts;  // per syllable
  std::vector<int> part_count;
  std::vector<std::vector<int>> users;    // per component: syllables using it
};

Problem BuildProblem() {
  Problem p;
  p.parts.resize(kSyllables);
  p.part_count.resize(kSyllables);
  p.users.resize(kComponents);
  for (int s = 0; s < kSyllables; ++s) {
    int c[3];
    p.part_count[size_t(s)] = ComponentsOf(s, c);
    for (int k = 0; k < p.part_count[size_t(s)]; ++k) {
      p.parts[size_t(s)][size_t(k)] = c[k];
      p.users[size_t(c[k])].push_back(s);
    }
  }
  return p;
}

bool TargetBit(const Glyph& g, int pixel) { return (g[size_t(pixel / 8)] >> (7 - pixel % 8)) & 1; }

// The search state of one pixel position: each component's bit and, per
// syllable, how many of its components draw the pixel.
struct PixelState {
  const Problem& p;
  const std::vector<uint8_t>& target;
  const std::vector<int8_t>& fixed;  // per component: -1 free, else its bit
  std::vector<uint8_t> on;
  std::vector<int> lit;

  PixelState(const Problem& problem, const std::vector<uint8_t>& t, const std::vector<int8_t>& f)
      : p(problem), target(t), fixed(f), on(kComponents, 0), lit(kSyllables, 0) {
    for (int c = 0; c < kComponents; ++c)
      if (fixed[size_t(c)] == 1) Flip(c);
  }
  bool Free(int c) const { return !p.users[size_t(c)].empty() && fixed[size_t(c)] < 0; }

  // Wrong syllables removed by flipping component c (negative: added).
  int Gain(int c) const {
    int step = on[size_t(c)] ? -1 : 1;
    int gain = 0;
    for (int s : p.users[size_t(c)]) {
      bool t = target[size_t(s)];
      bool before = lit[size_t(s)] > 0, after = lit[size_t(s)] + step > 0;
      gain += int(before != t) - int(after != t);
    }
    return gain;
  }
  void Flip(int c) {
    int step = on[size_t(c)] ? -1 : 1;
    on[size_t(c)] = !on[size_t(c)];
    for (int s : p.users[size_t(c)]) lit[size_t(s)] += step;
  }
  bool TouchesWrong(int c) const {
    for (int s : p.users[size_t(c)])
      if ((lit[size_t(s)] > 0) != bool(target[size_t(s)])) return true;
    return false;
  }
};

// Flips single components while that lowers the number of wrong syllables.
// Only components next to a flipped one can have changed their gain, so a
// work list holds the ones to look at again.
void Descend(PixelState& st, const std::vector<std::vector<int>>& neighbours, std::vector<int> work) {
  std::vector<uint8_t> queued(kComponents, 0);
  for (int c : work) queued[size_t(c)] = 1;
  while (!work.empty()) {
    int c = work.back();
    work.pop_back();
    queued[size_t(c)] = 0;
    if (!st.Free(c) || st.Gain(c) <= 0) continue;
    st.Flip(c);
    for (int n : neighbours[size_t(c)])
      if (!queued[size_t(n)]) {
        queued[size_t(n)] = 1;
        work.push_back(n);
      }
  }
}

// Forces one component to its other value, lets its neighbours (the
// components that share a syllable with it) follow greedily, and keeps the
// change only when the whole is better. Escapes the local optima where a
// vowel and the consonants around it must change together.
bool Kick(PixelState& st, int c, const std::vector<std::vector<int>>& neighbours) {
  std::vector<int> flipped{c};
  int gain = st.Gain(c);
  st.Flip(c);
  for (bool improved = true; improved;) {
    improved = false;
    for (int n : neighbours[size_t(c)]) {
      int g = st.Free(n) ? st.Gain(n) : 0;
      if (g > 0) {
        gain += g;
        st.Flip(n);
        flipped.push_back(n);
        improved = true;
      }
    }
  }
  if (gain > 0) return true;
  for (auto it = flipped.rbegin(); it != flipped.rend(); ++it) st.Flip(*it);
  return false;
}

// Single flips, then kicks of the components in `area` (and of those next
// to a successful kick), until neither helps.
void Improve(PixelState& st, const std::vector<std::vector<int>>& neighbours, std::vector<int> area) {
  Descend(st, neighbours, area);
  std::vector<uint8_t> queued(kComponents, 0);
  for (int c : area) queued[size_t(c)] = 1;
  while (!area.empty()) {
    int c = area.back();
    area.pop_back();
    queued[size_t(c)] = 0;
    if (!st.Free(c) || !st.TouchesWrong(c)) continue;
    if (!Kick(st, c, neighbours)) continue;
    Descend(st, neighbours, neighbours[size_t(c)]);
    for (int n : neighbours[size_t(c)])
      if (!queued[size_t(n)]) {
        queued[size_t(n)] = 1;
        area.push_back(n);
      }
  }
}

std::vector<int> AllComponents() {
  std::vector<int> all;
  for (int c = kComponents - 1; c >= 0; --c) all.push_back(c);
  return all;
}

int Wrong(const PixelState& st) {
  int wrong = 0;
  for (int s = 0; s < kSyllables; ++s) wrong += (st.lit[size_t(s)] > 0) != bool(st.target[size_t(s)]);
  return wrong;
}

// Fits one pixel position: the bit of every component. Local search from
// a few starting points, keeping the best: the intersection of the syllables
// that use a component (which never draws a pixel that a syllable lacks),
// the majority of them, and nothing; then a few rounds of shaking.
std::vector<uint8_t> FitPixel(const Problem& p, const std::vector<std::vector<int>>& neighbours,
                              const std::vector<uint8_t>& target, const std::vector<int8_t>& fixed) {
  std::vector<uint8_t> best_on;
  int best = kSyllables + 1;
  for (int share : {100, 50, 101}) {  // per cent of users that must show the pixel
    PixelState st(p, target, fixed);
    for (int c = 0; c < kComponents; ++c) {
      const auto& users = p.users[size_t(c)];
      if (!st.Free(c)) continue;
      size_t shown = 0;
      for (int s : users) shown += target[size_t(s)];
      if (shown * 100 >= users.size() * size_t(share) && share <= 100) st.Flip(c);
    }
    Improve(st, neighbours, AllComponents());
    int wrong = Wrong(st);
    if (wrong < best) {
      best = wrong;
      best_on = st.on;
    }
    if (best == 0) break;
  }
  return best_on;
}

std::vector<std::vector<int>> Neighbours(const Problem& p) {
  std::vector<std::vector<uint8_t>> adjacent(kComponents, std::vector<uint8_t>(kComponents, 0));
  for (int s = 0; s < kSyllables; ++s)
    for (int a = 0; a < p.part_count[size_t(s)]; ++a)
      for (int b = 0; b < p.part_count[size_t(s)]; ++b)
        if (a != b) adjacent[size_t(p.parts[size_t(s)][size_t(a)])][size_t(p.parts[size_t(s)][size_t(b)])] = 1;
  std::vector<std::vector<int>> n(kComponents);
  for (int a = 0; a < kComponents; ++a)
    for (int b = 0; b < kComponents; ++b)
      if (adjacent[size_t(a)][size_t(b)]) n[size_t(a)].push_back(b);
  return n;
}

}  // namespace

Syllable SyllableAt(int index) {
  Syllable s;
  s.lead = index / (21 * 28);
  s.vowel = (index / 28) % 21;
  s.tail = index % 28;
  s.johab = vex::JohabCodeOf(char32_t(0xAC00 + index));
  return s;
}

std::vector<Glyph> SyllableTargets(const HexFont& font) {
  std::vector<Glyph> targets(kSyllables);
  for (int s = 0; s < kSyllables; ++s) {
    auto it = font.find(uint32_t(0xAC00 + s));
    if (it == font.end()) continue;
    for (int k = 0; k < 32; ++k) targets[size_t(s)][size_t(k)] = it->second.rows[k];
  }
  return targets;
}

std::vector<uint8_t> FitHanFont(const std::vector<Glyph>& targets, const Locks& locks) {
  Problem p = BuildProblem();
  std::vector<std::vector<int>> neighbours = Neighbours(p);
  std::vector<uint8_t> font(11520, 0);
  std::vector<uint8_t> target(kSyllables);
  for (int pixel = 0; pixel < 256; ++pixel) {
    for (int s = 0; s < kSyllables; ++s) target[size_t(s)] = TargetBit(targets[size_t(s)], pixel);
    std::vector<int8_t> fixed(kComponents, -1);
    for (const auto& [c, glyph] : locks) fixed[size_t(c)] = int8_t(TargetBit(glyph, pixel));
    std::vector<uint8_t> on = FitPixel(p, neighbours, target, fixed);
    for (int c = 0; c < kComponents; ++c)
      if (on[size_t(c)]) font[size_t(c) * 32 + size_t(pixel / 8)] |= uint8_t(0x80 >> (pixel % 8));
  }
  return font;
}

Glyph ComposeFrom(const std::vector<uint8_t>& han_font, int index) {
  Glyph g{};
  vex::ComposeSyllable(han_font.data(), SyllableAt(index).johab, g.data());
  return g;
}

int PixelDifference(const Glyph& a, const Glyph& b) {
  int d = 0;
  for (size_t k = 0; k < a.size(); ++k) d += std::popcount(unsigned(a[k] ^ b[k]));
  return d;
}

}  // namespace fontgen
