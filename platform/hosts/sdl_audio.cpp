/*
 * Opens the default sound device through SDL with the process's stderr turned away for just that
 * time, and words the line for a failure. The device number is the only sign of success: 0 means
 * that `error` was filled in.
 */
#include "platform/hosts/sdl_audio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace vex {
namespace {

// Points the process's stderr at /dev/null for as long as it lives: the
// drivers write there directly, past any handler SDL offers.
class QuietStderr {
 public:
  QuietStderr() {
    // Sends out text already waiting in the buffer, which would otherwise end up in /dev/null.
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

SDL_AudioDeviceID OpenQuietAudio(const SDL_AudioSpec& want, SDL_AudioSpec& have, std::string& error) {
  SDL_AudioDeviceID device = 0;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      // Balances the start above; after a success that is left to the caller, once the device is
      // closed.
      if (device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  if (device == 0) error = SDL_GetError();
  return device;
}

std::string NoSoundLine(const std::string& error) {
  return "Sound is unavailable (" + (error.empty() ? std::string("no audio device") : error) +
         "); going on without sound.";
}

}  // namespace vex
