/*
 * Checks loading and rendering with files written to the temp directory, since LoadSong takes a
 * path. One test expects some sound within a second at three rates, the other expects null for
 * noise bytes and for a missing file. A build without AdPlug skips the first, while the second
 * still holds because LoadSong then returns null.
 */
#include "platform/audio/song_render.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "platform/audio/song_test_support.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

fs::path WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  // The process id keeps test processes running side by side off each other's files.
  const fs::path file = fs::temp_directory_path() / ("vex_song_render_" + std::to_string(::getpid()) + "_" + name);
  // The stream is a temporary, closed at the end of this statement, so the bytes are written out
  // before a test loads the file.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
  return file;
}

bool Silent(const std::vector<int16_t>& samples) {
  for (int16_t s : samples)
    if (s != 0) return false;
  return true;
}

TEST(SongRender, OurSongSoundsAtEveryRate) {
  if (!HaveSongRender()) GTEST_SKIP() << "built without the AdLib player";
  const fs::path file = WriteFile("SONG.AMF", test::OneNoteSong());
  for (int rate : {22050, 44100, 48000}) {
    auto song = LoadSong(file, rate);
    ASSERT_NE(song, nullptr) << rate;
    std::vector<int16_t> second(static_cast<size_t>(rate));
    song->Render(second.data(), second.size());
    EXPECT_FALSE(Silent(second)) << rate;
  }
  fs::remove(file);
}

TEST(SongRender, FilesAdPlugDoesNotTakeLoadNothing) {
  const fs::path garbage = WriteFile("NOISE.AMF", std::vector<uint8_t>(300, 0xE5));
  EXPECT_EQ(LoadSong(garbage, 44100), nullptr);
  EXPECT_EQ(LoadSong(garbage.parent_path() / "vex_song_render_missing.AMF", 44100), nullptr);
  fs::remove(garbage);
}

}  // namespace
}  // namespace vex
