/*
 * Turns a song file into samples by running an AdPlug player and an emulated OPL chip in step.
 * LoadSong hands out a source only once a player has taken the file; Render then alternates player
 * ticks with chip output. Without VEX_HAVE_ADPLUG the same functions exist but load nothing.
 */
#include "platform/audio/song_render.h"

#include <algorithm>
#include <string>

#ifdef VEX_HAVE_ADPLUG
#include <adplug/adplug.h>
#include <adplug/emuopl.h>
#endif

namespace vex {

#ifdef VEX_HAVE_ADPLUG
namespace {

// Between player ticks the OPL emulator renders as many samples as the
// song's refresh rate asks for; a song that ends starts again.
class AdPlugSong final : public SongSource {
 public:
  explicit AdPlugSong(int rate) : rate_(rate), opl_(rate, true, false) { opl_.init(); }

  bool Load(const std::filesystem::path& file) {
    player_.reset(CAdPlug::factory(file.string(), &opl_));
    return player_ != nullptr;
  }

  void Render(int16_t* out, size_t count) override {
    size_t filled = 0;
    while (filled < count) {
      if (samples_to_tick_ <= 0) {
        if (!player_->update()) player_->rewind();
        const float refresh = player_->getrefresh();
        // At a rate of 44100 and a refresh of 70 a tick lasts 630 samples. The minimum of 1 keeps
        // the loop moving.
        samples_to_tick_ = std::max(1, int(float(rate_) / (refresh > 0 ? refresh : 70.0f)));
      }
      const int n = int(std::min(count - filled, size_t(samples_to_tick_)));
      opl_.update(out + filled, n);
      filled += size_t(n);
      samples_to_tick_ -= n;
    }
  }

 private:
  int rate_;
  CEmuopl opl_;
  // Declared after opl_ so that it is destroyed first: it was given a pointer to that chip.
  std::unique_ptr<CPlayer> player_;
  // Carried over between Render calls, so the caller's buffer size does not change the tempo.
  int samples_to_tick_ = 0;
};

}  // namespace

bool HaveSongRender() { return true; }

std::unique_ptr<SongSource> LoadSong(const std::filesystem::path& file, int rate) {
  auto song = std::make_unique<AdPlugSong>(rate);
  if (!song->Load(file)) return nullptr;
  return song;
}

#else

bool HaveSongRender() { return false; }

std::unique_ptr<SongSource> LoadSong(const std::filesystem::path&, int) { return nullptr; }

#endif

}  // namespace vex
