#include "platform/audio/sound_mix.h"

#include <gtest/gtest.h>

namespace vex {
namespace {

TEST(SoundMix, AVoicePlaysOnceThenSilence) {
  SoundMix mix;
  mix.PlayVoice({100, -200, 300});
  EXPECT_TRUE(mix.VoicePlaying());
  std::vector<int16_t> out(5, 7);
  mix.Render(out.data(), 2);
  mix.Render(out.data() + 2, 3);
  EXPECT_EQ(out, (std::vector<int16_t>{100, -200, 300, 0, 0}));
  EXPECT_FALSE(mix.VoicePlaying());
}

TEST(SoundMix, ANewVoiceReplacesTheOldAndStopSilencesIt) {
  SoundMix mix;
  mix.PlayVoice({1, 2, 3, 4});
  std::vector<int16_t> out(2);
  mix.Render(out.data(), 1);
  mix.PlayVoice({9, 8});
  mix.Render(out.data(), 2);
  EXPECT_EQ(out, (std::vector<int16_t>{9, 8}));
  mix.PlayVoice({5, 5});
  mix.StopVoice();
  mix.Render(out.data(), 2);
  EXPECT_EQ(out, (std::vector<int16_t>{0, 0}));
}

TEST(SoundMix, SongAndVoiceAddAndClip) {
  SoundMix mix;
  // The song is any child that writes samples: four loud ones here.
  ASSERT_EQ(mix.song_stream().Start(
                [](int fd) {
                  const uint8_t ok = 1;
                  const int16_t song[4] = {30000, -30000, 1000, 5};
                  WriteToParent(fd, &ok, 1);
                  WriteToParent(fd, song, sizeof song);
                  return 0;
                },
                3000),
            0);
  // Once the first sample is here, the rest of the one write is too.
  ASSERT_EQ(mix.song_stream().ReadFor(1, 3000), (std::vector<int16_t>{30000}));
  mix.PlayVoice({-10000, -10000, 10, 0, 1});
  std::vector<int16_t> out(5);
  mix.Render(out.data(), 5);
  // Added and clipped; what the song did not deliver is silence under the voice.
  EXPECT_EQ(out, (std::vector<int16_t>{-32768, -9000, 15, 0, 1}));
  mix.StopSong();
  EXPECT_FALSE(mix.SongPlaying());
  EXPECT_NE(mix.PlaySong("/nonexistent/SONG.AMF"), 0);
}

}  // namespace
}  // namespace vex
