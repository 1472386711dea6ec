#include "hangul/text/encoding_scan.h"

#include <array>
#include <bit>
#include <cstring>

#include "hangul/text/text_encoding.h"

#include "platform/base/simd.h"

namespace vex {
namespace {

// Which trails each lead takes, as one bit per kind of lead, so that a pair
// is checked with two table reads and no branch.
enum : uint8_t { kSyllableLead = 1, kSymbolLead = 2, kHanjaLead = 4 };

constexpr std::array<uint8_t, 256> kLeadKinds = [] {
  std::array<uint8_t, 256> t{};
  for (unsigned b = 0x84; b <= 0xD3; ++b) t[b] = kSyllableLead;
  t[0xD4] = kSymbolLead;
  for (unsigned b = 0xD8; b <= 0xDE; ++b) t[b] = kHanjaLead;
  for (unsigned b = 0xE0; b <= 0xF9; ++b) t[b] = kHanjaLead;
  return t;
}();

constexpr std::array<uint8_t, 256> kTrailKinds = [] {
  std::array<uint8_t, 256> t{};
  for (unsigned b = 0; b < 256; ++b) {
    if ((b >= 0x41 && b <= 0x7E) || (b >= 0x81 && b <= 0xFE)) t[b] |= kSyllableLead;
    if (b >= 0x80) t[b] |= kSymbolLead;
    if ((b >= 0x31 && b <= 0x7E) || (b >= 0x91 && b <= 0xFE)) t[b] |= kHanjaLead;
  }
  return t;
}();

// Are the eight bytes at `p` all ASCII? Texts are mostly ASCII runs between
// Korean words, and the portable checks pass a run a word at a time.
bool AsciiWord(const char* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return (word & 0x8080808080808080ull) == 0;
}

size_t FirstHighBytePortable(std::string_view text) {
  size_t at = 0;
  for (; at + 8 <= text.size(); at += 8)
    if (!AsciiWord(text.data() + at)) break;
  for (; at < text.size(); ++at)
    if (static_cast<unsigned char>(text[at]) >= 0x80) return at;
  return text.size();
}

std::optional<size_t> FirstNonJohabPortable(std::string_view text) {
  const char* p = text.data();
  const size_t n = text.size();
  for (size_t at = 0; at < n;) {
    if (at + 8 <= n && AsciiWord(p + at)) {
      at += 8;
      continue;
    }
    auto lead = static_cast<unsigned char>(p[at]);
    if (lead < 0x80) {
      ++at;
      continue;
    }
    if (at + 1 >= n || !JohabPair(lead, static_cast<unsigned char>(p[at + 1]))) return at;
    at += 2;
  }
  return std::nullopt;
}

bool IsUtf8Portable(std::string_view text) {
  const size_t n = text.size();
  for (size_t at = 0; at < n;) {
    if (at + 8 <= n && AsciiWord(text.data() + at)) {
      at += 8;
      continue;
    }
    char32_t c;
    size_t len = Utf8At(text, at, c);
    if (len == 0) return false;
    at += len;
  }
  return true;
}

// ---- 64 bytes at a time ----
//
// A byte of 0x80 or more that is not a trail leads a pair, and a high byte
// right after an ASCII byte (or at the start) is never a trail. So in each
// run of high bytes the leads are the 1st, 3rd, 5th ... byte, and a run of
// odd length lends its last lead the ASCII byte after it as trail. The SIMD
// forms classify every byte as if it led a pair with the byte after it;
// LeadsOf picks out the true leads, and a block is clean when none of them
// leads a bad pair.

// Bit k of `high` set for a high byte at k; `trail_in` when byte 0 is the
// trail of the block before. Returns the leads.
[[maybe_unused]] uint64_t LeadsOf(uint64_t high, uint64_t trail_in) {
  constexpr uint64_t kOddBits = 0xAAAAAAAAAAAAAAAAull;
  const uint64_t h = high & ~trail_in;
  const uint64_t run_starts = h & ~(h << 1);
  // Adding a run's start bit clears the run (the carry ends on the zero
  // after it): what stays of `h` are the runs that start on an even bit.
  const uint64_t even_runs = h + (run_starts & kOddBits);
  // Even bits of runs starting on even bits, odd bits of the others.
  return h & (even_runs ^ kOddBits);
}

struct PairMasks {
  uint64_t high;  // bytes of 0x80 or more
  uint64_t bad;   // bytes that would lead no Johab pair with the next byte
};

// Scans blocks of 64 bytes with `masks(p)` (which reads p[0] to p[64]) and
// the last block from a copy padded with zeros, which no lead takes as a
// trail: a lead at the very end is then a bad pair, as it must be.
template <class Masks>
[[gnu::always_inline]] inline std::optional<size_t> FirstNonJohabBlocks(std::string_view text, Masks masks) {
  const char* p = text.data();
  const size_t n = text.size();
  uint64_t trail_in = 0;
  auto first_bad = [&trail_in](PairMasks m) -> std::optional<size_t> {
    if ((m.high | trail_in) == 0) return std::nullopt;
    const uint64_t leads = LeadsOf(m.high, trail_in);
    trail_in = leads >> 63;
    if (const uint64_t bad = leads & m.bad) return size_t(std::countr_zero(bad));
    return std::nullopt;
  };
  size_t at = 0;
  for (; at + 64 < n; at += 64)
    if (auto bad = first_bad(masks(p + at))) return at + *bad;
  alignas(32) char last[128] = {};
  std::memcpy(last, p + at, n - at);
  if (auto bad = first_bad(masks(last))) return at + *bad;
  return std::nullopt;
}

#if VEX_SSE2
// Is each byte in lo..hi? Bytes are signed to SSE2, so the range is moved
// to start at -128 and one signed compare tells.
__m128i InRange16(__m128i x, int lo, int hi) {
  const __m128i moved = _mm_add_epi8(x, _mm_set1_epi8(char(0x80 - lo)));
  return _mm_cmpgt_epi8(_mm_set1_epi8(char(hi - lo - 0x7F)), moved);
}

// Only the top bit of each byte counts (it is what movemask keeps), so a
// trail's own top bit is the symbol rule "any trail of 0x80 or more".
uint32_t GoodPairs16(const char* p) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
  const __m128i syllable = InRange16(x, 0x84, 0xD3);
  const __m128i symbol = _mm_cmpeq_epi8(x, _mm_set1_epi8(char(0xD4)));
  const __m128i hanja = _mm_andnot_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(char(0xDF))), InRange16(x, 0xD8, 0xF9));
  const __m128i syllable_trail = _mm_or_si128(InRange16(t, 0x41, 0x7E), InRange16(t, 0x81, 0xFE));
  const __m128i hanja_trail = _mm_or_si128(InRange16(t, 0x31, 0x7E), InRange16(t, 0x91, 0xFE));
  const __m128i good = _mm_or_si128(_mm_or_si128(_mm_and_si128(syllable, syllable_trail), _mm_and_si128(symbol, t)),
                                    _mm_and_si128(hanja, hanja_trail));
  return uint32_t(_mm_movemask_epi8(good));
}

