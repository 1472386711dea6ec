#pragma once
// What a host's audio device plays: the stage's song (decoded in its child
// process) and at most one voice at a time, added together at kAudioRate.
// No device and no locking here: a host that renders on another thread
// holds its device's lock around every call.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/audio/song_decoder.h"
#include "platform/audio/song_stream.h"

namespace vex {

class SoundMix {
 public:
  // Starts a song in place of the one playing. The codes of StartSong.
  [[nodiscard]] int PlaySong(const std::filesystem::path& file);
  void StopSong() { song_.Stop(); }
  bool SongPlaying() const { return !song_.Ended(); }
  // The song's stream, for a caller that starts a child of its own.
  SongStream& song_stream() { return song_; }

  // Plays `samples` (mono, kAudioRate) from their start, in place of the
  // voice playing.
  void PlayVoice(std::vector<int16_t> samples);
  void StopVoice();
  bool VoicePlaying() const { return voice_at_ < voice_.size(); }

  // Fills `out` with the next `count` samples: what the song has delivered
  // (silence for the rest) plus the voice, clipped to 16 bits.
  void Render(int16_t* out, size_t count);

 private:
  SongStream song_;
  std::vector<int16_t> voice_;
  size_t voice_at_ = 0;
};

}  // namespace vex
