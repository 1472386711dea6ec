#pragma once
// The sound kit of the web page. A page cannot start the child process the
// native kit decodes songs in, so the song is rendered here, in the page's
// WebAssembly, by the same loop (platform/audio/song_render.h), when the
// page's audio asks for samples. Voices are kept for the page to hand to
// Web Audio, which mixes them over the music.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/song_render.h"
#include "platform/screen/music.h"

namespace vex::web {

class WebMusicKit final : public MusicKit {
 public:
  int Option(int) override { return 0; }
  // 0; kFileNotFound for a missing file or a build without AdPlug;
  // kBadFileNumber for a file AdPlug takes no player for (or that threw
  // while loading). Either way a song playing before stops.
  [[nodiscard]] int LoadAndPlay(Dos& dos, std::string_view file) override;
  void Stop() override { song_.reset(); }
  void PlayVoice(std::vector<int16_t> samples) override { voice = std::move(samples); }

  // The page's sample rate, for the songs started after it (44100 until told).
  void SetRate(int rate);
  // Plays `song` in place of the one playing (the loader's end of
  // LoadAndPlay, and a seam for tests).
  void Play(std::unique_ptr<SongSource> song) { song_ = std::move(song); }
  bool Playing() const { return song_ != nullptr; }
  // Fills `out` with the song's next `count` samples; silence when none
  // plays. A song that throws is stopped: silence from then on.
  void Render(int16_t* out, size_t count);

  std::vector<int16_t> voice;  // the voice asked for, until the page takes it

 private:
  int rate_ = 44100;
  std::unique_ptr<SongSource> song_;
};

}  // namespace vex::web