uint32_t HighBits16(const char* p) {
  return uint32_t(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
}

struct PairMasksSse2 {
  PairMasks operator()(const char* p) const {
    uint64_t high = 0, good = 0;
    for (int k = 0; k < 4; ++k) high |= uint64_t(HighBits16(p + 16 * k)) << (16 * k);
    if (high != 0)
      for (int k = 0; k < 4; ++k) good |= uint64_t(GoodPairs16(p + 16 * k)) << (16 * k);
    return {high, ~good};
  }
};

std::optional<size_t> FirstNonJohabSse2(std::string_view text) { return FirstNonJohabBlocks(text, PairMasksSse2{}); }

size_t FirstHighByteSse2(std::string_view text) {
  size_t at = 0;
  for (; at + 16 <= text.size(); at += 16)
    if (uint32_t high = HighBits16(text.data() + at)) return at + size_t(std::countr_zero(high));
  return at + FirstHighBytePortable(text.substr(at));
}

// ASCII sixteen bytes at a time, and each other character on its own.
bool IsUtf8Sse2(std::string_view text) {
  const size_t n = text.size();
  for (size_t at = 0; at < n;) {
    if (at + 16 <= n) {
      // From an ASCII byte on to the next high byte, or sixteen on.
      if (const uint32_t high = HighBits16(text.data() + at); (high & 1) == 0) {
        at += high ? size_t(std::countr_zero(high)) : 16;
        continue;
      }
    }
    char32_t c;
    size_t len = Utf8At(text, at, c);
    if (len == 0) return false;
    at += len;
  }
  return true;
}
#endif

#if VEX_AVX2_AT_RUN_TIME
__attribute__((target("avx2"))) inline __m256i InRange32(__m256i x, int lo, int hi) {
  const __m256i moved = _mm256_add_epi8(x, _mm256_set1_epi8(char(0x80 - lo)));
  return _mm256_cmpgt_epi8(_mm256_set1_epi8(char(hi - lo - 0x7F)), moved);
}

__attribute__((target("avx2"))) inline uint32_t GoodPairs32(const char* p) {
  const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
  const __m256i syllable = InRange32(x, 0x84, 0xD3);
  const __m256i symbol = _mm256_cmpeq_epi8(x, _mm256_set1_epi8(char(0xD4)));
  const __m256i hanja =
      _mm256_andnot_si256(_mm256_cmpeq_epi8(x, _mm256_set1_epi8(char(0xDF))), InRange32(x, 0xD8, 0xF9));
  const __m256i syllable_trail = _mm256_or_si256(InRange32(t, 0x41, 0x7E), InRange32(t, 0x81, 0xFE));
  const __m256i hanja_trail = _mm256_or_si256(InRange32(t, 0x31, 0x7E), InRange32(t, 0x91, 0xFE));
  const __m256i good =
      _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(syllable, syllable_trail), _mm256_and_si256(symbol, t)),
                      _mm256_and_si256(hanja, hanja_trail));
  return uint32_t(_mm256_movemask_epi8(good));
}

