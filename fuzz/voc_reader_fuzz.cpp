// Voice files (NAME.VOC) from any bytes, as ##음성 lines play them: read,
// refused in words, or turned into samples whose count matches the voice.
#include <cstdint>
#include <span>

#include "fuzz/fuzz_support.h"
#include "platform/audio/voc_file.h"

using namespace vex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VocRead read = ReadVoc(std::span<const uint8_t>(data, size));
  if (!read.ok()) {
    FUZZ_CHECK(read.voice.segments.empty());
    return 0;
  }
  const size_t count = read.voice.SampleCount();
  FUZZ_CHECK(count > 0 && count <= kMaxVoiceSamples);
  size_t expected = 0;
  for (const auto& seg : read.voice.segments) {
    FUZZ_CHECK(seg.rate >= kMinVoiceRate && seg.rate <= kMaxVoiceRate);
    expected += size_t(uint64_t(seg.samples.size()) * 8000 / seg.rate);
  }
  FUZZ_CHECK(VoiceSamples(read.voice, 8000).size() == expected);
  return 0;
}
