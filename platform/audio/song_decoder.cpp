#include "platform/audio/song_decoder.h"

#include <memory>
#include <string>

#include "platform/audio/song_render.h"

namespace vex {

#ifdef VEX_HAVE_ADPLUG
namespace {

// Loading a song is quick; a child that takes longer is stuck in the file.
constexpr int kReadyMs = 3000;
constexpr int kChunk = 1024;

// The child's side: load the song, say whether that worked, then render it
// into the pipe for as long as the parent reads.
int RenderSongInto(int fd, const std::string& path) {
  std::unique_ptr<SongSource> song = LoadSong(path, kAudioRate);
  uint8_t status = song ? 1 : 0;
  if (!WriteToParent(fd, &status, 1) || !song) return 2;
  int16_t chunk[kChunk];
  for (;;) {
    song->Render(chunk, kChunk);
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