__attribute__((target("avx2"))) inline uint32_t HighBits32(const char* p) {
  return uint32_t(_mm256_movemask_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))));
}

struct PairMasksAvx2 {
  __attribute__((target("avx2"))) PairMasks operator()(const char* p) const {
    const uint64_t high = uint64_t(HighBits32(p)) | uint64_t(HighBits32(p + 32)) << 32;
    if (high == 0) return {0, ~uint64_t(0)};
    return {high, ~(uint64_t(GoodPairs32(p)) | uint64_t(GoodPairs32(p + 32)) << 32)};
  }
};

__attribute__((target("avx2"))) std::optional<size_t> FirstNonJohabAvx2(std::string_view text) {
  return FirstNonJohabBlocks(text, PairMasksAvx2{});
}

__attribute__((target("avx2"))) size_t FirstHighByteAvx2(std::string_view text) {
  size_t at = 0;
  for (; at + 32 <= text.size(); at += 32)
    if (uint32_t high = HighBits32(text.data() + at)) return at + size_t(std::countr_zero(high));
  return at + FirstHighByteSse2(text.substr(at));
}

// UTF-8 checked 32 bytes at a time by looking up each byte and the one
// before it by their halves: each table names the faults a byte half may
// take part in (one bit per fault), and a fault is there where all three
// lookups share its bit. The third and fourth bytes of long sequences are
// checked by the byte two or three places before.
enum : uint8_t {
  kTooShort = 1 << 0,   // a lead not followed by a continuation
  kTooLong = 1 << 1,    // ASCII followed by a continuation
  kOverlong3 = 1 << 2,  // E0 80..9F
  kTooLarge = 1 << 3,   // F4 90..BF, F5..FF 90..BF
  kSurrogate = 1 << 4,  // ED A0..BF
  kOverlong2 = 1 << 5,  // C0 or C1, then a continuation
  kOverlong4 = 1 << 6,  // F0 80..8F; shares its bit with F5..FF 80..8F
  kTwoConts = 1 << 7,   // a continuation after a continuation: right only as a 3rd or 4th byte
  kCarry = kTooShort | kTooLong | kTwoConts,  // faults any low half of the first byte may take part in
};

__attribute__((target("avx2"))) inline __m256i Lookup(__m256i halves, const uint8_t (&table)[16]) {
  return _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table))),
                             halves);
}

// The bytes of `now` moved `back` places later, the gap filled from the end of `before`.
template <int back>
__attribute__((target("avx2"))) inline __m256i Before(__m256i now, __m256i before) {
  return _mm256_alignr_epi8(now, _mm256_permute2x128_si256(before, now, 0x21), 16 - back);
}

constexpr uint8_t kFirstHigh[16] = {
    kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,  // ASCII
    kTwoConts, kTwoConts, kTwoConts, kTwoConts,                                      // continuations
    kTooShort | kOverlong2, kTooShort, kTooShort | kOverlong3 | kSurrogate,
    kTooShort | kTooLarge | kOverlong4};
constexpr uint8_t kFirstLow[16] = {
    kCarry | kOverlong3 | kOverlong2 | kOverlong4, kCarry | kOverlong2, kCarry, kCarry,
    kCarry | kTooLarge,  // F4
    kCarry | kTooLarge | kOverlong4, kCarry | kTooLarge | kOverlong4, kCarry | kTooLarge | kOverlong4,
    kCarry | kTooLarge | kOverlong4, kCarry | kTooLarge | kOverlong4, kCarry | kTooLarge | kOverlong4,
    kCarry | kTooLarge | kOverlong4, kCarry | kTooLarge | kOverlong4,
    kCarry | kTooLarge | kOverlong4 | kSurrogate,  // ED
    kCarry | kTooLarge | kOverlong4, kCarry | kTooLarge | kOverlong4};
constexpr uint8_t kSecondHigh[16] = {
    kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kOverlong4,  // 80..8F
    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,   // 90..9F
    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,   // A0..AF
    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,   // B0..BF
    kTooShort, kTooShort, kTooShort, kTooShort};

