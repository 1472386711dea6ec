#include "hangul/syllable_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "hangul/fonts.h"
#include "hangul/text_draw.h"

namespace vex {
namespace {

// A font of random bits, so that a glyph row put in the wrong place or a
// component read from the wrong glyph shows in the pixels.
std::unique_ptr<HanFonts> RandomFonts(unsigned seed) {
  auto f = std::make_unique<HanFonts>();
  std::mt19937 rng(seed);
  for (auto& b : f->han) b = uint8_t(rng());
  for (auto& b : f->eng) b = uint8_t(rng());
  return f;
}

// Syllable codes over every field value; every fourth has final 0 and
// every fourth final 1, the two codes for no final.
uint16_t RandomSyllable(std::mt19937& rng, int n) {
  for (;;) {
    auto code = uint16_t(0x8000 | (rng() & 0x7FFF));
    if (n % 4 >= 2) code = uint16_t((code & ~31) | (n % 4 - 2));
    if (ClassifyCode(uint8_t(code >> 8), uint8_t(code)) == GlyphKind::Syllable) return code;
  }
}

void Append(std::string& text, uint16_t code) {
  text += char(code >> 8);
  text += char(code & 0xFF);
}

// The 16 x 16 cell of one syllable composed the plain way, bit by bit.
bool SyllableBit(const HanFonts& f, uint16_t code, int x, int y) {
  uint8_t glyph[kGlyphBytes];
  ComposeSyllable(f.han.data(), code, glyph);
  return (glyph[y * 2 + x / 8] >> (7 - x % 8)) & 1;
}

struct RunCase {
  const char* name;
  int column;
  int syllables_before_break;  // an ASCII 'x' after this many syllables; -1 for none
  int syllables;
  PrintMode mode;
};

class SyllableRunsOnScreen : public testing::TestWithParam<RunCase> {};

// Long runs of syllables in every position a run can take (even and odd
// columns, broken by ASCII, cut at the right edge) give the same pixels as
// composing each syllable on its own.
TEST_P(SyllableRunsOnScreen, MatchSyllablesComposedOneByOne) {
  const RunCase& c = GetParam();
  auto fonts = RandomFonts(11);
  std::mt19937 rng(5);
  std::string text;
  std::vector<int> cell_of_byte;  // the character drawn at each screen byte column, -1 for ASCII
  std::vector<uint16_t> codes;
  for (int s = 0; s < c.syllables; ++s) {
    if (s == c.syllables_before_break) {
      text += 'x';
      cell_of_byte.push_back(-1);
    }
    codes.push_back(RandomSyllable(rng, s));
    Append(text, codes.back());
    cell_of_byte.push_back(int(codes.size()) - 1);
    cell_of_byte.push_back(int(codes.size()) - 1);
  }
  auto screen = std::make_unique<Screen>();
  screen->Clear(3);
  const int row = 4;
  HanPrintTo(*screen, *fonts, {c.column, row}, c.mode, {14, 1}, text);
  const bool opaque = c.mode == PrintMode::Opaque;
  int wrong = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const int byte = x / 8 - c.column;
      int expected = 3;
      if (byte >= 0 && byte < int(cell_of_byte.size()) && cell_of_byte[size_t(byte)] >= 0) {
        const int s = cell_of_byte[size_t(byte)];
        const bool first_half = byte == 0 || cell_of_byte[size_t(byte - 1)] != s;
        const bool on = SyllableBit(*fonts, codes[size_t(s)], (first_half ? 0 : 8) + x % 8, y);
        expected = on ? 14 : opaque ? 1 : 3;  // transparent ink 14 over 3 sets its planes outright
      } else if (byte >= 0 && byte < int(cell_of_byte.size())) {
        continue;  // the ASCII byte is the ASCII path's business
      }
      if (screen->Point(x, row * 16 + y) != expected && ++wrong <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << screen->Point(x, row * 16 + y) << ", expected "
                      << expected;
    }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SyllableRunsOnScreen,
    testing::Values(RunCase{"FullLine", 0, -1, 40, PrintMode::Opaque},
                    RunCase{"OddColumn", 3, -1, 20, PrintMode::Opaque},
                    RunCase{"BrokenByAscii", 1, 5, 30, PrintMode::Opaque},
                    RunCase{"CutAtTheRightEdge", 61, -1, 20, PrintMode::Opaque},
                    RunCase{"Transparent", 2, 9, 24, PrintMode::Transparent}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

struct TextCase {
  const char* name;
  int at;          // byte of the eight-syllable text that is changed
  uint8_t value;   // what it becomes
  bool is_run;
};

class SyllableRunText : public testing::TestWithParam<TextCase> {};

// Only eight syllables in a row count as a run; the codes come out in text
// order with the lead byte high.
TEST_P(SyllableRunText, IsARunOnlyWhenEveryCharacterIsASyllable) {
  const TextCase& c = GetParam();
  std::string text;
  for (int s = 0; s < kSyllableBlock; ++s) Append(text, uint16_t(0x8861 + s * 0x421));
  if (c.at >= 0) text[size_t(c.at)] = char(c.value);
  uint16_t codes[kSyllableBlock] = {};
  ASSERT_EQ(ReadSyllableRun(text.data(), codes), c.is_run);
  if (!c.is_run) return;
  for (int s = 0; s < kSyllableBlock; ++s)
    EXPECT_EQ(codes[s], uint16_t(uint8_t(text[size_t(2 * s)]) << 8 | uint8_t(text[size_t(2 * s + 1)])));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SyllableRunText,
    testing::Values(TextCase{"EightSyllables", -1, 0, true}, TextCase{"HighestSyllableLead", 6, 0xD3, true},
                    TextCase{"AsciiFirst", 0, 'A', false}, TextCase{"AsciiLast", 14, 'A', false},
                    TextCase{"SymbolLead", 8, 0xD4, false}, TextCase{"LeadFF", 4, 0xFF, false},
                    TextCase{"SpaceTrail", 15, 0x20, false}, TextCase{"SpaceTrailFirst", 1, 0x20, false}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

struct CacheCase {
  const char* name;
  bool other_fonts;    // the second print uses another fonts object
  bool change_fonts;   // the fonts are refilled (and their generation bumped) between the prints
  int distinct;        // distinct syllables in the text; more than the cache holds evicts and collides
};

class CachedSyllables : public testing::TestWithParam<CacheCase> {};

std::string RandomRuns(std::mt19937& rng, int distinct, int lines) {
  std::vector<uint16_t> pool;
  for (int n = 0; n < distinct; ++n) pool.push_back(RandomSyllable(rng, n));
  std::string text;
  for (int k = 0; k < 40 * lines; ++k) Append(text, pool[rng() % pool.size()]);
  return text;
}

void PrintScreen(Screen& screen, const HanFonts& fonts, SyllableCache* cache, const std::string& text) {
  for (int row = 0; row < 30; ++row) {
    const std::string_view line = std::string_view(text).substr(size_t(row) * 80, 80);
    if (cache)
      HanPrintTo(screen, fonts, *cache, {0, row}, PrintMode::Opaque, {14, 1}, line);
    else
      HanPrintTo(screen, fonts, {0, row}, PrintMode::Opaque, {14, 1}, line);
  }
}

// A screen drawn through one long-lived cache is the screen drawn without
// it, after the fonts were changed or swapped for others and with more
// syllables than the cache has room for.
TEST_P(CachedSyllables, DrawTheSameAsComposingEachTime) {
  const CacheCase& c = GetParam();
  auto first = RandomFonts(21), second = RandomFonts(22);
  auto cache = std::make_unique<SyllableCache>();
  std::mt19937 rng(9);
  const std::string text = RandomRuns(rng, c.distinct, 30);
  auto cached = std::make_unique<Screen>(), plain = std::make_unique<Screen>();
  PrintScreen(*cached, *first, cache.get(), text);
  HanFonts* fonts = first.get();
  if (c.other_fonts) fonts = second.get();
  if (c.change_fonts) {
    fonts->han = second->han;
    fonts->han[0] ^= 0xFF;  // differs from both fonts as they were
    ++fonts->generation;
  }
  PrintScreen(*cached, *fonts, cache.get(), text);
  PrintScreen(*plain, *fonts, nullptr, text);
  EXPECT_TRUE(cached->planes == plain->planes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CachedSyllables,
    testing::Values(CacheCase{"SameFonts", false, false, 12}, CacheCase{"FontsChanged", false, true, 12},
                    CacheCase{"OtherFonts", true, false, 12}, CacheCase{"OtherFontsChanged", true, true, 12},
                    CacheCase{"MoreSyllablesThanSlots", false, false, 2000},
                    CacheCase{"ChangedWithManySyllables", false, true, 2000}),
    [](const testing::TestParamInfo<CacheCase>& info) { return std::string(info.param.name); });

struct PathCase {
  const char* name;
  RunsPath path;
  bool cached;
  int column;
  int distinct;  // distinct syllables; more than the cache holds makes blocks whose codes share a slot
};

class RunsPaths : public testing::TestWithParam<PathCase> {};

// Every way of composing runs this machine can run lays the same rows as
// composing each syllable on its own, from the cache or without it.
TEST_P(RunsPaths, LayTheRowsOfSyllablesComposedOneByOne) {
  const PathCase& c = GetParam();
  if (!RunsPathAvailable(c.path)) GTEST_SKIP() << "this machine or build lacks the path";
  auto fonts = RandomFonts(31);
  auto cache = std::make_unique<SyllableCache>();
  UseFonts(*cache, *fonts);
  std::mt19937 rng(17);
  const std::string text = RandomRuns(rng, c.distinct, 3);
  const int blocks = (kBytesPerRow - c.column) / (2 * kSyllableBlock);
  for (int pass = 0; pass < 3; ++pass) {  // the later passes read what the first put in the cache
    const char* line = text.data() + size_t(pass) * 80;
    uint8_t got[16][kBytesPerRow], want[16][kBytesPerRow];
    std::memset(got, 0xA5, sizeof got);
    std::memset(want, 0xA5, sizeof want);
    ASSERT_EQ(PutSyllableRunsVia(c.path, got, c.column, line, blocks, fonts->han.data(), c.cached ? cache.get() : nullptr),
              blocks);
    for (int s = 0; s < blocks * kSyllableBlock; ++s)
      PutSyllableRows(want, c.column + 2 * s, fonts->han.data(),
                      uint16_t(uint8_t(line[2 * s]) << 8 | uint8_t(line[2 * s + 1])));
    EXPECT_EQ(std::memcmp(got, want, sizeof got), 0) << "pass " << pass;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RunsPaths,
    testing::Values(PathCase{"Sse2", RunsPath::Sse2, false, 0, 12}, PathCase{"Sse2Cached", RunsPath::Sse2, true, 3, 12},
                    PathCase{"Avx2", RunsPath::Avx2, false, 1, 12}, PathCase{"Avx2Cached", RunsPath::Avx2, true, 0, 2000},
                    PathCase{"Avx512", RunsPath::Avx512, false, 5, 12},
                    PathCase{"Avx512Cached", RunsPath::Avx512, true, 0, 12},
                    PathCase{"Avx512CachedCollisions", RunsPath::Avx512, true, 2, 2000},
                    PathCase{"Portable", RunsPath::Portable, true, 0, 2000}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vex
