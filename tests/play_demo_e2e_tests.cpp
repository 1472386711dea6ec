// The demo game played by vex-play from its title to its ending, headless,
// from the key script tests/play/demo_walkthrough.keys: the state at each
// "# check:" line of the script (the script run up to there, --state), and
// the screens at its "shot" lines against the PNGs committed beside it.
// VEX_UPDATE_PLAY_SHOTS=1 writes those PNGs anew (look at them before
// committing).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/screen/png_read.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPlayDir = fs::path(VEX_SOURCE_DIR) / "tests" / "play";

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class PlayDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(root_);
    fs::create_directories(game_);
    for (const auto& e : fs::directory_iterator(fs::path(VEX_SOURCE_DIR) / "data" / "demo"))
      if (e.is_regular_file()) fs::copy_file(e.path(), game_ / e.path().filename());
  }
  void TearDown() override { fs::remove_all(root_); }

  // Runs vex-play on the game with these script lines; the state's JSON.
  std::string Play(const std::vector<std::string>& lines, int expected_code = 3, const std::string& game = "DEMO.CFG") {
    const fs::path keys = root_ / "keys", state = root_ / "state.json";
    std::ofstream out(keys, std::ios::binary);
    for (const auto& l : lines) out << l << "\n";
    out.close();
    fs::remove(state);
    const std::string command = "cd '" + game_.string() + "' && XDG_DATA_HOME='" + (root_ / "xdg").string() +
                                "' '" VEX_BIN_DIR "/vex-play' --headless --keys '" + keys.string() +
                                "' --state '" + state.string() + "' " + game + " > '" + (root_ / "log").string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == expected_code)
        << "exit " << WEXITSTATUS(status) << ": " << ReadText(root_ / "log");
    return ReadText(state);
  }

  fs::path root_ = fs::temp_directory_path() / ("vex_play_demo_" + std::to_string(::getpid()));
  fs::path game_ = root_ / "DEMO";
};

// The JSON text of one field of the state, as written ("1", "\"map\"", "[\"왕관\"]").
std::string Field(const std::string& json, const std::string& key) {
  const std::string tag = "\"" + key + "\": ";
  const size_t at = json.find(tag);
  if (at == std::string::npos) return "(no " + key + ")";
  const size_t from = at + tag.size();
  size_t end = from;
  if (json[from] == '[') {
    end = json.find(']', from) + 1;
  } else {
    while (end < json.size() && json[end] != ',' && json[end] != '\n' && json[end] != '}') ++end;
  }
  return json.substr(from, end - from);
}

// "key=value" of a check line as the state's JSON writes it.
std::string Expected(const std::string& key, const std::string& value) {
  if (key == "items" || key == "sections_run") {
    std::string list = "[";
    std::istringstream in(value);
    for (std::string item; std::getline(in, item, ',');) list += (list.size() > 1 ? ", \"" : "\"") + item + "\"";
    return list + "]";
  }
  if (key == "facing" || key == "screen") return "\"" + value + "\"";
  return value;
}

TEST_F(PlayDemo, FromTheTitleToTheEndingWithTheStateAtEachStage) {
  const std::vector<std::string> script = Lines(ReadText(kPlayDir / "demo_walkthrough.keys"));
  ASSERT_FALSE(script.empty());
  int checks = 0;
  for (size_t n = 0; n < script.size(); ++n) {
    const std::string marker = "# check:";
    if (script[n].rfind(marker, 0) != 0) continue;
    ++checks;
    SCOPED_TRACE("script line " + std::to_string(n + 1) + ": " + script[n]);
    const std::string json = Play(std::vector<std::string>(script.begin(), script.begin() + long(n)));
    ASSERT_FALSE(json.empty());
    std::istringstream words(script[n].substr(marker.size()));
    for (std::string pair; words >> pair;) {
      const size_t eq = pair.find('=');
      ASSERT_NE(eq, std::string::npos) << pair;
      const std::string key = pair.substr(0, eq);
      EXPECT_EQ(Field(json, key), Expected(key, pair.substr(eq + 1))) << key;
    }
    EXPECT_EQ(Field(json, "problems"), "[]");
  }
  EXPECT_GE(checks, 4);
  // Nothing was written into the game folder but the script's screenshots.
  for (const auto& e : fs::directory_iterator(game_)) {
    const std::string name = e.path().filename().string();
    const bool shipped = fs::exists(fs::path(VEX_SOURCE_DIR) / "data" / "demo" / name);
    EXPECT_TRUE(shipped || e.path().extension() == ".png") << name;
  }
}

TEST_F(PlayDemo, TheScreensAtFixedPointsAreTheCommittedOnes) {
  const std::vector<std::string> script = Lines(ReadText(kPlayDir / "demo_walkthrough.keys"));
  Play(script);
  const bool update = std::getenv("VEX_UPDATE_PLAY_SHOTS") != nullptr;
  int shots = 0;
  for (const std::string& line : script) {
    if (line.rfind("shot ", 0) != 0) continue;
    const std::string name = line.substr(5, line.find(".png") - 5 + 4);
    ++shots;
    SCOPED_TRACE(name);
    const vex::PngImage got = vex::ReadPng(game_ / name);
    ASSERT_EQ(got.width, 640);
    if (update) fs::copy_file(game_ / name, kPlayDir / name, fs::copy_options::overwrite_existing);
    const vex::PngImage want = vex::ReadPng(kPlayDir / name);
    ASSERT_EQ(want.width, 640) << "missing: rerun with VEX_UPDATE_PLAY_SHOTS=1";
    EXPECT_TRUE(got.pixels == want.pixels);
  }
  EXPECT_GE(shots, 5);
}

// The program's own keys: F2 saves on the map (into the user's data
// folder), F3 loads it back after the hero walked on; Esc asks, n plays on,
// y leaves with code 0 and the state written.
TEST_F(PlayDemo, SaveLoadAndLeave) {
  const std::string to_map = "Enter Enter Enter Enter Enter";
  std::string json = Play({to_map, "Down Down F2 Down Down Down F3 Esc \"n\" Esc \"y\""}, 0);
  EXPECT_EQ(Field(json, "row"), "10");  // the saved cell (18, 10), not (18, 13)
  EXPECT_EQ(Field(json, "stage"), "1");
  int saves = 0;
  for (const auto& e : fs::directory_iterator(root_ / "xdg" / "vex-tools" / "saves")) {
    ++saves;
    EXPECT_EQ(e.path().extension(), ".SAV");
  }
  EXPECT_EQ(saves, 1);
  // On the title there is nothing to save, and loading finds the save of this folder.
  json = Play({"F2 F3 Esc \"y\""}, 0);
  EXPECT_EQ(Field(json, "row"), "10");
  EXPECT_EQ(Field(json, "screen"), "\"map\"");
}

// A folder without a game is said in words.
TEST_F(PlayDemo, AFolderWithoutAGameIsSaidInWords) {
  fs::remove(game_ / "DEMO.CFG");
  Play({"Enter"}, 1, "");
  EXPECT_NE(ReadText(root_ / "log").find("no NAME.CFG"), std::string::npos) << ReadText(root_ / "log");
}

}  // namespace
