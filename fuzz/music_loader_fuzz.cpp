// Music files (NAME.amf) from any bytes, as the map editor's preview and
// the player take them: decoded in a child process. Whatever the file does to the music
// library there, this process goes on and gets at most the samples it
// asked for.
#include "fuzz/fuzz_support.h"
#include "platform/audio/song_decoder.h"

using namespace vex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto dir = fuzz::FreshDir("music_loader");
  fuzz::PutFile(dir / "FUZZ.AMF", std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<int16_t> samples;
  constexpr size_t kWanted = 4096;
  int error = DecodeSong(dir / "FUZZ.AMF", kWanted, 2000, samples);
  FUZZ_CHECK(samples.size() <= kWanted);
  if (error != dos_error::kNone) FUZZ_CHECK(samples.empty());
  return 0;
}
