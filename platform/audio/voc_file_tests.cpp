/*
 * Checks the voice reader against files put together in memory, so that each case shows the bytes
 * it depends on. Header and Block make the well-formed pieces and operator+ joins them; broken
 * files are made by damaging such pieces or writing odd ones by hand. The last test goes through a
 * Dos and needs the demo folder of the source tree at run time.
 */
#include "platform/audio/voc_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vex {
namespace {

using Bytes = std::vector<uint8_t>;

// The check number is worked out from `version`, so it matches whatever version is passed; a case
// that wants a mismatch must change the bytes afterwards. `first` is where the header claims the
// blocks begin.
Bytes Header(uint16_t first = 26, uint16_t version = 0x010A) {
  Bytes b(std::begin("Creative Voice File\x1A"), std::end("Creative Voice File\x1A") - 1);
  const uint16_t check = uint16_t(~version + 0x1234);
  for (uint16_t v : {first, version, check}) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  }
  return b;
}

// The three length bytes come from the body's size, lowest first, so a block made here always
// states its true length.
Bytes Block(uint8_t type, const Bytes& body) {
  Bytes b = {type, uint8_t(body.size()), uint8_t(body.size() >> 8), uint8_t(body.size() >> 16)};
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// 1000000 / (256 - 156) = 10000 Hz.
constexpr uint8_t k10kHz = 156;

// The blocks at 10000 Hz merge into one segment of 3 + 2 + 3 samples, with the marks and text
// between them adding nothing. The last sound has another rate and so opens the second segment.
TEST(VocFile, SoundContinuationAndSilenceInOrder) {
  const Bytes file = Header() + Block(1, {k10kHz, 0, 10, 20, 30}) + Block(2, {40, 50}) +
                     Block(4, {1, 0}) + Block(5, {'h', 'i', 0}) + Block(3, {2, 0, k10kHz}) +
                     Block(6, {3, 0}) + Block(7, {}) + Block(1, {206, 0, 99}) + Bytes{0};
  VocRead r = ReadVoc(file);
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.voice.segments.size(), 2u);
  EXPECT_EQ(r.voice.segments[0].rate, 10000u);
  EXPECT_EQ(r.voice.segments[0].samples, (Bytes{10, 20, 30, 40, 50, 128, 128, 128}));
  EXPECT_EQ(r.voice.segments[1].rate, 20000u);  // 1000000 / (256 - 206)
  EXPECT_EQ(r.voice.segments[1].samples, (Bytes{99}));
  EXPECT_EQ(r.voice.SampleCount(), 9u);
}

TEST(VocFile, RateBlocksAndNewSoundBlocks) {
  // Block 8: 256000000 / (65536 - tc) for mono; tc = 65536 - 32000 gives 8000 Hz.
  const uint16_t tc = uint16_t(65536 - 32000);
  // The block 1 here has a time constant of 0, which alone would give 1000000 / 256 = 3906 Hz, so
  // reading 8000 proves that block 8 took precedence.
  const Bytes file = Header() + Block(8, {uint8_t(tc), uint8_t(tc >> 8), 0, 0}) + Block(1, {0, 0, 1, 2}) +
                     Block(9, {0x22, 0x56, 0, 0, 8, 1, 0, 0, 0, 0, 0, 0, 7, 8, 9});
  VocRead r = ReadVoc(file);  // no end mark: the file's end ends it
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.voice.segments.size(), 2u);
  EXPECT_EQ(r.voice.segments[0].rate, 8000u);
  EXPECT_EQ(r.voice.segments[0].samples, (Bytes{1, 2}));
  EXPECT_EQ(r.voice.segments[1].rate, 22050u);
  EXPECT_EQ(r.voice.segments[1].samples, (Bytes{7, 8, 9}));
}

