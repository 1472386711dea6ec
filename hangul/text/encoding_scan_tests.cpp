#include "hangul/text/encoding_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "hangul/text/johab.h"
#include "hangul/text/text_encoding.h"

namespace vex {
namespace {

class ScanPaths : public testing::TestWithParam<ScanPath> {
 protected:
  void SetUp() override {
    if (!ScanPathAvailable(GetParam())) GTEST_SKIP() << "this machine or build lacks the path";
  }
  void ExpectJohabAsPortable(const std::string& text) {
    EXPECT_EQ(FirstHighByteVia(GetParam(), text), FirstHighByteVia(ScanPath::Portable, text))
        << testing::PrintToString(text);
    EXPECT_EQ(FirstNonJohabVia(GetParam(), text), FirstNonJohabVia(ScanPath::Portable, text))
        << testing::PrintToString(text);
  }
  void ExpectUtf8AsPortable(const std::string& text) {
    EXPECT_EQ(IsUtf8Via(GetParam(), text), IsUtf8Via(ScanPath::Portable, text)) << testing::PrintToString(text);
  }
  void ExpectAsPortable(const std::string& text) {
    ExpectJohabAsPortable(text);
    ExpectUtf8AsPortable(text);
  }
};

// Every lead and trail, the pair starting on each side of the 16-, 32- and
// 64-byte steps, after ASCII and after a run of Korean.
TEST_P(ScanPaths, EveryPairAtTheBlockEdgesAsThePortableForm) {
  const std::string korean(std::string("한글"_j));
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
    for (unsigned trail = 0; trail <= 0xFF; ++trail) {
      const std::string pair{char(lead), char(trail)};
      for (size_t at : {15u, 31u, 63u, 64u}) ExpectJohabAsPortable(std::string(at, 'a') + pair + "z");
      ExpectJohabAsPortable(std::string(62, 'a') + pair);
      ExpectJohabAsPortable(korean + korean + std::string(27, 'a') + pair + korean);
    }
  }
}

// One bad byte at every place of a dense Johab text (runs of high bytes of
// odd and even length cross the blocks), and a text cut after a lead.
TEST_P(ScanPaths, FindTheBadByteAtEveryPlaceAsThePortableForm) {
  const std::string unit = std::string("다음 중 맞는 것은? 답"_j) + "\x88\x41" + "\xD4\x80\xE0\x31";
  std::string text;
  while (text.size() < 200) text += unit;
  for (size_t at = 0; at < text.size(); ++at) {
    for (char bad : {'\x80', '\xFF', '\xD5', '\x0D'}) {
      std::string broken = text;
      broken[at] = bad;
      ExpectAsPortable(broken);
    }
    ExpectAsPortable(text.substr(0, at));
    ExpectAsPortable(text.substr(at));
  }
}

// UTF-8 sequences of every length, whole, cut short and overlong, with
// surrogates and code points past U+10FFFF, placed across the 32-byte step.
TEST_P(ScanPaths, CheckUtf8SequencesAtTheBlockEdgesAsThePortableForm) {
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
    for (unsigned second = 0; second <= 0xFF; ++second) {
      for (size_t at : {30u, 31u}) {
        ExpectUtf8AsPortable(std::string(at, 'a') + char(lead) + char(second));
        ExpectUtf8AsPortable(std::string(at, 'a') + char(lead) + char(second) + "z");
      }
    }
  }
  const unsigned follows[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xE0, 0xFF};
  for (unsigned lead = 0xE0; lead <= 0xFF; ++lead) {
    for (unsigned second : follows) {
      for (unsigned third : follows) {
        for (size_t at : {29u, 30u}) {
          const std::string three = std::string(at, 'a') + char(lead) + char(second) + char(third);
          ExpectUtf8AsPortable(three + "z");
          if (lead < 0xF0) continue;
          ExpectUtf8AsPortable(three);
          for (unsigned fourth : follows) ExpectUtf8AsPortable(three + char(fourth));
        }
      }
    }
  }
  ExpectUtf8AsPortable(std::string(kUtf8Bom) + "한글 텍스트 " + std::string(40, 'x') + "😀");
}

// Random texts of Johab, UTF-8, ASCII and stray bytes, in runs.
TEST_P(ScanPaths, CheckRandomTextsAsThePortableForm) {
  std::mt19937 random(11);
  const std::string pieces[] = {
      "a", "\r\n", "  ", std::string("한"_j), std::string("글자"_j), "\x88\x41", "\xD4\xFF", "\xE0\x31", "\xF9\xFE",
      "한", "é", "😀", "\xED\xA0\x80", "\xC0\x80", "\xF4\x90\x80\x80", "\x80", "\xFF", "\xE0",
  };
  for (int round = 0; round < 3000; ++round) {
    // Mostly clean texts of one kind, now and then a stray piece.
    const size_t first = random() % 3 == 0 ? 9 : 0, kinds = random() % 2 ? 6 : 12;
    std::string text;
    const size_t length = random() % 200;
    while (text.size() < length) {
      size_t k = random() % 50 == 0 ? random() % std::size(pieces) : first + random() % kinds;
      text += pieces[k % std::size(pieces)];
    }
    ExpectAsPortable(text);
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, ScanPaths, testing::Values(ScanPath::Sse2, ScanPath::Avx2),
                         [](const testing::TestParamInfo<ScanPath>& info) {
                           return info.param == ScanPath::Sse2 ? std::string("Sse2") : std::string("Avx2");
                         });

// The portable forms are what the others are held to.
TEST(ScanPortable, AnswersForKnownTexts) {
  const std::string han(std::string("한"_j));
  EXPECT_EQ(FirstHighByteVia(ScanPath::Portable, "abc"), 3u);
  EXPECT_EQ(FirstHighByteVia(ScanPath::Portable, "abcdefghij" + han), 10u);
  EXPECT_EQ(FirstNonJohabVia(ScanPath::Portable, "ab" + han + "\x88"), 4u);
  EXPECT_EQ(FirstNonJohabVia(ScanPath::Portable, "\xD4\x80\x88\x41"), std::nullopt);
  EXPECT_TRUE(IsUtf8Via(ScanPath::Portable, "ab 한글 😀"));
  EXPECT_FALSE(IsUtf8Via(ScanPath::Portable, "\xF4\x90\x80\x80"));
  EXPECT_FALSE(IsUtf8Via(ScanPath::Portable, "\xE0\x9F\xBF"));
  EXPECT_FALSE(IsUtf8Via(ScanPath::Portable, "ab\xE1\x80"));
}

}  // namespace
}  // namespace vex
