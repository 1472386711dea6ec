#include "hangul/syllable_rows.h"

#include <array>
#include <cstring>

#include "platform/base/simd.h"

namespace vex {
namespace {

// The component offsets of every syllable, looked up by code field instead
// of worked out per character. Built from SyllableOffsets itself so that the
// two can never disagree; the initial's offset depends on the vowel and on
// whether there is a final, the vowel's on the initial and the final, the
// final's on the vowel.
constexpr uint16_t JohabOf(int initial, int medial, int final) {
  return uint16_t(0x8000 | initial << 10 | medial << 5 | final);
}
constexpr int kWithFinal = 2;  // any final code of 2 or more

// The initial and the vowel are the two fields next to each other in the
// code, so (code >> 5) & 3FF indexes both; likewise the vowel and the final
// for code & 3FF.
struct InitialMedial {
  uint16_t initial, medial;
};
struct OffsetTables {
  InitialMedial initial_medial[2][1024]{};  // [has final][initial, medial]
  uint16_t final[1024]{};                    // [medial, final]; 0 without a final
};

constexpr OffsetTables kOffsets = [] {
  OffsetTables t;
  for (int h = 0; h < 2; ++h)
    for (int i = 0; i < 32; ++i)
      for (int m = 0; m < 32; ++m) {
        ComponentOffsets o = SyllableOffsets(JohabOf(i, m, h ? kWithFinal : 0));
        t.initial_medial[h][i * 32 + m] = {uint16_t(o.initial), uint16_t(o.medial)};
      }
  for (int m = 0; m < 32; ++m)
    for (int f = 2; f < 32; ++f) t.final[m * 32 + f] = uint16_t(SyllableOffsets(JohabOf(2, m, f)).final);
  return t;
}();

alignas(32) constexpr uint8_t kNoFinal[kGlyphBytes] = {};

struct Components {
  const uint8_t *initial, *medial, *final;
};

// Without a final the final's glyph is read from a blank one, chosen by
// index rather than by a branch that mixed text would keep mispredicting.
Components ComponentsOf(const uint8_t* han_font, uint16_t code) {
  const unsigned h = (code & 31u) >= 2;
  const InitialMedial im = kOffsets.initial_medial[h][(code >> 5) & 0x3FFu];
  const uint8_t* const final_base[2] = {kNoFinal, han_font};
  return {han_font + im.initial, han_font + im.medial, final_base[h] + kOffsets.final[code & 0x3FFu]};
}

// The composed glyph of a syllable from the cache, composing it on a miss.
// The slot mixes the initial into the low bits, so that syllables that
// differ only in their initial do not share one.
unsigned SlotOf(uint16_t code) { return (code ^ (code >> 7)) & (SyllableCache::kSlots - 1); }

[[gnu::noinline]] void Fill(SyllableCache& cache, unsigned slot, const uint8_t* han_font, uint16_t code) {
  const Components g = ComponentsOf(han_font, code);
  uint8_t* out = cache.glyphs[slot];
  for (size_t k = 0; k < kGlyphBytes; ++k) out[k] = uint8_t(g.initial[k] | g.medial[k] | g.final[k]);
  cache.codes[slot] = code;
}

inline const uint8_t* Cached(SyllableCache& cache, const uint8_t* han_font, uint16_t code) {
  const unsigned slot = SlotOf(code);
  if (cache.codes[slot] != code) Fill(cache, slot, han_font, code);
  return cache.glyphs[slot];
}

bool AllCached(const SyllableCache& cache, const uint16_t* codes) {
  bool all = true;
  for (int s = 0; s < 8; ++s) all &= cache.codes[SlotOf(codes[s])] == codes[s];
  return all;
}

[[gnu::noinline]] bool FillBlock(SyllableCache& cache, const uint8_t* han_font, const uint16_t* codes) {
  for (int s = 0; s < 8; ++s) Cached(cache, han_font, codes[s]);
  return AllCached(cache, codes);
}

// True once the glyphs of all eight codes are in the cache; false when two
// of them want the same slot, and the block is composed without it.
[[maybe_unused]] inline bool CacheBlock(SyllableCache& cache, const uint8_t* han_font,
                                         const uint16_t* codes) {
  return AllCached(cache, codes) || FillBlock(cache, han_font, codes);
}

}  // namespace

void UseFonts(SyllableCache& cache, const HanFonts& fonts) {
  if (cache.fonts == &fonts && cache.generation == fonts.generation) return;
  std::memset(cache.codes, 0, sizeof cache.codes);
  cache.fonts = &fonts;
  cache.generation = fonts.generation;
}

void PutSyllableRows(uint8_t (*rows)[kBytesPerRow], int c, const uint8_t* han_font, uint16_t code) {
  const Components g = ComponentsOf(han_font, code);
  uint8_t glyph[kGlyphBytes];
  for (size_t k = 0; k < kGlyphBytes; ++k) glyph[k] = uint8_t(g.initial[k] | g.medial[k] | g.final[k]);
  for (int r = 0; r < 16; ++r) std::memcpy(&rows[r][c], glyph + 2 * r, 2);
}

#if VEX_SSE2
namespace {

__m128i Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Eight glyph halves (8 rows of two bytes each) become 8 screen rows of 16
// bytes: a transpose of 16-bit cells, so each row is one store instead of
// eight.
void StoreTransposed(const __m128i h[8], uint8_t (*rows)[kBytesPerRow], int c) {
  __m128i t[8], u[8];
  for (int k = 0; k < 4; ++k) {
    t[2 * k] = _mm_unpacklo_epi16(h[2 * k], h[2 * k + 1]);
    t[2 * k + 1] = _mm_unpackhi_epi16(h[2 * k], h[2 * k + 1]);
  }
  for (int k = 0; k < 2; ++k) {
    const __m128i* q = t + 4 * k;
    u[4 * k + 0] = _mm_unpacklo_epi32(q[0], q[2]);
    u[4 * k + 1] = _mm_unpackhi_epi32(q[0], q[2]);
    u[4 * k + 2] = _mm_unpacklo_epi32(q[1], q[3]);
    u[4 * k + 3] = _mm_unpackhi_epi32(q[1], q[3]);
  }
  for (int k = 0; k < 4; ++k) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&rows[2 * k][c]), _mm_unpacklo_epi64(u[k], u[k + 4]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&rows[2 * k + 1][c]), _mm_unpackhi_epi64(u[k], u[k + 4]));
  }
}

