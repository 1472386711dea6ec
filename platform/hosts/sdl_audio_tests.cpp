#include "platform/hosts/sdl_audio.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/hosts/sound_kit.h"

namespace vex {
namespace {

// Whatever the machine has, the drivers' own words never reach the
// terminal; without a device the caller gets SDL's reason for its one line.
TEST(SdlAudioTest, OpeningKeepsTheDriversQuiet) {
  for (const char* driver : {"alsa", "no-such-driver"}) {
    SCOPED_TRACE(driver);
    ::setenv("SDL_AUDIODRIVER", driver, 1);
    SDL_AudioSpec want{}, have{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    std::string error;
    testing::internal::CaptureStderr();
    SDL_AudioDeviceID device = OpenQuietAudio(want, have, error);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    if (device != 0) {
      SDL_CloseAudioDevice(device);
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
      EXPECT_FALSE(error.empty());
      EXPECT_NE(NoSoundLine(error).find("Sound is unavailable"), std::string::npos);
      EXPECT_EQ(NoSoundLine(error).find('\n'), std::string::npos);
    }
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A voice reaches the device sample for sample, then silence: captured by
// SDL's disk driver, which writes what the callback renders (and silence
// while the device is still paused, so the voice is found by its first
// sample, which is not silent).
TEST(SdlAudioTest, AVoiceIsPlayedSampleForSample) {
  namespace fs = std::filesystem;
  // Skipped only where SDL was built without the disk driver: with it, an
  // empty capture is the kit's fault, not the machine's.
  bool have_disk = false;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
    have_disk = have_disk || std::string(SDL_GetAudioDriver(i)) == "disk";
  if (!have_disk) GTEST_SKIP() << "SDL was built without its disk audio driver";
  const fs::path capture = fs::temp_directory_path() / ("vex_voice_capture_" + std::to_string(::getpid()));
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
  std::vector<int16_t> voice(3000);
  for (size_t k = 0; k < voice.size(); ++k) voice[k] = int16_t(k * 7 - 9000);
  auto samples = [&] {
    std::ifstream in(capture, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<int16_t> out(bytes.size() / 2);
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
  };
  auto start_of = [](const std::vector<int16_t>& got) {
    size_t k = 0;
    while (k < got.size() && got[k] == 0) ++k;
    return k;
  };
  std::vector<int16_t> got;
  {
    auto kit = MakeSdlSoundKit();
    kit->PlayVoice(voice);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      got = samples();
    } while (std::chrono::steady_clock::now() < end &&
             (start_of(got) == got.size() || got.size() < start_of(got) + voice.size() + 1024));
  }
  fs::remove(capture);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_FALSE(got.empty()) << "the disk driver wrote nothing in 20 s";
  const size_t from = start_of(got);
  ASSERT_LT(from, got.size()) << "only silence was written (" << got.size() << " samples)";
  ASSERT_GE(got.size(), from + voice.size() + 1024) << "the voice was cut short";
  EXPECT_TRUE(std::equal(voice.begin(), voice.end(), got.begin() + long(from)));
  EXPECT_TRUE(std::all_of(got.begin() + long(from + voice.size()), got.begin() + long(from + voice.size() + 1024),
                          [](int16_t v) { return v == 0; }));
}

}  // namespace
}  // namespace vex
