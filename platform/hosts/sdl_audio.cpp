/*
 * Plays a song and voices through one SDL device, opened at the first need and then kept.
 * LoadAndPlay and PlayVoice open it, change the mix under the device's lock and let the device
 * run; from then on SDL's thread pulls samples through Callback. A headless host gets the silent
 * kit instead.
 */
#include "platform/hosts/sdl_audio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "platform/audio/sound_mix.h"
#include "platform/hosts/sound_kit.h"

namespace vex {
namespace {

// Points the process's stderr at /dev/null for as long as it lives: the
// drivers write there directly, past any handler SDL offers.
class QuietStderr {
 public:
  // The flush comes first so that text already buffered still reaches the real stderr. If dup
  // fails, stderr is left as it is, since it could not be put back.
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    // Flushed before the switch back, so that text buffered meanwhile goes to /dev/null too.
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

// Plays the mix through SDL's audio callback; what the song's child has
// not delivered yet is silence. Every change to the mix holds the device's
// lock, as the callback runs on SDL's own thread.
class SdlSoundKit : public MusicKit {
 public:
  // The device is closed before mix_ is destroyed, because the callback renders from it.
  ~SdlSoundKit() override {
    Stop();
    if (device_ != 0) {
      SDL_CloseAudioDevice(device_);
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }

  int Option(int) override { return 0; }

  // The old song stops even when the new one cannot be played. The device must be open before
  // Lock, which does nothing without one.
  int LoadAndPlay(Dos& dos, std::string_view file) override {
    Stop();
    auto path = dos.Resolve(file);
    if (!path || !std::filesystem::is_regular_file(*path)) return dos_error::kFileNotFound;
    if (!HaveSongDecoder()) return dos_error::kFileNotFound;
    if (!OpenDevice()) return dos_error::kDeviceIo;
    Lock();
    int error = mix_.PlaySong(*path);
    Unlock();
    if (error != dos_error::kNone) return error;
    SDL_PauseAudioDevice(device_, 0);
    return dos_error::kNone;
  }

  void Stop() override {
    Lock();
    mix_.StopSong();
    Unlock();
    // A voice may still be sounding on the same device, so it is paused only when none is.
    if (device_ != 0 && !voice_playing()) SDL_PauseAudioDevice(device_, 1);
  }

  void PlayVoice(std::vector<int16_t> samples) override {
    if (samples.empty() || !OpenDevice()) return;
    Lock();
    mix_.PlayVoice(std::move(samples));
    Unlock();
    SDL_PauseAudioDevice(device_, 0);
  }

 private:
  void Lock() {
    if (device_ != 0) SDL_LockAudioDevice(device_);
  }
  void Unlock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }
  bool voice_playing() {
    Lock();
    bool playing = mix_.VoicePlaying();
    Unlock();
    return playing;
  }

  bool OpenDevice() {
    if (device_ != 0) return true;
    SDL_AudioSpec want{}, have{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlSoundKit::Callback;
    want.userdata = this;
    std::string error;
    device_ = OpenQuietAudio(want, have, error);
    return device_ != 0;
  }

  // SDL counts in bytes: a buffer of 1024 mono 16-bit samples arrives as length 2048.
  static void Callback(void* self, Uint8* stream, int length) {
    static_cast<SdlSoundKit*>(self)->mix_.Render(reinterpret_cast<int16_t*>(stream), size_t(length / 2));
  }

  SoundMix mix_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<MusicKit> MakeSdlSoundKit() { return std::make_unique<SdlSoundKit>(); }

std::unique_ptr<MusicKit> MakeSoundKit(Platform& p) {
  if (!p.host.Headless()) return MakeSdlSoundKit();
  return std::make_unique<SilentMusicKit>();
}

SDL_AudioDeviceID OpenQuietAudio(const SDL_AudioSpec& want, SDL_AudioSpec& have, std::string& error) {
  SDL_AudioDeviceID device = 0;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      // Undoes the start above on failure; on success the caller owes both the close and this
      // quit.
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