inline bool ReadRun(const char* text, uint16_t* codes) {
  static_assert(kSyllableBlock == 8, "one vector of text");
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
  // Leads 80-D3 hex are -128..-45 as signed bytes; trails must not be 20.
  const __m128i lead_ok = _mm_cmplt_epi8(v, _mm_set1_epi8(int8_t(0xD4)));
  const __m128i trail_bad = _mm_cmpeq_epi8(v, _mm_set1_epi8(0x20));
  const int lead_mask = _mm_movemask_epi8(lead_ok) & 0x5555;
  const int trail_mask = _mm_movemask_epi8(trail_bad) & 0xAAAA;
  if (lead_mask != 0x5555 || trail_mask != 0) return false;
  const __m128i swapped = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(codes), swapped);
  return true;
}

// Where a block's glyphs come from: composed from the font's components
// on the spot, or read whole from the cache.
struct GlyphSource {
  const uint8_t* han_font;
  SyllableCache* cache;  // null: compose every glyph
};

void PutSyllableBlockSse2(uint8_t (*rows)[kBytesPerRow], int c, const GlyphSource& from, const uint16_t* codes) {
  __m128i top[kSyllableBlock], bottom[kSyllableBlock];
  const bool cached = from.cache && CacheBlock(*from.cache, from.han_font, codes);
  for (int s = 0; s < kSyllableBlock; ++s) {
    if (cached) {
      const uint8_t* glyph = from.cache->glyphs[SlotOf(codes[s])];
      top[s] = Load(glyph);
      bottom[s] = Load(glyph + 16);
      continue;
    }
    const Components g = ComponentsOf(from.han_font, codes[s]);
    top[s] = _mm_or_si128(_mm_or_si128(Load(g.initial), Load(g.medial)), Load(g.final));
    bottom[s] = _mm_or_si128(_mm_or_si128(Load(g.initial + 16), Load(g.medial + 16)), Load(g.final + 16));
  }
  StoreTransposed(top, rows, c);
  StoreTransposed(bottom, rows + 8, c);
}

int PutRunsSse2(uint8_t (*rows)[kBytesPerRow], int c, const char* text, int max_blocks, const GlyphSource& from) {
  uint16_t codes[kSyllableBlock];
  int n = 0;
  for (; n < max_blocks && ReadRun(text + 2 * kSyllableBlock * n, codes); ++n)
    PutSyllableBlockSse2(rows, c + 2 * kSyllableBlock * n, from, codes);
  return n;
}

