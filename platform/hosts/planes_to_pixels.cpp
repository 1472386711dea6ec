#include "platform/hosts/planes_to_pixels.h"

#include <bit>
#include <cstring>

#include "platform/base/simd.h"

namespace vex {

namespace {

constexpr size_t kRowBytes = kScreenWidth / 8;

// For each plane and byte value: bit p set in each of the 8 result bytes
// whose pixel is set, leftmost pixel in the lowest byte.
struct PlaneTable {
  uint64_t t[4][256];
  PlaneTable() {
    for (int p = 0; p < 4; ++p)
      for (int b = 0; b < 256; ++b) {
        uint64_t v = 0;
        for (int u = 0; u < 8; ++u)
          if (b & (0x80 >> u)) v |= uint64_t(1u << p) << (8 * u);
        t[p][b] = v;
      }
  }
};
const PlaneTable kPlaneTable;

// For each plane and byte value: bit p of nibble u set when pixel u is set,
// so the four planes OR-ed give the 8 colour indexes as 8 nibbles.
struct NibbleTable {
  uint32_t t[4][256];
  NibbleTable() {
    for (int p = 0; p < 4; ++p)
      for (int b = 0; b < 256; ++b) {
        uint32_t v = 0;
        for (int u = 0; u < 8; ++u)
          if (b & (0x80 >> u)) v |= (1u << p) << (4 * u);
        t[p][b] = v;
      }
  }
};
const NibbleTable kNibbleTable;

void PaletteToArgb(const Palette16& palette, uint32_t argb[16]) {
  for (int i = 0; i < 16; ++i) {
    const Rgb6& c = palette[size_t(i)];
    argb[i] = 0xFF000000u | uint32_t((c.r * 255 + 31) / 63) << 16 | uint32_t((c.g * 255 + 31) / 63) << 8 |
              uint32_t((c.b * 255 + 31) / 63);
  }
}

// One pass, two pixels per lookup: a table of the 256 pixel pairs for this
// palette turns each byte of two colour indexes into 8 bytes of output.
// This takes about 60 % of the time of the two separate passes.
void RowsToPixelsPortable(const Screen& screen, const uint32_t argb[16], const ChangedRows& rows,
                          uint32_t* out) {
  // The left pixel (low nibble) first in memory, on either byte order.
  uint64_t pairs[256];
  constexpr int kLeftShift = std::endian::native == std::endian::little ? 0 : 32;
  for (int k = 0; k < 256; ++k)
    pairs[k] = uint64_t(argb[k & 15]) << kLeftShift | uint64_t(argb[k >> 4]) << (32 - kLeftShift);
  const auto& pl = screen.planes;
  const auto& t = kNibbleTable.t;
  for (size_t y = 0; y < size_t(kScreenHeight); ++y) {
    if (!rows[y]) continue;
    for (size_t i = y * kRowBytes; i < (y + 1) * kRowBytes; ++i) {
      const uint32_t v = t[0][pl[0][i]] | t[1][pl[1][i]] | t[2][pl[2][i]] | t[3][pl[3][i]];
      const uint64_t four[4] = {pairs[v & 0xFF], pairs[(v >> 8) & 0xFF], pairs[(v >> 16) & 0xFF],
                                pairs[v >> 24]};
      std::memcpy(out + i * 8, four, sizeof four);
    }
  }
}

#if VEX_AVX2_AT_RUN_TIME

// One row's four plane bytes of each group side by side in one word (plane
// p in byte p), so that a group's 8 pixels start from a single broadcast.
__attribute__((target("avx2"))) void InterleaveRow(const Screen& screen, size_t row_start, uint32_t* words) {
  static_assert(kRowBytes % 16 == 0);
  const auto& pl = screen.planes;
  for (size_t k = 0; k < kRowBytes; k += 16) {
    const size_t i = row_start + k;
    const __m128i p0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pl[0].data() + i));
    const __m128i p1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pl[1].data() + i));
    const __m128i p2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pl[2].data() + i));
    const __m128i p3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pl[3].data() + i));
    const __m128i low01 = _mm_unpacklo_epi8(p0, p1), high01 = _mm_unpackhi_epi8(p0, p1);
    const __m128i low23 = _mm_unpacklo_epi8(p2, p3), high23 = _mm_unpackhi_epi8(p2, p3);
    auto* w = reinterpret_cast<__m128i*>(words + k);
    _mm_storeu_si128(w + 0, _mm_unpacklo_epi16(low01, low23));
    _mm_storeu_si128(w + 1, _mm_unpackhi_epi16(low01, low23));
    _mm_storeu_si128(w + 2, _mm_unpacklo_epi16(high01, high23));
    _mm_storeu_si128(w + 3, _mm_unpackhi_epi16(high01, high23));
  }
}

