#include "platform/hosts/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

}  // namespace
}  // namespace vex