#if VEX_AVX2_AT_RUN_TIME
#define VEX_HAVE_AVX2_BLOCK 1
// The same with both glyph halves in one 256-bit register (top rows in the
// low lane, bottom rows in the high lane): the in-lane unpacks transpose
// both halves at once. Chosen at run time; the build targets plain x86-64.
__attribute__((target("avx2"))) __m256i Load256(const uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Row r of the low lane and row r + 8 of the high lane.
__attribute__((target("avx2"))) void StoreRowPair(uint8_t (*rows)[kBytesPerRow], int r, int c, __m256i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&rows[r][c]), _mm256_castsi256_si128(v));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&rows[r + 8][c]), _mm256_extracti128_si256(v, 1));
}

__attribute__((target("avx2"))) __m256i ComposedGlyph(const uint8_t* han_font, uint16_t code) {
  const Components k = ComponentsOf(han_font, code);
  return _mm256_or_si256(_mm256_or_si256(Load256(k.initial), Load256(k.medial)), Load256(k.final));
}

// The transpose is done in stages that each read what the stage before
// left and no more, with the glyphs read from memory where they are used:
// kept as eight registers beside the sixteen the stages need, they spilled
// to the stack and back on every block.
__attribute__((target("avx2"))) void TransposeAvx2(uint8_t (*rows)[kBytesPerRow], int c,
                                                    const uint8_t* const* glyph) {
  __m256i t[8];
  for (int k = 0; k < 4; ++k) {
    const __m256i a = Load256(glyph[2 * k]), b = Load256(glyph[2 * k + 1]);
    t[2 * k] = _mm256_unpacklo_epi16(a, b);
    t[2 * k + 1] = _mm256_unpackhi_epi16(a, b);
  }
  // Rows 0-3 of each lane come from the low unpacks, rows 4-7 from the
  // high ones: four of the eight row pairs at a time.
  for (int half = 0; half < 2; ++half) {
    const __m256i* q = t + half;  // q[0], q[2], q[4], q[6]: one kind of unpack
    const __m256i lo01 = _mm256_unpacklo_epi32(q[0], q[2]), hi01 = _mm256_unpackhi_epi32(q[0], q[2]);
    const __m256i lo23 = _mm256_unpacklo_epi32(q[4], q[6]), hi23 = _mm256_unpackhi_epi32(q[4], q[6]);
    const int r = 4 * half;
    StoreRowPair(rows, r + 0, c, _mm256_unpacklo_epi64(lo01, lo23));
    StoreRowPair(rows, r + 1, c, _mm256_unpackhi_epi64(lo01, lo23));
    StoreRowPair(rows, r + 2, c, _mm256_unpacklo_epi64(hi01, hi23));
    StoreRowPair(rows, r + 3, c, _mm256_unpackhi_epi64(hi01, hi23));
  }
}

__attribute__((target("avx2"))) void PutSyllableBlockAvx2(uint8_t (*rows)[kBytesPerRow], int c,
                                                           const GlyphSource& from, const uint16_t* codes) {
  const uint8_t* glyph[kSyllableBlock];
  if (from.cache && CacheBlock(*from.cache, from.han_font, codes)) {
    for (int s = 0; s < kSyllableBlock; ++s) glyph[s] = from.cache->glyphs[SlotOf(codes[s])];
    TransposeAvx2(rows, c, glyph);
    return;
  }
  alignas(32) uint8_t composed[kSyllableBlock][kGlyphBytes];
  for (int s = 0; s < kSyllableBlock; ++s) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(composed[s]), ComposedGlyph(from.han_font, codes[s]));
    glyph[s] = composed[s];
  }
  TransposeAvx2(rows, c, glyph);
}

// The whole line's runs in one call, so that the writer is chosen once per
// line and the run check is inlined.
__attribute__((target("avx2"))) int PutRunsAvx2(uint8_t (*rows)[kBytesPerRow], int c, const char* text,
                                                 int max_blocks, const GlyphSource& from) {
  uint16_t codes[kSyllableBlock];
  int n = 0;
  for (; n < max_blocks && ReadRun(text + 2 * kSyllableBlock * n, codes); ++n)
    PutSyllableBlockAvx2(rows, c + 2 * kSyllableBlock * n, from, codes);
  return n;
}

#define VEX_HAVE_AVX512_BLOCK 1
// Two glyphs to a 512-bit register, and the transpose done by two-source
// byte permutes: eight of them for the block, where the unpacks take 24
// and spill. Chosen at run time on machines with the byte permutes.
#define VEX_TARGET_AVX512 __attribute__((target("avx2,avx512f,avx512bw,avx512vbmi")))

// Byte-permute indices; in the two-source form bit 6 picks the second register.
struct TransposeIndices {
  alignas(64) uint8_t halves[2][64];  // glyphs 0-3: rows 8h..8h+7 as [row][glyph][byte]
  alignas(64) uint8_t quarters[2][64];  // of those, four rows of all eight glyphs: [row][glyph][byte]
};