__attribute__((target("avx2"))) inline __m256i Utf8Faults(__m256i now, __m256i before) {
  const __m256i low_half = _mm256_set1_epi8(0x0F);
  const __m256i first = Before<1>(now, before);
  const __m256i pairs =
      _mm256_and_si256(_mm256_and_si256(Lookup(_mm256_and_si256(_mm256_srli_epi16(first, 4), low_half), kFirstHigh),
                                        Lookup(_mm256_and_si256(first, low_half), kFirstLow)),
                       Lookup(_mm256_and_si256(_mm256_srli_epi16(now, 4), low_half), kSecondHigh));
  // Third bytes (two after E0..FF) and fourth bytes (three after F0..FF)
  // must be continuations after continuations, and nothing else may be.
  const __m256i third = _mm256_subs_epu8(Before<2>(now, before), _mm256_set1_epi8(char(0xE0 - 0x80)));
  const __m256i fourth = _mm256_subs_epu8(Before<3>(now, before), _mm256_set1_epi8(char(0xF0 - 0x80)));
  const __m256i must_continue = _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(char(0x80)));
  return _mm256_xor_si256(must_continue, pairs);
}

// The text ends with a block of zeros, so that a sequence cut short at the
// end is a lead without its continuations.
__attribute__((target("avx2"))) bool IsUtf8Avx2(std::string_view text) {
  const char* p = text.data();
  const size_t n = text.size();
  __m256i before = _mm256_setzero_si256(), faults = _mm256_setzero_si256();
  size_t at = 0;
  for (; at + 32 <= n; at += 32) {
    const __m256i now = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at));
    // ASCII after ASCII holds no fault. A Johab text fails at its first
    // Korean character, so a fault ends the scan at once.
    if (_mm256_movemask_epi8(_mm256_or_si256(now, before)) != 0) {
      faults = Utf8Faults(now, before);
      if (!_mm256_testz_si256(faults, faults)) return false;
    }
    before = now;
  }
  alignas(32) char last[64] = {};
  std::memcpy(last, p + at, n - at);
  for (size_t k = 0; k < 64; k += 32) {
    const __m256i now = _mm256_load_si256(reinterpret_cast<const __m256i*>(last + k));
    faults = _mm256_or_si256(faults, Utf8Faults(now, before));
    before = now;
  }
  return _mm256_testz_si256(faults, faults);
}
#endif

ScanPath BestPath() {
  for (ScanPath path : {ScanPath::Avx2, ScanPath::Sse2})
    if (ScanPathAvailable(path)) return path;
  return ScanPath::Portable;
}

ScanPath Best() {
  static const ScanPath best = BestPath();
  return best;
}

}  // namespace

bool ScanPathAvailable(ScanPath path) {
  switch (path) {
#if VEX_AVX2_AT_RUN_TIME
    case ScanPath::Avx2: return __builtin_cpu_supports("avx2");
#endif
#if VEX_SSE2
    case ScanPath::Sse2: return true;
#endif
    case ScanPath::Portable: return true;
    default: return false;
  }
}

size_t FirstHighByteVia(ScanPath path, std::string_view text) {
  switch (path) {
#if VEX_AVX2_AT_RUN_TIME
    case ScanPath::Avx2: return FirstHighByteAvx2(text);
#endif
#if VEX_SSE2
    case ScanPath::Sse2: return FirstHighByteSse2(text);
#endif
    default: return FirstHighBytePortable(text);
  }
}

std::optional<size_t> FirstNonJohabVia(ScanPath path, std::string_view text) {
  switch (path) {
#if VEX_AVX2_AT_RUN_TIME
    case ScanPath::Avx2: return FirstNonJohabAvx2(text);
#endif
#if VEX_SSE2
    case ScanPath::Sse2: return FirstNonJohabSse2(text);
#endif
    default: return FirstNonJohabPortable(text);
  }
}

bool IsUtf8Via(ScanPath path, std::string_view text) {
  switch (path) {
#if VEX_AVX2_AT_RUN_TIME
    case ScanPath::Avx2: return IsUtf8Avx2(text);
#endif
#if VEX_SSE2
    case ScanPath::Sse2: return IsUtf8Sse2(text);
#endif
    default: return IsUtf8Portable(text);
  }
}

size_t FirstHighByte(std::string_view text) { return FirstHighByteVia(Best(), text); }
std::optional<size_t> FirstNonJohab(std::string_view text) { return FirstNonJohabVia(Best(), text); }
bool IsUtf8(std::string_view text) { return IsUtf8Via(Best(), text); }
bool HasMultiByte(std::string_view text) { return FirstHighByte(text) < text.size(); }

bool JohabPair(unsigned lead, unsigned trail) { return (kLeadKinds[lead] & kTrailKinds[trail]) != 0; }

}  // namespace vex
