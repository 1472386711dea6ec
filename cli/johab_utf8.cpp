/*
 * Turns Johab text into UTF-8 one character at a time. The call operator walks the bytes and
 * settles ASCII, control bytes and a cut-off lead byte itself, while pairs go to TwoBytes, which
 * tries the symbol table, then a cache, then iconv. The iconv handle and the cache change during a
 * conversion, so two threads must not share one object.
 */
#include "cli/johab_utf8.h"

#include <array>

#include "hangul/text/text_encoding.h"

namespace vex::cli {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// What the font draws for D4 80 - D4 FF.
constexpr std::array<char32_t, 128> kSymbols = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    U'日', U'月', U'火', U'水', U'木', U'金', U'土', U'年', U'◉', U'⌐', U'¬', U'½', U'¼', U'▁', U'∿', U'▼',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'⏎', U'√', U'ⁿ', U'²', U' ', U' '};

// What the English font draws for the control bytes 01-1F.
constexpr std::array<char32_t, 32> kControlPictures = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};

}  // namespace

std::string Utf8Of(char32_t c) {
  std::string out;
  PutUtf8(out, c);
  return out;
}

JohabUtf8::JohabUtf8() : iconv_(iconv_open("UTF-8", "JOHAB")) {}

JohabUtf8::~JohabUtf8() {
  // iconv_open reports failure as -1. The object still works then, but pairs outside the symbol
  // table become U+FFFD.
  if (iconv_ != iconv_t(-1)) iconv_close(iconv_);
}

std::string JohabUtf8::TwoBytes(unsigned char lead, unsigned char trail) {
  // Answered before iconv, so the font's glyph wins: D4 C9 gives index 49 hex, or 73, which is ╔.
  if (lead == 0xD4 && trail >= 0x80) return Utf8Of(kSymbols[trail - 0x80]);
  unsigned key = unsigned(lead) << 8 | trail;
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  // U+FFFD stands unless a conversion succeeds. It is cached too, so a bad pair is tried once.
  std::string out = Utf8Of(kReplacement);
  if (iconv_ != iconv_t(-1)) {
    char in[2] = {char(lead), char(trail)};
    char buffer[16];
    char* in_p = in;
    char* out_p = buffer;
    size_t in_left = 2, out_left = sizeof buffer;
    // Resets the converter, so that a pair that failed earlier leaves no state behind.
    iconv(iconv_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(iconv_, &in_p, &in_left, &out_p, &out_left) != size_t(-1) && in_left == 0)
      out.assign(buffer, size_t(out_p - buffer));
  }
  cache_.emplace(key, out);
  return out;
}

std::string JohabUtf8::operator()(std::string_view johab) {
  std::string out;
  // An estimate: a syllable grows from two bytes to three.
  out.reserve(johab.size() * 3 / 2);
  for (size_t k = 0; k < johab.size(); ++k) {
    auto b = static_cast<unsigned char>(johab[k]);
    if (b == '\t' || b == '\n' || (b >= 0x20 && b < 0x7F)) {
      out += char(b);
    } else if (b < 0x20) {
      out += Utf8Of(kControlPictures[b]);
    } else if (b == 0x7F) {
      out += Utf8Of(U'⌂');
    } else if (k + 1 < johab.size()) {
      // The trail byte is consumed whatever its value, so a bad pair costs two bytes and gives one
      // U+FFFD.
      out += TwoBytes(b, static_cast<unsigned char>(johab[++k]));
    } else {
      out += Utf8Of(kReplacement);
    }
  }
  return out;
}

}  // namespace vex::cli
