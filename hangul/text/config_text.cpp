#include "hangul/text/config_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/base/simd.h"

#include "platform/base/byte_runs.h"
#include "platform/base/text.h"

namespace vex {
namespace {

std::string Shifted(std::string_view text, int by) {
  // Trimming comes first because padding is stored unshifted; once shifted, blanks would no longer
  // be blanks.
  std::string out = RightTrim(text);
  for (char& c : out) c = char(uint8_t(static_cast<unsigned char>(c) + by));
  return out;
}

}  // namespace

// Adding 256 - 3 = 253 undoes the shift: 'D' (68) gives 321, which wraps to 65, 'A'.
std::string DecodeText(std::string_view stored) { return Shifted(stored, 256 - kConfigTextShift); }

std::string EncodeText(std::string_view text) { return Shifted(text, kConfigTextShift); }

namespace {

// Every byte of a word plus the shift, each on its own (no carry from one
// byte into the next): the low seven bits add, the top bit flips with them.
uint64_t ShiftedWord(uint64_t w) {
  constexpr uint64_t kLow = 0x7F7F7F7F7F7F7F7Full, kShift = 0x0101010101010101ull * kConfigTextShift;
  return ((w & kLow) + kShift) ^ (w & ~kLow);
}

template <class Word>
void ShiftWordAt(const char* from, uint8_t* to) {
  Word w;
  std::memcpy(&w, from, sizeof w);
  w = Word(ShiftedWord(w));
  std::memcpy(to, &w, sizeof w);
}

// The text's n bytes shifted into out, in 16-byte moves, or whole words
// where there are no vectors and for a short text (the last move
// overlapping the one before it), never reading past the text: a loop
// adding byte by byte cost more than the rest of a stored line.
void ShiftRun(const char* text, size_t n, uint8_t* out) {
#if VEX_SSE2
  if (n >= 16) {
    const __m128i shift = _mm_set1_epi8(char(kConfigTextShift));
    auto at = [&](size_t i) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_add_epi8(v, shift));
    };
    for (size_t i = 0; i + 16 < n; i += 16) at(i);
    at(n - 16);
    return;
  }
#endif
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8) ShiftWordAt<uint64_t>(text + i, out + i);
    ShiftWordAt<uint64_t>(text + n - 8, out + n - 8);
  } else if (n >= 4) {
    ShiftWordAt<uint32_t>(text, out);
    ShiftWordAt<uint32_t>(text + n - 4, out + n - 4);
  } else {
    for (size_t i = 0; i < n; ++i) out[i] = uint8_t(static_cast<unsigned char>(text[i]) + kConfigTextShift);
  }
}

}  // namespace

size_t EncodeTextInto(std::string_view text, uint8_t* out) {
  const std::string_view kept = RightTrimmed(text);
  ShiftRun(kept.data(), kept.size(), out);
  return kept.size();
}

// Trimmed before it is cut, as EncodeText and then PutField would: a
// blank inside the text that the cut makes its end is shifted too.
void EncodeTextField(std::string_view text, uint8_t* record, size_t width) {
  const std::string_view kept = RightTrimmed(text).substr(0, width);
  const size_t n = kept.size();
  ShiftRun(kept.data(), n, record);
  FillBytes(record + n, ' ', width - n);
}

}  // namespace vex
