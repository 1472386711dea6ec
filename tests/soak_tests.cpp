// Long runs of seeded random keys through each program, in this process so
// the sanitizers watch every step. When the keys make a program end, it is
// started again on the same directory with the keys that are left. Every
// normal end must leave no swap file behind.
//
// VEX_SOAK_KEYS sets the number of keys per program (5,000 by default) and
// VEX_SOAK_SEED the seed (tools/soak.sh runs 100,000).

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "converter/core/config_file.h"
#include "hangul/text/johab.h"
#include "icon_editor/core/icon_file.h"
#include "map_editor/core/map_file.h"
#include "map_editor/core/map_storage.h"
#include "tests/reliability_support.h"

namespace vex::reliability {
namespace {

size_t EnvNumber(const char* name, size_t fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  return size_t(std::strtoull(text, nullptr, 10));
}

struct Token {
  std::string text;
  bool key = true;  // false for a mouse move
};

// Keys every program knows, weighted towards what moves and edits.
std::vector<std::string> CommonKeys() {
  std::vector<std::string> keys = {"Enter", "Esc", "Tab", "Backspace", "Space", "Up", "Down", "Left", "Right",
                                   "Home", "End", "PgUp", "PgDn", "Ins", "Del", "Ctrl+Left", "Ctrl+Right",
                                   "Shift+Space"};
  for (int f = 1; f <= 12; ++f) keys.push_back("F" + std::to_string(f));
  for (char c = 'A'; c <= 'Z'; ++c) keys.push_back(std::string("Alt+") + c);
  return keys;
}

std::vector<Token> RandomTokens(uint64_t seed, size_t count, bool mouse) {
  std::mt19937_64 rng(seed);
  const std::vector<std::string> named = CommonKeys();
  std::vector<Token> out;
  auto pick = [&](size_t n) { return size_t(rng() % n); };
  while (out.size() < count) {
    size_t kind = pick(100);
    if (kind < 45) {
      out.push_back({named[pick(named.size())]});
    } else if (kind < 80) {
      // A printable character, typed with Shift where it needs it.
      char c = char(' ' + 1 + pick(94));
      if (c == '"' || c == '\\') c = 'q';
      out.push_back({std::string("\"") + c + "\""});
    } else if (kind < 90) {
      out.push_back({std::to_string(pick(10))});
      out.back().text = "\"" + out.back().text + "\"";
    } else if (kind < 95) {
      out.push_back({"byte:" + std::to_string(1 + pick(255))});
    } else if (mouse) {
      out.push_back({"mouse " + std::to_string(pick(640)) + " " + std::to_string(pick(480)) + " " +
                         std::to_string(pick(8)),
                     false});
    } else {
      out.push_back({"Enter"});
    }
  }
  return out;
}

std::string Script(const std::vector<Token>& tokens, size_t from) {
  std::string out;
  for (size_t k = from; k < tokens.size(); ++k) out += tokens[k].text + (k % 16 == 15 ? "\n" : " ");
  return out;
}

// The index of the token after the first `keys` key tokens from `from`.
size_t Skip(const std::vector<Token>& tokens, size_t from, size_t keys) {
  size_t k = from;
  while (k < tokens.size() && keys > 0) keys -= tokens[k++].key;
  return k;
}

void PutMapGame(const fs::path& dir) {
  Dos dos(dir);
  ASSERT_EQ(CreateConfigFile(dos, "GAME"), 0);
  GameConfig c;
  c.hero_icon = "HERO";
  c.lists[kIconSheetList] = {"TILES1", "TILES2"};
  c.lists[kMusicList] = {"SONG1"};
  c.lists[kStageMapList] = {"STAGE1"};
  ASSERT_EQ(SaveConfig(dos, "GAME", c), 0);
  IconSheet sheet;
  for (int y = 0; y < kSheetHeight; ++y)
    for (int x = 0; x < kSheetWidth; ++x) sheet.Set(x, y, (x / 16 + y / 16) % 16);
  for (const char* name : {"HERO.ICN", "TILES1.ICN", "TILES2.ICN"}) ASSERT_EQ(WriteIconFile(dos, name, sheet), 0);
  MapDocument doc;
  doc.Reset();
  doc.file_name = "STAGE1";
  doc.SetTile(2, 2, 3);
  doc.SetText(2, 2, "##MSG 1");
  ASSERT_EQ(SaveMap(dos, doc, "STAGE1"), 0);
  ASSERT_EQ(dos.WriteLines("STAGE1.TXT", {":a", "##MSG 1", std::string(":문서끝"_j)}), 0);
  ASSERT_EQ(dos.WriteLines("START.TXT", {"hello", "world"}), 0);
}

void Soak(Tool tool, const std::string& argument, uint64_t salt) {
  const size_t keys = EnvNumber("VEX_SOAK_KEYS", 5000);
  const uint64_t seed = EnvNumber("VEX_SOAK_SEED", 20261223) ^ salt;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path dir = fs::path(VEX_BINARY_DIR) / "soak" / info->name();
  fs::remove_all(dir);
  fs::create_directories(dir);
  if (tool == Tool::Map) PutMapGame(dir);

  const std::vector<Token> tokens = RandomTokens(seed, keys, tool == Tool::Icon);
  size_t at = 0, sessions = 0;
  while (at < tokens.size()) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", session " + std::to_string(sessions) + " from token " +
                 std::to_string(at));
    RunResult run = RunTool(tool, dir, Script(tokens, at), argument);
    ++sessions;
    ASSERT_TRUE(run.exit_code == 0 || run.exit_code == 3) << run.exit_code << "\n" << run.console;
    if (run.exit_code == 0) {
      EXPECT_TRUE(run.leftover.empty()) << run.leftover.front();
    }
    if (run.exit_code == 3) break;  // the keys ran out while it waited
    // A run that took no key at all would make no progress.
    ASSERT_GT(run.keys_delivered, 0u) << run.console;
    at = Skip(tokens, at, run.keys_delivered);
  }
  std::printf("soak: %zu keys in %zu sessions\n", keys, sessions);
}

TEST(Soak, IconEditor) { Soak(Tool::Icon, "", 1); }
TEST(Soak, MapEditor) { Soak(Tool::Map, "GAME", 2); }
TEST(Soak, Converter) { Soak(Tool::Conv, "", 3); }

}  // namespace
}  // namespace vex::reliability
