#include "platform/base/line_split.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/base/files.h"

#include "platform/base/simd.h"

namespace vex {
namespace {

// Bit k set where byte k of a block of 64 is a CR, an LF.
struct EndMasks {
  uint64_t cr, lf;
};

#if VEX_SSE2
struct Sse2Ends {
  EndMasks operator()(const char* p) const {
    EndMasks m{0, 0};
    for (int k = 0; k < 4; ++k) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
      m.cr |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))))) << (16 * k);
      m.lf |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))))) << (16 * k);
    }
    return m;
  }
};
#endif

#if VEX_AVX2_AT_RUN_TIME
struct Avx2Ends {
  __attribute__((target("avx2"))) static uint64_t Equal(__m256i low, __m256i high, char c) {
    const __m256i wanted = _mm256_set1_epi8(c);
    return uint64_t(uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, wanted)))) |
           uint64_t(uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, wanted)))) << 32;
  }
  __attribute__((target("avx2"))) EndMasks operator()(const char* p) const {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    return {Equal(low, high, '\r'), Equal(low, high, '\n')};
  }
};
#endif

// The bytes that end a line: every CR and LF but the LF of a CR LF.
// `cr_before` carries a CR in the last byte of the block before.
[[maybe_unused]] uint64_t LineEnds(EndMasks m, uint64_t& cr_before) {
  const uint64_t second_of_pair = m.lf & (m.cr << 1 | cr_before);
  cr_before = m.cr >> 63;
  return (m.cr | m.lf) & ~second_of_pair;
}

// Calls `block(at, masks, lf_after)` for each block of 64 bytes in order,
// `lf_after` telling whether the byte after the block is an LF; the last
// part block is copied into zeros first, which end no line.
template <class Masks, class Block>
[[gnu::always_inline]] inline void EachBlock(std::string_view text, Masks masks, Block block) {
  const char* p = text.data();
  const size_t full = text.size() / 64 * 64;
  size_t at = 0;
  for (; at < full; at += 64) block(at, masks(p + at), at + 64 < text.size() && p[at + 64] == '\n');
  if (at == text.size()) return;
  char last[64] = {};
  std::memcpy(last, p + at, text.size() - at);
  block(at, masks(last), false);
}

// How many lines to make room for: exact for a short text, else as many as
// the first bytes hold per byte, an eighth more, and no more than a line in
// four bytes (a denser text grows the list as it goes). Counting all the
// ends first would read the text twice.
template <class Masks>
[[gnu::always_inline]] inline size_t GuessLines(std::string_view text, Masks masks) {
  constexpr size_t kSample = 4096;
  const std::string_view sample = text.substr(0, kSample);
  size_t ends = 0;
  uint64_t cr_before = 0;
  EachBlock(sample, masks, [&](size_t, EndMasks m, bool) { ends += size_t(std::popcount(LineEnds(m, cr_before))); });
  if (sample.size() == text.size()) return ends + 1;
  const size_t guess = ends * (text.size() / kSample + 1);
  return std::min(guess + guess / 8, text.size() / 4) + 16;
}

// Lines are made in a small list on the stack and moved to `lines` in
// bulk: the list has no capacity to check and no size to keep in memory.
template <class Masks>
[[gnu::always_inline]] inline std::vector<std::string_view> SplitBlocks(std::string_view bytes, Masks masks) {
  const std::string_view text = WithoutEofMark(bytes);
  std::vector<std::string_view> lines;
  lines.reserve(GuessLines(text, masks));
  const char* p = text.data();
  size_t start = 0;
  uint64_t cr_before = 0;
  constexpr size_t kStage = 64;
  std::string_view stage[kStage + 64];
  size_t staged = 0;
  EachBlock(text, masks, [&](size_t at, EndMasks m, bool lf_after) {
    // Where a CR is followed by an LF, the next line starts one byte later.
    const uint64_t crlf = m.cr & (m.lf >> 1 | uint64_t(lf_after) << 63);
    for (uint64_t ends = LineEnds(m, cr_before); ends != 0; ends &= ends - 1) {
      const int k = std::countr_zero(ends);
      stage[staged++] = std::string_view(p + start, at + size_t(k) - start);
      start = at + size_t(k) + 1 + ((crlf >> k) & 1);
    }
    if (staged >= kStage) {
      lines.insert(lines.end(), stage, stage + staged);
      staged = 0;
    }
  });
  lines.insert(lines.end(), stage, stage + staged);
  if (start < text.size()) lines.emplace_back(p + start, text.size() - start);
  return lines;
}

// A byte at a time: the form the others are held to.
std::vector<std::string_view> SplitPortable(std::string_view bytes) {
  const std::string_view text = WithoutEofMark(bytes);
  const char* p = text.data();
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (p[i] != '\r' && p[i] != '\n') continue;
    lines.emplace_back(p + start, i - start);
    if (p[i] == '\r' && i + 1 < text.size() && p[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(p + start, text.size() - start);
  return lines;
}

#if VEX_SSE2
std::vector<std::string_view> SplitSse2(std::string_view bytes) { return SplitBlocks(bytes, Sse2Ends{}); }
#endif

#if VEX_AVX2_AT_RUN_TIME
__attribute__((target("avx2"))) std::vector<std::string_view> SplitAvx2(std::string_view bytes) {
  return SplitBlocks(bytes, Avx2Ends{});
}
#endif

LineScanPath BestPath() {
  for (LineScanPath path : {LineScanPath::Avx2, LineScanPath::Sse2})
    if (LineScanPathAvailable(path)) return path;
  return LineScanPath::Portable;
}

}  // namespace

bool LineScanPathAvailable(LineScanPath path) {
  switch (path) {
#if VEX_AVX2_AT_RUN_TIME
    case LineScanPath::Avx2: return __builtin_cpu_supports("avx2");
#endif
#if VEX_SSE2
    case LineScanPath::Sse2: return true;
#endif
    case LineScanPath::Portable: return true;
    default: return false;
  }
}

std::vector<std::string_view> SplitLineFileVia(LineScanPath path, std::string_view bytes) {
  switch (path) {
#if VEX_AVX2_AT_RUN_TIME
    case LineScanPath::Avx2: return SplitAvx2(bytes);
#endif
#if VEX_SSE2
    case LineScanPath::Sse2: return SplitSse2(bytes);
#endif
    default: return SplitPortable(bytes);
  }
}

std::vector<std::string_view> SplitLineFile(std::string_view bytes) {
  static const LineScanPath best = BestPath();
  return SplitLineFileVia(best, bytes);
}

}  // namespace vex
