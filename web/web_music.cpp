/*
 * Loads a song at the current rate and fills sample buffers from it on request, turning load and
 * render exceptions into an error code or silence.
 */
#include "web/web_music.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace vex::web {

int WebMusicKit::LoadAndPlay(Dos& dos, std::string_view file) {
  // Stopping first means each error return below leaves nothing playing.
  Stop();
  auto path = dos.Resolve(file);
  if (!path || !std::filesystem::is_regular_file(*path)) return dos_error::kFileNotFound;
  if (!HaveSongRender()) return dos_error::kFileNotFound;
  std::unique_ptr<SongSource> song;
  try {
    song = LoadSong(*path, rate_);
  } catch (...) {
    // Whatever a hostile file makes the library throw costs only the song.
    song.reset();
  }
  if (!song) return dos_error::kBadFileNumber;
  Play(std::move(song));
  return dos_error::kNone;
}

// A rate of 0 becomes 8000, and 200000 becomes 192000.
void WebMusicKit::SetRate(int rate) { rate_ = std::clamp(rate, 8000, 192000); }

void WebMusicKit::Render(int16_t* out, size_t count) {
  if (song_) {
    try {
      song_->Render(out, count);
      return;
    } catch (...) {
      song_.reset();
    }
  }
  // Also reached after a throw, overwriting any samples the song had already written.
  std::memset(out, 0, count * sizeof(int16_t));
}

}  // namespace vex::web