constexpr TransposeIndices kTranspose = [] {
  TransposeIndices t{};
  for (int h = 0; h < 2; ++h)
    for (int r = 0; r < 8; ++r)
      for (int g = 0; g < 4; ++g)
        for (int b = 0; b < 2; ++b)
          t.halves[h][r * 8 + g * 2 + b] = uint8_t((g >> 1) << 6 | (g & 1) << 5 | ((8 * h + r) * 2 + b));
  for (int odd = 0; odd < 2; ++odd)
    for (int q = 0; q < 4; ++q)
      for (int s = 0; s < 8; ++s)
        for (int b = 0; b < 2; ++b)
          t.quarters[odd][q * 16 + s * 2 + b] = uint8_t((s >= 4) << 6 | ((4 * odd + q) * 8 + (s & 3) * 2 + b));
  return t;
}();

VEX_TARGET_AVX512 __m512i Index(const uint8_t* bytes) { return _mm512_load_si512(bytes); }

// Rows 4j..4j+3 of the block, 16 bytes each. (The zero-masked forms here
// and in LoadPair say what fills the rest of the register; the plain ones
// leave it undefined, which some compilers warn about.)
VEX_TARGET_AVX512 void StoreFourRows(uint8_t (*rows)[kBytesPerRow], int r, int c, __m512i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&rows[r][c]), _mm512_maskz_extracti32x4_epi32(0xF, v, 0));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&rows[r + 1][c]), _mm512_maskz_extracti32x4_epi32(0xF, v, 1));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&rows[r + 2][c]), _mm512_maskz_extracti32x4_epi32(0xF, v, 2));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&rows[r + 3][c]), _mm512_maskz_extracti32x4_epi32(0xF, v, 3));
}

// The slots of eight codes at once (SlotOf on each lane).
VEX_TARGET_AVX512 void SlotsOf(const uint16_t* codes, uint16_t* slots) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(codes));
  const __m128i mixed = _mm_xor_si128(v, _mm_srli_epi16(v, 7));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(slots),
                   _mm_and_si128(mixed, _mm_set1_epi16(int16_t(SyllableCache::kSlots - 1))));
}

// Points at the block's eight glyphs in the cache, filling it first where
// they are missing; false when two of them want the same slot.
VEX_TARGET_AVX512 bool CachedGlyphs(SyllableCache& cache, const uint8_t* han_font, const uint16_t* codes,
                                    const uint8_t** glyphs) {
  uint16_t slots[kSyllableBlock];
  SlotsOf(codes, slots);
  unsigned missing = 0;
  for (int s = 0; s < kSyllableBlock; ++s) missing |= unsigned(cache.codes[slots[s]] ^ codes[s]);
  if (missing && !FillBlock(cache, han_font, codes)) return false;
  for (int s = 0; s < kSyllableBlock; ++s) glyphs[s] = cache.glyphs[slots[s]];
  return true;
}

VEX_TARGET_AVX512 __m512i LoadPair(const uint8_t* first, const uint8_t* second) {
  return _mm512_maskz_inserti64x4(0xFF, _mm512_maskz_broadcast_i64x4(0xFF, Load256(first)), Load256(second), 1);
}

[[gnu::always_inline]] VEX_TARGET_AVX512 inline void PutSyllableBlockAvx512(uint8_t (*rows)[kBytesPerRow], int c, const GlyphSource& from,
                                              const uint16_t* codes) {
  const uint8_t* g[kSyllableBlock];
  alignas(32) uint8_t composed[kSyllableBlock][kGlyphBytes];
  if (!from.cache || !CachedGlyphs(*from.cache, from.han_font, codes, g)) {
    for (int s = 0; s < kSyllableBlock; ++s) {
      _mm256_store_si256(reinterpret_cast<__m256i*>(composed[s]), ComposedGlyph(from.han_font, codes[s]));
      g[s] = composed[s];
    }
  }
  const __m512i p0 = LoadPair(g[0], g[1]), p1 = LoadPair(g[2], g[3]);
  const __m512i p2 = LoadPair(g[4], g[5]), p3 = LoadPair(g[6], g[7]);
  const __m512i top = Index(kTranspose.halves[0]), bottom = Index(kTranspose.halves[1]);
  const __m512i low_first = _mm512_permutex2var_epi8(p0, top, p1), low_last = _mm512_permutex2var_epi8(p2, top, p3);
  const __m512i high_first = _mm512_permutex2var_epi8(p0, bottom, p1);
  const __m512i high_last = _mm512_permutex2var_epi8(p2, bottom, p3);
  const __m512i even = Index(kTranspose.quarters[0]), odd = Index(kTranspose.quarters[1]);
  StoreFourRows(rows, 0, c, _mm512_permutex2var_epi8(low_first, even, low_last));
  StoreFourRows(rows, 4, c, _mm512_permutex2var_epi8(low_first, odd, low_last));
  StoreFourRows(rows, 8, c, _mm512_permutex2var_epi8(high_first, even, high_last));
  StoreFourRows(rows, 12, c, _mm512_permutex2var_epi8(high_first, odd, high_last));
}

