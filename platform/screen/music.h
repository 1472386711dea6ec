#pragma once
// The music kit's three operations as the map editor's preview uses them:
// an option call, load-and-play (the music keeps sounding in the background
// while the program waits for a key) and stop.

#include <string_view>

#include "platform/base/files.h"

namespace vex {

class MusicKit {
 public:
  virtual ~MusicKit() = default;
  // The kit's option call; the value returned carries no meaning here.
  virtual int Option(int value) = 0;
  // Loads the whole file and starts it. A file that is missing or cannot be
  // played plays nothing; the result is 0 or a DOS error code.
  virtual int LoadAndPlay(Dos& dos, std::string_view file) = 0;
  // Stops playback and releases the loaded music.
  virtual void Stop() = 0;
};

// A kit that plays nothing (headless runs, hosts without sound).
class SilentMusicKit : public MusicKit {
 public:
  int Option(int) override { return 0; }
  int LoadAndPlay(Dos& dos, std::string_view file) override;
  void Stop() override {}
};

}  // namespace vex
