#pragma once
// One AdLib song rendered by the AdPlug library through its emulated OPL
// chip, mono 16-bit samples at a chosen rate; the song starts again when it
// ends. The one rendering loop of the toolset: the native decoder runs it in
// its child process (song_decoder.h), the web page's sound kit in the page
// itself (web/web_music.h).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace vex {

class SongSource {
 public:
  virtual ~SongSource() = default;
  // Fills `out` with the song's next `count` samples.
  virtual void Render(int16_t* out, size_t count) = 0;
};

// Whether this build has AdPlug at all.
bool HaveSongRender();

// The song of `file` rendered at `rate` samples a second; null when AdPlug
// takes no player for the file (or the build has no AdPlug).
std::unique_ptr<SongSource> LoadSong(const std::filesystem::path& file, int rate);

}  // namespace vex
