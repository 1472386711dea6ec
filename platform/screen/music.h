#pragma once
// The sound kit as the programs use it: the map editor's music preview (an
// option call, load-and-play, stop: the music keeps sounding in the
// background while the program waits for a key) and the player's voices.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/files.h"

namespace vex {

class MusicKit {
 public:
  virtual ~MusicKit() = default;
  // The kit's option call; the value returned carries no meaning here.
  virtual int Option(int value) = 0;
  // Loads the whole file and starts it. A file that is missing or cannot be
  // played plays nothing; the result is 0 or a DOS error code.
  [[nodiscard]] virtual int LoadAndPlay(Dos& dos, std::string_view file) = 0;
  // Stops playback and releases the loaded music.
  virtual void Stop() = 0;
  // Plays a voice (mono 16-bit samples at 44100 Hz) over the music, in
  // place of a voice still playing. A kit without sound drops it.
  virtual void PlayVoice(std::vector<int16_t> samples) { (void)samples; }
};

// A kit that plays nothing (headless runs, hosts without sound).
class SilentMusicKit : public MusicKit {
 public:
  int Option(int) override { return 0; }
  [[nodiscard]] int LoadAndPlay(Dos& dos, std::string_view file) override;
  void Stop() override {}
};

}  // namespace vex
