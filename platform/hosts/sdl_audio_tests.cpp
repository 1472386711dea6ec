#include "platform/hosts/sdl_audio.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
// SDL's disk driver, which writes what the callback renders.
TEST(SdlAudioTest, AVoiceIsPlayedSampleForSample) {
  namespace fs = std::filesystem;
  const fs::path capture = fs::temp_directory_path() / ("vex_voice_capture_" + std::to_string(::getpid()));
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
  std::vector<int16_t> voice(3000);
  for (size_t k = 0; k < voice.size(); ++k) voice[k] = int16_t(k * 7 - 9000);
  std::vector<int16_t> got;
  {
    auto kit = MakeSdlSoundKit();
    kit->PlayVoice(voice);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      std::error_code ec;
      if (fs::file_size(capture, ec) >= 8192 && !ec) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  std::ifstream in(capture, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  fs::remove(capture);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (bytes.empty()) GTEST_SKIP() << "no SDL disk audio driver";
  ASSERT_GE(bytes.size(), 8192u);
  got.resize(4096);
  std::memcpy(got.data(), bytes.data(), 8192);
  std::vector<int16_t> want = voice;
  want.resize(4096, 0);
  EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace vex
