#include "platform/base/line_split.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/files.h"

namespace vex {
namespace {

// Where each line starts in the text and how long it is: lines must be
// views into the text itself, not only equal bytes.
std::vector<std::pair<size_t, size_t>> Places(std::string_view text, const std::vector<std::string_view>& lines) {
  std::vector<std::pair<size_t, size_t>> out;
  for (std::string_view line : lines) out.emplace_back(size_t(line.data() - text.data()), line.size());
  return out;
}

class LineScanPaths : public testing::TestWithParam<LineScanPath> {
 protected:
  void SetUp() override {
    if (!LineScanPathAvailable(GetParam())) GTEST_SKIP() << "this machine or build lacks the path";
  }
  void ExpectAsPortable(const std::string& text) {
    const auto want = SplitLineFileVia(LineScanPath::Portable, text);
    const auto got = SplitLineFileVia(GetParam(), text);
    EXPECT_EQ(Places(text, got), Places(text, want)) << testing::PrintToString(text);
  }
};

// Ends of every kind on both sides of the 16-, 32- and 64-byte steps, a CR
// LF split by a step, ends in the last bytes and a final Ctrl-Z.
TEST_P(LineScanPaths, CutAtBlockEdgesAsThePortableForm) {
  for (const char* end : {"\r", "\n", "\r\n", "\n\r", "\r\r\n", "\x1a"}) {
    for (size_t at = 0; at < 140; ++at) {
      std::string text(at, 'a');
      text += end;
      ExpectAsPortable(text);
      ExpectAsPortable(text + "b");
      ExpectAsPortable(text + std::string(140 - at, 'c') + "\r\n");
      ExpectAsPortable(text + std::string(140 - at, 'c') + "\x1a");
    }
  }
  ExpectAsPortable("");
  ExpectAsPortable(std::string(200, '\n'));
  ExpectAsPortable(std::string(201, '\r'));
  std::string pairs;
  for (int k = 0; k < 100; ++k) pairs += "\r\n";
  ExpectAsPortable(pairs);
  ExpectAsPortable("x" + pairs);
}

// Random texts dense in ends and in bytes that look like them.
TEST_P(LineScanPaths, CutRandomTextsAsThePortableForm) {
  std::mt19937 random(7);
  const char alphabet[] = {'\r', '\n', 'a', '\x1a', '\x8d', '\x8a', '\0', ' '};
  for (int round = 0; round < 3000; ++round) {
    std::string text(random() % 300, ' ');
    const unsigned kinds = 2 + random() % (sizeof alphabet - 1);
    for (char& c : text) c = alphabet[random() % kinds];
    ExpectAsPortable(text);
  }
}

// Room is made from the density of the first bytes: texts whose lines get
// shorter or longer further on must come out the same.
TEST_P(LineScanPaths, CutLongTextsWhoseLinesChangeLength) {
  const std::string long_lines = [] {
    std::string out;
    while (out.size() < 9000) out += std::string(300, 'x') + "\r\n";
    return out;
  }();
  const std::string short_lines = [] {
    std::string out;
    while (out.size() < 30000) out += "a\nb\r\n\r";
    return out;
  }();
  ExpectAsPortable(long_lines + short_lines);
  ExpectAsPortable(short_lines + long_lines);
  ExpectAsPortable(std::string(5000, '\n'));
  ExpectAsPortable(std::string(4095, 'a') + "\r\n" + short_lines + "\x1a");
}

INSTANTIATE_TEST_SUITE_P(Paths, LineScanPaths,
                         testing::Values(LineScanPath::Sse2, LineScanPath::Avx2),
                         [](const testing::TestParamInfo<LineScanPath>& info) {
                           return info.param == LineScanPath::Sse2 ? std::string("Sse2") : std::string("Avx2");
                         });

// The portable form is what the others are held to: it must cut as the
// line reader's rules say.
TEST(LineScanPortable, CutsAtCrLfAndCrLf) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {}},
      {"A", {"A"}},
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\n\rB", {"A", "", "B"}},
      {"A\r\r\nB", {"A", "", "B"}},
      {"\r\n\r\nX", {"", "", "X"}},
      {"A\r\n\x1a", {"A"}},
      {"A\x1a\x1a", {"A\x1a"}},
      {"\x1a", {}},
  };
  for (const auto& [text, lines] : cases) {
    const auto got = SplitLineFileVia(LineScanPath::Portable, text);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), lines) << testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace vex
