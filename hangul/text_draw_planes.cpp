/*
 * Writes a run of glyph bytes into the four planes in two colours, without reading what the planes
 * held. WriteOpaqueRun picks a writer once and hands it the masks built from the colours. Long
 * runs go through vector code, and shorter ones fall through from AVX2 to SSE2 to words to single
 * bytes. The paths compute the same bytes, so a change to the formula must be made in each.
 */
#include "hangul/text_draw_planes.h"

#include <cstring>

#include "platform/base/simd.h"

namespace vex {

// Where the colours agree on a plane's bit, the glyph is masked out and flip alone sets the byte.
// Foreground 14 on background 9 gives the inverse glyph in plane 0, the glyph in planes 1 and 2,
// and all ones in plane 3.
OpaqueMasks OpaqueMasksFor(int foreground, int background) {
  OpaqueMasks m{};
  for (int p = 0; p < 4; ++p) {
    const bool f = (foreground >> p) & 1, b = (background >> p) & 1;
    m.keep[p] = f != b ? 0xFF : 0x00;
    m.flip[p] = b ? 0xFF : 0x00;
  }
  return m;
}

namespace {

struct PlaneStarts {
  uint8_t* at[4];
};

PlaneStarts StartsOf(Screen& screen, size_t at) {
  return {{screen.planes[0].data() + at, screen.planes[1].data() + at, screen.planes[2].data() + at,
           screen.planes[3].data() + at}};
}

// Runs shorter than a vector: two word-sized pieces that may overlap (the
// bytes they share get the same value twice), else byte by byte.
template <typename Word>
void WriteWordPair(const PlaneStarts& d, const uint8_t* g, size_t n, const OpaqueMasks& m) {
  // Needs sizeof(Word) <= n <= 2 * sizeof(Word): a smaller n wraps the subtraction, a larger one
  // leaves a gap. With 8-byte words and n = 11 the pieces start at 0 and 3.
  for (size_t k : {size_t(0), n - sizeof(Word)}) {
    Word v;
    std::memcpy(&v, g + k, sizeof v);
    for (int p = 0; p < 4; ++p) {
      const Word keep = m.keep[p] ? Word(~Word(0)) : Word(0), flip = m.flip[p] ? Word(~Word(0)) : Word(0);
      const Word out = Word((v & keep) ^ flip);
      std::memcpy(d.at[p] + k, &out, sizeof out);
    }
  }
}

void WriteBytes(const PlaneStarts& d, const uint8_t* g, size_t n, const OpaqueMasks& m) {
  for (size_t k = 0; k < n; ++k)
    for (int p = 0; p < 4; ++p) d.at[p][k] = uint8_t((g[k] & m.keep[p]) ^ m.flip[p]);
}

[[maybe_unused]] void WriteShort(const PlaneStarts& d, const uint8_t* g, size_t n, const OpaqueMasks& m) {
  if (n >= 8) return WriteWordPair<uint64_t>(d, g, n, m);
  if (n >= 4) return WriteWordPair<uint32_t>(d, g, n, m);
  WriteBytes(d, g, n, m);
}

#if VEX_SSE2
void Write16At(const PlaneStarts& d, const uint8_t* g, size_t k, const __m128i* keep, const __m128i* flip) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g + k));
  for (int p = 0; p < 4; ++p)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d.at[p] + k), _mm_xor_si128(_mm_and_si128(v, keep[p]), flip[p]));
}

// 16 bytes at a time, the last piece overlapping the one before it.
void WriteSse2(Screen& screen, size_t at, const uint8_t* g, size_t n, const OpaqueMasks& m) {
  const PlaneStarts d = StartsOf(screen, at);
  if (n < 16) return WriteShort(d, g, n, m);
  __m128i keep[4], flip[4];
  for (int p = 0; p < 4; ++p) {
    keep[p] = _mm_set1_epi8(char(m.keep[p]));
    flip[p] = _mm_set1_epi8(char(m.flip[p]));
  }
  // The strict < leaves the last 1 to 16 bytes to the write below: n = 40 writes at 0 and 16, then
  // at 24.
  for (size_t k = 0; k + 16 < n; k += 16) Write16At(d, g, k, keep, flip);
  Write16At(d, g, n - 16, keep, flip);
}

#if VEX_AVX2_AT_RUN_TIME
#define VEX_HAVE_AVX2_PLANES 1
// The same 32 bytes at a time; chosen at run time, the build targets plain x86-64.
__attribute__((target("avx2"))) void Write32At(const PlaneStarts& d, const uint8_t* g, size_t k,
                                                const __m256i* keep, const __m256i* flip) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(g + k));
  for (int p = 0; p < 4; ++p)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d.at[p] + k),
                        _mm256_xor_si256(_mm256_and_si256(v, keep[p]), flip[p]));
}

__attribute__((target("avx2"))) void WriteAvx2(Screen& screen, size_t at, const uint8_t* g, size_t n,
                                                const OpaqueMasks& m) {
  // Must come before the tail write, where n - 32 would wrap for a shorter run.
  if (n < 32) return WriteSse2(screen, at, g, n, m);
  const PlaneStarts d = StartsOf(screen, at);
  __m256i keep[4], flip[4];
  for (int p = 0; p < 4; ++p) {
    keep[p] = _mm256_set1_epi8(char(m.keep[p]));
    flip[p] = _mm256_set1_epi8(char(m.flip[p]));
  }
  for (size_t k = 0; k + 32 < n; k += 32) Write32At(d, g, k, keep, flip);
  Write32At(d, g, n - 32, keep, flip);
}
#endif

using RunWriter = void (*)(Screen&, size_t, const uint8_t*, size_t, const OpaqueMasks&);

RunWriter ChooseRunWriter() {
#if defined(VEX_HAVE_AVX2_PLANES)
  // WriteAvx2 may run only behind this check, since a processor without AVX2 faults on its
  // instructions.
  if (__builtin_cpu_supports("avx2")) return WriteAvx2;
#endif
  return WriteSse2;
}
#endif

}  // namespace

void WriteOpaqueRun(Screen& screen, size_t at, const uint8_t* glyph, size_t n, const OpaqueMasks& masks) {
#if VEX_SSE2
  // A static local is initialised on the first call only, so later runs skip the processor check.
  static const RunWriter write = ChooseRunWriter();
  write(screen, at, glyph, n, masks);
#else
  WriteBytes(StartsOf(screen, at), glyph, n, masks);
#endif
}

}  // namespace vex