// Eight pixels a register: lane u of the broadcast group word keeps pixel
// u's bit of each plane, compared into a byte flag per plane. Entries 0-7
// and 8-15 of the palette are each one register that the low three index
// bits pick from, and plane 3's flag, the top bit of the lane, picks between
// the two. (Looking the colour up a byte at a time with byte shuffles, three
// per 32 pixels and eight unpacks to put them together, measured slower.)
__attribute__((target("avx2"))) void RowsToPixelsAvx2(const Screen& screen, const uint32_t argb[16],
                                                      const ChangedRows& rows, uint32_t* out) {
  const __m256i low_entries = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(argb));
  const __m256i high_entries = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(argb + 8));
  const __m256i pixel_bits = _mm256_setr_epi32(int(0x80808080u), 0x40404040, 0x20202020, 0x10101010,
                                               0x08080808, 0x04040404, 0x02020202, 0x01010101);
  // Flags are 0xFF, 255 as the unsigned side of maddubs; weights -1, -2, -4
  // make the sum -255 x (index bits 0-2), which is the index itself mod 8
  // (-255 = 1 mod 8), and the permutes read only those three bits.
  const __m256i weights = _mm256_set1_epi32(0x00FCFEFF);
  const __m256i ones = _mm256_set1_epi16(1);
  alignas(32) uint32_t words[kRowBytes];
  for (size_t y = 0; y < size_t(kScreenHeight); ++y) {
    if (!rows[y]) continue;
    InterleaveRow(screen, y * kRowBytes, words);
    uint32_t* row_out = out + y * kScreenWidth;
    for (size_t g = 0; g < kRowBytes; ++g) {
      const __m256i group = _mm256_set1_epi32(int(words[g]));
      const __m256i flags = _mm256_cmpeq_epi8(_mm256_and_si256(group, pixel_bits), pixel_bits);
      const __m256i index = _mm256_madd_epi16(_mm256_maddubs_epi16(flags, weights), ones);
      const __m256 low = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(low_entries, index));
      const __m256 high = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(high_entries, index));
      const __m256 pixels = _mm256_blendv_ps(low, high, _mm256_castsi256_ps(flags));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(row_out + g * 8), _mm256_castps_si256(pixels));
    }
  }
}

#endif

using RowsConverter = void (*)(const Screen&, const uint32_t[16], const ChangedRows&, uint32_t*);

RowsConverter ConverterFor(PixelsPath path) {
  switch (path) {
#if VEX_AVX2_AT_RUN_TIME
    case PixelsPath::Avx2: return RowsToPixelsAvx2;
#endif
    default: return RowsToPixelsPortable;
  }
}

PixelsPath ChoosePixelsPath() {
  return PixelsPathAvailable(PixelsPath::Avx2) ? PixelsPath::Avx2 : PixelsPath::Portable;
}

}  // namespace

uint64_t PlanesToIndexes(uint8_t p0, uint8_t p1, uint8_t p2, uint8_t p3) {
  return kPlaneTable.t[0][p0] | kPlaneTable.t[1][p1] | kPlaneTable.t[2][p2] | kPlaneTable.t[3][p3];
}

void PlanesToIndexBuffer(const Screen& screen, uint8_t* out) {
  const auto& pl = screen.planes;
  for (size_t i = 0; i < size_t(kPlaneBytes); ++i) {
    uint64_t v = PlanesToIndexes(pl[0][i], pl[1][i], pl[2][i], pl[3][i]);  // bits 8u.. are pixel u
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    std::memcpy(out + i * 8, &v, 8);
  }
}

void IndexesToPixels(const uint8_t* indexes, const Palette16& palette, uint32_t* out) {
  uint32_t argb[16];
  PaletteToArgb(palette, argb);
  for (size_t i = 0; i < size_t(kScreenWidth) * kScreenHeight; ++i) out[i] = argb[indexes[i] & 15];
}

bool PixelsPathAvailable(PixelsPath path) {
  switch (path) {
    case PixelsPath::Portable: return true;
#if VEX_AVX2_AT_RUN_TIME
    case PixelsPath::Avx2: return __builtin_cpu_supports("avx2");
#endif
    default: return false;
  }
}

// A path the machine lacks falls back to the portable one rather than fault.
void PlanesRowsToPixelsVia(PixelsPath path, const Screen& screen, const Palette16& palette,
                           const ChangedRows& rows, uint32_t* out) {
  uint32_t argb[16];
  PaletteToArgb(palette, argb);
  ConverterFor(PixelsPathAvailable(path) ? path : PixelsPath::Portable)(screen, argb, rows, out);
}

void PlanesRowsToPixels(const Screen& screen, const Palette16& palette, const ChangedRows& rows,
                        uint32_t* out) {
  static const RowsConverter convert = ConverterFor(ChoosePixelsPath());
  uint32_t argb[16];
  PaletteToArgb(palette, argb);
  convert(screen, argb, rows, out);
}

void PlanesToPixels(const Screen& screen, const Palette16& palette, uint32_t* out) {
  PlanesRowsToPixels(screen, palette, ChangedRows().set(), out);
}

}  // namespace vex