TEST(VocFile, BrokenFilesAreRefusedInWords) {
  const Bytes sound = Block(1, {k10kHz, 0, 1, 2, 3});
  Bytes bad_check = Header() + sound;
  // Byte 24 is the low byte of the check number; the version it is compared with stays as it was.
  bad_check[24] ^= 1;
  Bytes short_header = Header();
  // Keeps the whole 20-byte signature but not the 26-byte header, so the signature test passes and
  // the length test fails.
  short_header.resize(22);
  Bytes cut = Header() + sound;
  // Drops the last sample, leaving 4 bytes where the block states 5.
  cut.resize(cut.size() - 1);
  const struct {
    const char* name;
    Bytes file;
    const char* words;
  } cases[] = {
      {"not a voice file", Bytes{'R', 'I', 'F', 'F'}, "not a Creative Voice file"},
      {"header cut", short_header, "header is cut short"},
      {"check number", bad_check, "check number"},
      {"blocks outside", Header(4000) + sound, "outside the file"},
      {"block past the end", cut, "says 5 bytes, but only 4 follow"},
      {"block header cut", Header() + Bytes{1, 5}, "cut short in its header"},
      {"ADPCM", Header() + Block(1, {k10kHz, 1, 0}), "4-bit ADPCM"},
      {"16-bit", Header() + Block(9, {0x44, 0xAC, 0, 0, 16, 1, 4, 0, 0, 0, 0, 0, 0, 0}), "16-bit PCM"},
      {"stereo", Header() + Block(9, {0x44, 0xAC, 0, 0, 8, 2, 0, 0, 0, 0, 0, 0, 0, 0}), "2 channels"},
      {"stereo rate block", Header() + Block(8, {0, 0, 0, 1}) + sound, "stereo"},
      {"continuation first", Header() + Block(2, {1, 2}), "follows no sound block"},
      {"rate too high", Header() + Block(1, {255, 0, 1}), "1000000 Hz"},
      {"unknown block", Header() + Block(42, {}), "block type 42 at byte 26"},
      {"short sound block", Header() + Block(1, {k10kHz}), "shorter than its header"},
      {"no sound", Header() + Block(5, {'x', 0}) + Bytes{0}, "holds no sound"},
      {"too long", Header() + Block(3, {0xFF, 0xFF, k10kHz}) + Block(3, {0xFF, 0xFF, k10kHz}) +
                       [] {
                         Bytes many;
                         // Each block is 65536 samples. The limit of 8388608 is exactly 128 of
                         // them, which is still allowed, so the 129th of these 132 blocks is the
                         // one refused.
                         for (int k = 0; k < 130; ++k) many = many + Block(3, {0xFF, 0xFF, k10kHz});
                         return many;
                       }(),
       "too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A refusal must also leave the voice empty, even in cases where good blocks came before the
    // bad one.
    VocRead r = ReadVoc(c.file);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find(c.words), std::string::npos) << r.error;
    EXPECT_TRUE(r.voice.segments.empty());
  }
}

TEST(VocFile, SamplesAtTheMixRateHoldEachInputSample) {
  Voice v;
  v.segments.push_back({10000, {0, 128, 255}});
  v.segments.push_back({20000, {64}});
  // 3 samples at 10 kHz are 12 at 40 kHz, 1 at 20 kHz is 2.
  const std::vector<int16_t> want = {-32768, -32768, -32768, -32768, 0,     0,    0,
                                     0,      32512,  32512,  32512,  32512, -16384, -16384};
  EXPECT_EQ(VoiceSamples(v, 40000), want);
  EXPECT_EQ(VoiceSamples(v, 5000), (std::vector<int16_t>{-32768}));  // 1.5 + 0.25 samples: whole ones only
}

TEST(VocFile, TheDemoVoiceReadsFromItsFolder) {
  Dos dos(std::filesystem::path(VEX_SOURCE_DIR) / "data" / "demo");
  VocRead r = ReadVocFile(dos, "WELL.VOC");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.voice.segments.size(), 1u);
  EXPECT_EQ(r.voice.segments[0].rate, 11111u);
  EXPECT_EQ(r.voice.SampleCount(), 2205u);
  EXPECT_EQ(ReadVocFile(dos, "NONE.VOC").error, "NONE.VOC: no such file");
}

}  // namespace
}  // namespace vex
