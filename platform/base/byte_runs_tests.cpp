#include "platform/base/byte_runs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vex {
namespace {

// Runs of every length across the word and 16-byte boundaries, at every
// offset in a word: the run and nothing else holds the value (a store of
// only the first and last pieces leaves the middle of a long run as it was).
TEST(ByteRuns, FillOfEveryLengthWritesTheRunAndNothingElse) {
  for (uint8_t value : {uint8_t(0x00), uint8_t(0xFF), uint8_t(0x20)})
    for (size_t offset = 0; offset < 8; ++offset)
      for (size_t n = 0; n <= 70; ++n) {
        std::string bytes(offset + n + 8, '?');
        FillBytes(reinterpret_cast<uint8_t*>(bytes.data()) + offset, value, n);
        const std::string expected =
            std::string(offset, '?') + std::string(n, char(value)) + std::string(8, '?');
        ASSERT_EQ(bytes, expected) << "value=" << int(value) << " offset=" << offset << " n=" << n;
      }
}

// Byte i of the text in bits 8i..8i+7, zeros above, for every length; the
// text sits in a heap block of its exact size, which the sanitizer build
// watches for a read past its end.
TEST(ByteRuns, PaddedWordOfEveryLengthHoldsTheBytesInOrder) {
  for (size_t n = 0; n <= 8; ++n) {
    std::unique_ptr<char[]> text(new char[n]);
    uint64_t expected = 0;
    for (size_t i = 0; i < n; ++i) {
      text[i] = char(0xA1 + 17 * i);
      expected |= uint64_t(uint8_t(text[i])) << (8 * i);
    }
    EXPECT_EQ(PaddedWord(text.get(), n), expected) << "n=" << n;
  }
}

TEST(ByteRuns, LoadLittlePutsTheFirstByteLowest) {
  const uint8_t bytes[8] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
  EXPECT_EQ(LoadLittle<uint32_t>(bytes), 0x04030201u);
  EXPECT_EQ(LoadLittle<uint64_t>(bytes), 0x0807060504030201ull);
}

}  // namespace
}  // namespace vex
