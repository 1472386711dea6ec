#include "hangul/text/johab_unicode.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "hangul/text/encoding_scan.h"
#include "hangul/text/johab.h"
#include "hangul/text/ksx1001_table.h"
#include "hangul/text/text_encoding.h"

namespace vex {

// D4 81 - D4 9F are drawn as the English font draws the control bytes 01 -
// 1F; D4 B0 - D4 FD follow the IBM PC's shades, box lines, Greek letters
// and signs, where D4 FA is a framed return key.
// A row for each 16 trails, 80 to F0.
// clang-format off
const std::array<char32_t, 128> kSymbolChars = {
    0xF780, U'☺',  U'☻',  U'♥',  U'♦',  U'♣',  U'♠',  U'•',  U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►',   U'◄',  U'↕',  U'‼',  U'¶',  U'§',  U'▬',  U'↨',  U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    U'日',  U'月', U'火', U'水', U'木', U'金', U'土', U'年', U'◉', U'⌐', U'¬', U'½', U'¼', U'▁', U'∿', 0xF7AF,
    U'░',   U'▒',  U'▓',  U'│',  U'┤',  U'╡',  U'╢',  U'╖',  U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└',   U'┴',  U'┬',  U'├',  U'─',  U'┼',  U'╞',  U'╟',  U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨',   U'╤',  U'╥',  U'╙',  U'╘',  U'╒',  U'╓',  U'╫',  U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α',   U'ß',  U'Γ',  U'π',  U'Σ',  U'σ',  U'µ',  U'τ',  U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡',   U'±',  U'≥',  U'≤',  U'⌠',  U'⌡',  U'÷',  U'≈',  U'°', U'∙', U'⏎', U'√', U'ⁿ', U'²', 0xF7FE, 0xF7FF};
// clang-format on

namespace {

using johab_detail::CodeOf;
using johab_detail::kCompat;
using johab_detail::kMedial;

constexpr int kFill = -1, kBad = -2;

// A syllable component's Johab code as its place in Unicode's order.
constexpr int InitialIndex(unsigned code) {
  return code == 1 ? kFill : code >= 2 && code <= 20 ? int(code) - 2 : kBad;
}
constexpr std::array<int8_t, 32> kMedialIndex = [] {
  std::array<int8_t, 32> t{};
  t.fill(kBad);
  t[2] = kFill;
  for (int v = 0; v < 21; ++v) t[kMedial[v]] = int8_t(v);
  return t;
}();
// 0 for no final, as Unicode counts them.
constexpr int FinalIndex(unsigned code) {
  if (code == 1) return 0;
  if (code >= 2 && code <= 17) return int(code) - 1;
  if (code >= 19 && code <= 29) return int(code) - 2;
  return kBad;
}

// The compatibility jamo of the 27 finals, in Unicode's order of finals.
constexpr char32_t kFinalJamo[27] = {U'ㄱ', U'ㄲ', U'ㄳ', U'ㄴ', U'ㄵ', U'ㄶ', U'ㄷ', U'ㄹ', U'ㄺ',
                                     U'ㄻ', U'ㄼ', U'ㄽ', U'ㄾ', U'ㄿ', U'ㅀ', U'ㅁ', U'ㅂ', U'ㅄ',
                                     U'ㅅ', U'ㅆ', U'ㅇ', U'ㅈ', U'ㅊ', U'ㅋ', U'ㅌ', U'ㅍ', U'ㅎ'};

// A syllable of an initial and a vowel, or one jamo alone (the others
// fill) as its compatibility jamo: a consonant that can begin a syllable
// has its initial form as its code, and its final-only form (which the
// font draws too) reads as the same jamo. Fill alone is no character.
std::optional<char32_t> SyllableChar(uint16_t code) {
  const unsigned i = code >> 10 & 31, m = code >> 5 & 31, f = code & 31;
  const int l = InitialIndex(i), v = kMedialIndex[m], t = FinalIndex(f);
  if (l == kBad || v == kBad || t == kBad) return std::nullopt;
  if (l >= 0 && v >= 0) return char32_t(0xAC00 + (l * 21 + v) * 28 + t);
  if (l == kFill && v == kFill) return t > 0 ? std::optional<char32_t>(kFinalJamo[t - 1]) : std::nullopt;
  if (t > 0) return std::nullopt;  // a final with only one of the other two
  for (size_t k = 0; k < std::size(kCompat); ++k)
    if (CodeOf(kCompat[k].i, kCompat[k].m, kCompat[k].f) == code) return char32_t(0x3131 + k);
  return std::nullopt;
}

std::optional<unsigned> SymbolTrail(char32_t c) {
  if (c >= kPrivateSymbols + 0x80 && c <= kPrivateSymbols + 0xFF) return unsigned(c - kPrivateSymbols);
  for (unsigned k = 0; k < kSymbolChars.size(); ++k)
    if (kSymbolChars[k] == c) return 0x80 + k;
  return std::nullopt;
}

// The KS X 1001 table by character, made once: (character, cell).
const std::vector<std::pair<uint16_t, uint16_t>>& KsByChar() {
  static const std::vector<std::pair<uint16_t, uint16_t>> table = [] {
    std::vector<std::pair<uint16_t, uint16_t>> t;
    for (int cell = 0; cell < kKsCells; ++cell)
      if (kKsChars[size_t(cell)]) t.emplace_back(kKsChars[size_t(cell)], uint16_t(cell));
    std::sort(t.begin(), t.end());
    return t;
  }();
  return table;
}

std::optional<uint16_t> KsPair(char32_t c) {
  if (c > 0xFFFF) return std::nullopt;
  const auto& table = KsByChar();
  const auto at = std::lower_bound(table.begin(), table.end(), std::pair<uint16_t, uint16_t>(uint16_t(c), 0));
  if (at == table.end() || at->first != c) return std::nullopt;
  return uint16_t(KsLead(at->second / kKsTrails) << 8 | KsTrail(at->second % kKsTrails));
}

}  // namespace

std::optional<char32_t> UnicodeOfJohab(unsigned lead, unsigned trail) {
  if (lead < 0x80 || lead > 0xFF || trail > 0xFF) return std::nullopt;
  if (lead == 0xD4) return trail >= 0x80 ? std::optional<char32_t>(kSymbolChars[trail - 0x80]) : std::nullopt;
  if (lead <= 0xD3) return SyllableChar(uint16_t(lead << 8 | trail));
  const int cell = KsCell(lead, trail);
  if (cell < 0 || kKsChars[size_t(cell)] == 0) return std::nullopt;
  return char32_t(kKsChars[size_t(cell)]);
}

// The font's symbols come before the KS X 1001 codes of the same
// characters: the font draws the first and not the second.
std::optional<uint16_t> JohabOfUnicode(char32_t c) {
  if (c < 0x80) return std::nullopt;
  if (const uint16_t code = JohabCodeOf(c); code != 0xFFFF) return code;
  if (const std::optional<unsigned> trail = SymbolTrail(c)) return uint16_t(0xD400 | *trail);
  return KsPair(c);
}

std::string JohabToShownUtf8(std::string_view johab) {
  constexpr char32_t kReplacement = 0xFFFD;
  std::string out;
  out.reserve(johab.size() * 3 / 2);
  for (size_t k = 0; k < johab.size(); ++k) {
    const auto b = static_cast<unsigned char>(johab[k]);
    if (b == '\t' || b == '\n' || (b >= 0x20 && b < 0x7F)) {
      out += char(b);
    } else if (b == 0) {
      out += ' ';
    } else if (b < 0x20) {
      PutUtf8(out, kSymbolChars[b]);  // the same pictures
    } else if (b == 0x7F) {
      PutUtf8(out, U'⌂');
    } else if (k + 1 < johab.size()) {
      PutUtf8(out, UnicodeOfJohab(b, static_cast<unsigned char>(johab[++k])).value_or(kReplacement));
    } else {
      PutUtf8(out, kReplacement);
    }
  }
  return out;
}

namespace {

// Length of the UTF-8 sequence that starts with byte b (1 for a stray byte).
size_t Utf8Length(unsigned char b) {
  if (b >= 0xF8) return 1;
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string Utf8ToJohab(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out.push_back(char(b));
      ++i;
      continue;
    }
    char32_t c = 0;
    if (const size_t len = Utf8At(utf8, i, c)) {
      const std::optional<uint16_t> code = JohabOfUnicode(c);
      if (code)
        out.append({char(*code >> 8), char(*code & 0xFF)});
      else
        out.push_back('?');
      i += len;
      continue;
    }
    // A broken sequence ends at the first byte that cannot continue it.
    size_t want = Utf8Length(b), n = 1;
    while (n < want && i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
    out.push_back('?');
    i += n;
  }
  return out;
}

std::string JohabToUtf8(std::string_view johab) {
  std::string out;
  for (size_t i = 0; i < johab.size();) {
    const auto b = static_cast<unsigned char>(johab[i]);
    if (b < 0x80) {
      out.push_back(char(b));
      ++i;
      continue;
    }
    // A lead byte always takes the next byte with it, whatever that is;
    // a lead byte cut off at the end is one bad character.
    const std::optional<char32_t> c =
        i + 1 < johab.size() ? UnicodeOfJohab(b, static_cast<unsigned char>(johab[i + 1])) : std::nullopt;
    if (c)
      PutUtf8(out, *c);
    else
      out.push_back('?');
    i += 2;
  }
  return out;
}

}  // namespace vex