VEX_TARGET_AVX512 int PutRunsAvx512(uint8_t (*rows)[kBytesPerRow], int c, const char* text, int max_blocks,
                                    const GlyphSource& from) {
  uint16_t codes[kSyllableBlock];
  int n = 0;
  for (; n < max_blocks && ReadRun(text + 2 * kSyllableBlock * n, codes); ++n)
    PutSyllableBlockAvx512(rows, c + 2 * kSyllableBlock * n, from, codes);
  return n;
}
#endif

using RunsWriter = int (*)(uint8_t (*)[kBytesPerRow], int, const char*, int, const GlyphSource&);

RunsWriter WriterFor(RunsPath path) {
  switch (path) {
#if defined(VEX_HAVE_AVX2_BLOCK)
    case RunsPath::Avx512: return PutRunsAvx512;
    case RunsPath::Avx2: return PutRunsAvx2;
#endif
    default: return PutRunsSse2;
  }
}

RunsPath ChooseRunsPath() {
  for (RunsPath path : {RunsPath::Avx512, RunsPath::Avx2})
    if (RunsPathAvailable(path)) return path;
  return RunsPath::Sse2;
}

}  // namespace

bool RunsPathAvailable(RunsPath path) {
  switch (path) {
#if defined(VEX_HAVE_AVX2_BLOCK)
    case RunsPath::Avx512:
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") &&
             __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
    case RunsPath::Avx2: return __builtin_cpu_supports("avx2");
#endif
    case RunsPath::Sse2: return true;
    default: return false;
  }
}

bool ReadSyllableRun(const char* text, uint16_t* codes) { return ReadRun(text, codes); }

int PutSyllableRunsVia(RunsPath path, uint8_t (*rows)[kBytesPerRow], int c, const char* text, int max_blocks,
                       const uint8_t* han_font, SyllableCache* cache) {
  return WriterFor(path)(rows, c, text, max_blocks, {han_font, cache});
}

int PutSyllableRuns(uint8_t (*rows)[kBytesPerRow], int c, const char* text, int max_blocks, const uint8_t* han_font,
                    SyllableCache* cache) {
  static const RunsWriter write = WriterFor(ChooseRunsPath());
  return write(rows, c, text, max_blocks, {han_font, cache});
}
#else
bool ReadSyllableRun(const char* text, uint16_t* codes) {
  for (int s = 0; s < kSyllableBlock; ++s) {
    const auto lead = static_cast<uint8_t>(text[2 * s]), trail = static_cast<uint8_t>(text[2 * s + 1]);
    if (lead < 0x80 || ClassifyCode(lead, trail) != GlyphKind::Syllable) return false;
    codes[s] = uint16_t(lead << 8 | trail);
  }
  return true;
}

int PutSyllableRuns(uint8_t (*rows)[kBytesPerRow], int c, const char* text, int max_blocks, const uint8_t* han_font,
                    SyllableCache* cache) {
  uint16_t codes[kSyllableBlock];
  int n = 0;
  for (; n < max_blocks && ReadSyllableRun(text + 2 * kSyllableBlock * n, codes); ++n)
    for (int s = 0; s < kSyllableBlock; ++s) {
      const int at = c + 2 * kSyllableBlock * n + 2 * s;
      if (!cache) {
        PutSyllableRows(rows, at, han_font, codes[s]);
        continue;
      }
      const uint8_t* glyph = Cached(*cache, han_font, codes[s]);
      for (int r = 0; r < 16; ++r) std::memcpy(&rows[r][at], glyph + 2 * r, 2);
    }
  return n;
}

bool RunsPathAvailable(RunsPath path) { return path == RunsPath::Portable; }

int PutSyllableRunsVia(RunsPath, uint8_t (*rows)[kBytesPerRow], int c, const char* text, int max_blocks,
                       const uint8_t* han_font, SyllableCache* cache) {
  return PutSyllableRuns(rows, c, text, max_blocks, han_font, cache);
}
#endif

}  // namespace vex
