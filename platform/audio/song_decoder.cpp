#include "platform/audio/song_decoder.h"

#include <algorithm>
#include <memory>
#include <string>

#ifdef VEX_HAVE_ADPLUG
#include <adplug/adplug.h>
#include <adplug/emuopl.h>
#endif

namespace vex {

#ifdef VEX_HAVE_ADPLUG
namespace {

// Loading a song is quick; a child that takes longer is stuck in the file.
constexpr int kReadyMs = 3000;
constexpr int kChunk = 1024;

// The child's side: load the song, say whether that worked, then render it
// into the pipe for as long as the parent reads. Between player ticks the
// OPL emulator renders as many samples as the song's refresh rate asks for;
// a song that ends starts again.
int RenderSongInto(int fd, const std::string& path) {
  CEmuopl opl(kAudioRate, true, false);
  opl.init();
  std::unique_ptr<CPlayer> player(CAdPlug::factory(path, &opl));
  uint8_t status = player ? 1 : 0;
  if (!WriteToParent(fd, &status, 1) || !player) return 2;
  short chunk[kChunk];
  int samples_to_tick = 0;
  for (;;) {
    int filled = 0;
    while (filled < kChunk) {
      if (samples_to_tick <= 0) {
        if (!player->update()) player->rewind();
        float refresh = player->getrefresh();
        samples_to_tick = int(kAudioRate / (refresh > 0 ? refresh : 70.0f));
        if (samples_to_tick < 1) samples_to_tick = 1;
      }
      int n = std::min(kChunk - filled, samples_to_tick);
      opl.update(chunk + filled, n);
      filled += n;
      samples_to_tick -= n;
    }
    if (!WriteToParent(fd, chunk, sizeof chunk)) return 0;
  }
}

}  // namespace

bool HaveSongDecoder() { return true; }

int StartSong(SongStream& stream, const std::filesystem::path& file) {
  const std::string name = file.string();
  return stream.Start([name](int fd) { return RenderSongInto(fd, name); }, kReadyMs);
}

#else

bool HaveSongDecoder() { return false; }

int StartSong(SongStream& stream, const std::filesystem::path&) {
  stream.Stop();
  return dos_error::kFileNotFound;
}

#endif

int DecodeSong(const std::filesystem::path& file, size_t samples, int timeout_ms, std::vector<int16_t>& out) {
  out.clear();
  SongStream stream;
  if (int error = StartSong(stream, file)) return error;
  out = stream.ReadFor(samples, timeout_ms);
  return dos_error::kNone;
}

}  // namespace vex
