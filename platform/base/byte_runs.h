#pragma once
// Short runs of bytes moved a word at a time: reading the first bytes of a
// text as one word without passing its end, and filling a run of at most a
// few dozen bytes. A loop per byte, or a library call per run, cost more
// than the work around them where these run (once per line or per row).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/base/simd.h"

namespace vex {

// A word of the bytes at p with byte i in bits 8i..8i+7 on every machine
// (one load and, on a big-endian one, a byte swap), so that words loaded
// whole and words put together byte by byte agree.
template <class Word>
inline Word LoadLittle(const void* p) {
  Word v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::big) {
    if constexpr (sizeof v == 8) v = __builtin_bswap64(v);
    if constexpr (sizeof v == 4) v = __builtin_bswap32(v);
  }
  return v;
}

// The first n (at most 8) bytes at p as a zero-padded word, byte i in bits
// 8i..8i+7, read without passing their end (a text is often a view into a
// file's bytes): one load, two overlapping halves, or three single bytes
// (the overlaps carry the same bytes twice).
inline uint64_t PaddedWord(const char* p, size_t n) {
  if (n >= 8) return LoadLittle<uint64_t>(p);
  if (n >= 4) {
    const uint32_t a = LoadLittle<uint32_t>(p), b = LoadLittle<uint32_t>(p + n - 4);
    return uint64_t(a) | uint64_t(b) << (8 * (n - 4));
  }
  if (n == 0) return 0;
  const auto byte = [p](size_t i) { return uint64_t(static_cast<unsigned char>(p[i])) << (8 * i); };
  return byte(0) | byte(n >> 1) | byte(n - 1);
}

// n bytes of `value` at `at`: overlapping 16-byte stores, or overlapping
// words where there are no vectors and for a short run, the last store
// ending at the run's end. (Inlined, a memset of a short run became a
// `rep stos`, whose start-up cost is most of the run's time.)
inline void FillBytes(uint8_t* at, uint8_t value, size_t n) {
#if VEX_SSE2
  if (n >= 16) {
    const __m128i v = _mm_set1_epi8(char(value));
    for (size_t i = 0; i + 16 < n; i += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(at + i), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + n - 16), v);
    return;
  }
#endif
  const uint64_t word = value * 0x0101010101010101ull;
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8) std::memcpy(at + i, &word, 8);
    std::memcpy(at + n - 8, &word, 8);
  } else if (n >= 4) {
    std::memcpy(at, &word, 4);
    std::memcpy(at + n - 4, &word, 4);
  } else {
    for (size_t i = 0; i < n; ++i) at[i] = value;
  }
}

}  // namespace vex
