#include "map_editor/music_player.h"

#include "map_editor/song_stream.h"

#ifdef VEX_HAVE_ADPLUG
#include <SDL.h>
#include <adplug/adplug.h>
#include <adplug/emuopl.h>

#include "platform/hosts/sdl_audio.h"
#endif

namespace vex::map_editor {

#ifdef VEX_HAVE_ADPLUG
namespace {

constexpr int kRate = 44100;
// Loading a song is quick; a child that takes longer is stuck in the file.
constexpr int kReadyMs = 3000;

// The child's side: load the song, say whether that worked, then render it
// into the pipe for as long as the parent reads. Between player ticks the
// OPL emulator renders as many samples as the song's refresh rate asks for;
// a song that ends starts again.
int RenderSongInto(int fd, const std::string& path) {
  CEmuopl opl(kRate, true, false);
  opl.init();
  std::unique_ptr<CPlayer> player(CAdPlug::factory(path, &opl));
  uint8_t status = player ? 1 : 0;
  if (!WriteToParent(fd, &status, 1) || !player) return 2;
  short chunk[1024];
  int samples_to_tick = 0;
  for (;;) {
    int filled = 0;
    while (filled < 1024) {
      if (samples_to_tick <= 0) {
        if (!player->update()) player->rewind();
        float refresh = player->getrefresh();
        samples_to_tick = int(kRate / (refresh > 0 ? refresh : 70.0f));
        if (samples_to_tick < 1) samples_to_tick = 1;
      }
      int n = std::min(1024 - filled, samples_to_tick);
      opl.update(chunk + filled, n);
      filled += n;
      samples_to_tick -= n;
    }
    if (!WriteToParent(fd, chunk, sizeof chunk)) return 0;
  }
}

int StartSong(SongStream& stream, const std::filesystem::path& path) {
  const std::string name = path.string();
  return stream.Start([name](int fd) { return RenderSongInto(fd, name); }, kReadyMs);
}

// Plays one AdLib file at a time from its child through SDL's audio
// callback; what the child has not delivered yet is silence.
class AdplugMusicKit : public MusicKit {
 public:
  ~AdplugMusicKit() override {
    Stop();
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audio_ready_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int Option(int) override { return 0; }

  int LoadAndPlay(Dos& dos, std::string_view file) override {
    Stop();
    auto path = dos.Resolve(file);
    if (!path || !std::filesystem::is_regular_file(*path)) return dos_error::kFileNotFound;
    if (!OpenDevice()) return dos_error::kDeviceIo;
    SDL_LockAudioDevice(device_);
    int error = StartSong(stream_, *path);
    SDL_UnlockAudioDevice(device_);
    if (error != dos_error::kNone) return error;
    SDL_PauseAudioDevice(device_, 0);
    return dos_error::kNone;
  }

  void Stop() override {
    if (device_ != 0) {
      SDL_LockAudioDevice(device_);
      stream_.Stop();
      SDL_UnlockAudioDevice(device_);
      SDL_PauseAudioDevice(device_, 1);
    }
    stream_.Stop();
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
    static_cast<AdplugMusicKit*>(self)->Render(reinterpret_cast<short*>(stream), size_t(length / 2));
  }

  void Render(short* out, size_t samples) {
    size_t got = stream_.Read(out, samples);
    SDL_memset(out + got, 0, (samples - got) * 2);
  }

  SongStream stream_;
  SDL_AudioDeviceID device_ = 0;
  bool audio_ready_ = false;
};

}  // namespace
#endif

int DecodeSong(const std::filesystem::path& file, size_t samples, int timeout_ms, std::vector<int16_t>& out) {
  out.clear();
#ifdef VEX_HAVE_ADPLUG
  SongStream stream;
  if (int error = StartSong(stream, file)) return error;
  out = stream.ReadFor(samples, timeout_ms);
  return dos_error::kNone;
#else
  (void)file, (void)samples, (void)timeout_ms;
  return dos_error::kFileNotFound;
#endif
}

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

}  // namespace vex::map_editor
