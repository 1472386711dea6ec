#include "map_editor/music_player.h"

#ifdef VEX_HAVE_ADPLUG
#include <SDL.h>
#include <adplug/adplug.h>
#include <adplug/emuopl.h>

#include "platform/hosts/sdl_audio.h"
#endif

namespace vex {

#ifdef VEX_HAVE_ADPLUG
namespace {

constexpr int kRate = 44100;

// Plays one AdLib file at a time. The OPL emulator is driven from SDL's
// audio callback: between player ticks it renders as many samples as the
// song's refresh rate asks for.
class AdplugMusicKit : public MusicKit {
 public:
  AdplugMusicKit() : opl_(kRate, true, false) {}
  ~AdplugMusicKit() override {
    Stop();
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audio_ready_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int Option(int) override { return 0; }

  int LoadAndPlay(Dos& dos, std::string_view file) override {
    Stop();
    auto path = dos.Resolve(file);
    if (!path || !std::filesystem::exists(*path)) return dos_error::kFileNotFound;
    if (!OpenDevice()) return dos_error::kDeviceIo;
    opl_.init();
    player_.reset(CAdPlug::factory(path->string(), &opl_));
    if (!player_) return dos_error::kBadFileNumber;  // not a format the player knows
    samples_to_tick_ = 0;
    SDL_PauseAudioDevice(device_, 0);
    return dos_error::kNone;
  }

  void Stop() override {
    if (device_ != 0) {
      SDL_LockAudioDevice(device_);
      player_.reset();
      SDL_UnlockAudioDevice(device_);
      SDL_PauseAudioDevice(device_, 1);
    }
    player_.reset();
  }

 private:
  bool OpenDevice() {
    if (device_ != 0) return true;
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &AdplugMusicKit::Callback;
    want.userdata = this;
    std::string error;
    device_ = OpenQuietAudio(want, have, error);
    audio_ready_ = device_ != 0;
    return device_ != 0;
  }

  static void Callback(void* self, Uint8* stream, int length) {
    static_cast<AdplugMusicKit*>(self)->Render(reinterpret_cast<short*>(stream), length / 2);
  }

  void Render(short* out, int samples) {
    if (!player_) {
      SDL_memset(out, 0, size_t(samples) * 2);
      return;
    }
    while (samples > 0) {
      if (samples_to_tick_ <= 0) {
        if (!player_->update()) player_->rewind();  // a song that ends starts again
        float refresh = player_->getrefresh();
        samples_to_tick_ = int(kRate / (refresh > 0 ? refresh : 70.0f));
        if (samples_to_tick_ < 1) samples_to_tick_ = 1;
      }
      int n = samples < samples_to_tick_ ? samples : samples_to_tick_;
      opl_.update(out, n);
      out += n;
      samples -= n;
      samples_to_tick_ -= n;
    }
  }

  CEmuopl opl_;
  std::unique_ptr<CPlayer> player_;
  SDL_AudioDeviceID device_ = 0;
  bool audio_ready_ = false;
  int samples_to_tick_ = 0;
};

}  // namespace
#endif

std::unique_ptr<MusicKit> MakeAdlibMusicKit() {
#ifdef VEX_HAVE_ADPLUG
  return std::make_unique<AdplugMusicKit>();
#else
  return nullptr;
#endif
}

std::unique_ptr<MusicKit> MakeMusicKit(Platform& p) {
  if (!p.host.Headless())
    if (auto kit = MakeAdlibMusicKit()) return kit;
  return std::make_unique<SilentMusicKit>();
}

}  // namespace vex
