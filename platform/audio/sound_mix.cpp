/*
 * Fills the output from the song first, then adds the voice on top and moves its position on until
 * it runs out.
 */
#include "platform/audio/sound_mix.h"

#include <algorithm>
#include <cstring>

namespace vex {

int SoundMix::PlaySong(const std::filesystem::path& file) { return StartSong(song_, file); }

void SoundMix::PlayVoice(std::vector<int16_t> samples) {
  voice_ = std::move(samples);
  voice_at_ = 0;
}

void SoundMix::StopVoice() {
  voice_.clear();
  voice_at_ = 0;
}

void SoundMix::Render(int16_t* out, size_t count) {
  const size_t got = song_.Read(out, count);
  std::memset(out + got, 0, (count - got) * sizeof(int16_t));
  const size_t n = std::min(count, voice_.size() - voice_at_);
  for (size_t k = 0; k < n; ++k) {
    // The sum is taken as int, so -30000 + -10000 gives -40000 and clips to -32768 instead of
    // wrapping round.
    const int sum = int(out[k]) + int(voice_[voice_at_ + k]);
    out[k] = int16_t(std::clamp(sum, -32768, 32767));
  }
  voice_at_ += n;
  if (voice_at_ >= voice_.size()) StopVoice();
}

}  // namespace vex
