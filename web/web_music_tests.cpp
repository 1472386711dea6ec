// The web page's sound kit in WebAssembly (run under node): a song of our
// own rendered in the page, silence after Stop, nothing for a file AdPlug
// does not take, and a song that throws stopped without taking the game.

#include "web/web_music.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/audio/song_test_support.h"

namespace vex::web {
namespace {

namespace fs = std::filesystem;

class WebMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A token of this run in the name (getpid is a constant in WebAssembly),
    // so that two checkouts testing at once keep to their own folders.
    dir_ = fs::temp_directory_path() / ("vex_web_music_" + std::to_string(std::random_device{}()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
  }
  std::vector<int16_t> Pull(WebMusicKit& kit, size_t count) {
    std::vector<int16_t> out(count, 1);  // not silent, so that silence is written
    kit.Render(out.data(), out.size());
    return out;
  }
  static bool Silent(const std::vector<int16_t>& samples) {
    for (int16_t s : samples)
      if (s != 0) return false;
    return true;
  }
  fs::path dir_;
};

TEST_F(WebMusicTest, OurSongSoundsUntilStopped) {
  if (!HaveSongRender()) GTEST_SKIP() << "the web player is built without AdPlug";
  Write("SONG.AMF", test::OneNoteSong());
  Dos dos(dir_);
  WebMusicKit kit;
  kit.SetRate(48000);
  EXPECT_TRUE(Silent(Pull(kit, 4800))) << "nothing plays before a song starts";
  ASSERT_EQ(kit.LoadAndPlay(dos, "song.amf"), dos_error::kNone);
  EXPECT_TRUE(kit.Playing());
  EXPECT_FALSE(Silent(Pull(kit, 48000))) << "a second of the song";
  kit.Stop();
  EXPECT_FALSE(kit.Playing());
  EXPECT_TRUE(Silent(Pull(kit, 4800)));
}

TEST_F(WebMusicTest, FilesAdPlugDoesNotTakePlayNothing) {
  Write("NOISE.AMF", std::vector<uint8_t>(300, 0xE5));
  Write("SONG.AMF", test::OneNoteSong());
  Dos dos(dir_);
  WebMusicKit kit;
  const int missing = kit.LoadAndPlay(dos, "GONE.AMF");
  EXPECT_EQ(missing, dos_error::kFileNotFound);
  if (HaveSongRender()) {
    ASSERT_EQ(kit.LoadAndPlay(dos, "SONG.AMF"), dos_error::kNone);
    // A song that cannot be played stops the one before.
    EXPECT_EQ(kit.LoadAndPlay(dos, "NOISE.AMF"), dos_error::kBadFileNumber);
  } else {
    EXPECT_EQ(kit.LoadAndPlay(dos, "SONG.AMF"), dos_error::kFileNotFound);
  }
  EXPECT_FALSE(kit.Playing());
  EXPECT_TRUE(Silent(Pull(kit, 4410)));
}

// A fault the library throws in the middle of a song.
class ThrowingSong final : public SongSource {
 public:
  void Render(int16_t* out, size_t count) override {
    if (calls_++ > 0) throw std::runtime_error("the song's data ran out");
    for (size_t k = 0; k < count; ++k) out[k] = 1000;
  }

 private:
  int calls_ = 0;
};

TEST_F(WebMusicTest, ASongThatThrowsStopsTheMusicOnly) {
  WebMusicKit kit;
  kit.Play(std::make_unique<ThrowingSong>());
  EXPECT_FALSE(Silent(Pull(kit, 100)));
  EXPECT_TRUE(Silent(Pull(kit, 100)));
  EXPECT_FALSE(kit.Playing());
  EXPECT_TRUE(Silent(Pull(kit, 100)));
}

}  // namespace
}  // namespace vex::web
