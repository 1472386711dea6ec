/*
 * Tests the config snapshot from both sides: what is encoded must decode to equal fields, and
 * damaged bytes or unfit values must be turned down. Most cases start from Sample, a valid config
 * that a test then cuts, extends or spoils in one place.
 */
#include "converter/core/config_snapshot.h"

#include <gtest/gtest.h>

#include "hangul/text/johab.h"

namespace vex {
namespace {

// Leaves some texts and the icon sheet list empty, so zero lengths and a zero count are covered
// between filled fields.
GameConfig Sample() {
  GameConfig c;
  c.title = "용사의 모험"_j;
  c.subtitle = "  trailing  ";  // kept as typed: trimming is the file's business
  c.hero_icon = "HERO";
  c.lists[kStageMapList] = {"STAGE1", "STAGE2"};
  c.lists[kMusicList] = {"SONG"};
  return c;
}

// Compares field by field, so a field added to the config must be added here or its loss goes
// unnoticed.
bool Same(const GameConfig& a, const GameConfig& b) {
  return a.title == b.title && a.subtitle == b.subtitle && a.author == b.author &&
         a.board_icon == b.board_icon && a.hero_icon == b.hero_icon && a.start_message == b.start_message &&
         a.ending_message == b.ending_message && a.lists == b.lists;
}

TEST(ConfigSnapshot, EveryFieldComesBackAsItWas) {
  const GameConfig c = Sample();
  auto back = DecodeConfigSnapshot(EncodeConfigSnapshot(c));
  ASSERT_TRUE(back);
  EXPECT_TRUE(Same(*back, c));
  // An empty config too (no names in any list).
  back = DecodeConfigSnapshot(EncodeConfigSnapshot(GameConfig{}));
  ASSERT_TRUE(back);
  EXPECT_TRUE(Same(*back, GameConfig{}));
}

TEST(ConfigSnapshot, AnythingButAWholeSnapshotIsRefused) {
  const std::vector<uint8_t> whole = EncodeConfigSnapshot(Sample());
  // Tries every shorter length: cuts of 0 to 6 bytes fail on the seven-byte tag, later ones on a
  // length, count or text that runs past the end.
  for (size_t cut = 0; cut < whole.size(); ++cut)
    EXPECT_FALSE(DecodeConfigSnapshot(std::vector<uint8_t>(whole.begin(), whole.begin() + long(cut)))) << cut;
  std::vector<uint8_t> longer = whole;
  // One byte too many leaves the reader short of the end, though every field was read.
  longer.push_back(0);
  EXPECT_FALSE(DecodeConfigSnapshot(longer));
  std::vector<uint8_t> other_tag = whole;
  other_tag[0] ^= 1;
  EXPECT_FALSE(DecodeConfigSnapshot(other_tag));
}

TEST(ConfigSnapshot, AListLongerThanTheConfigHoldsIsRefused) {
  GameConfig c;
  c.lists[kIconSheetList].assign(size_t(kConfigListCapacity), "TILES");
  EXPECT_TRUE(DecodeConfigSnapshot(EncodeConfigSnapshot(c)));
  // The encoder writes all 101 names without complaint; it is the decoder that refuses the count.
  c.lists[kIconSheetList].push_back("ONEMORE");
  EXPECT_FALSE(DecodeConfigSnapshot(EncodeConfigSnapshot(c)));
}

TEST(ConfigSnapshot, ACopyIsCheckedAsStrictlyAsTheConfigFile) {
  EXPECT_EQ(CheckConfigSnapshot(Sample()), "");
  EXPECT_EQ(CheckConfigSnapshot(GameConfig{}), "");
  // Each case spoils one thing in a fresh Sample, so a failure points to one rule. Lengths sit
  // just over the limit: 55 bytes for a 54-byte record, 9 for an 8-byte slot.
  struct Case {
    const char* what;
    void (*spoil)(GameConfig&);
  };
  const Case cases[] = {
      {"a stage name out of the folder", [](GameConfig& c) { c.lists[kStageMapList][1] = "../../etc/passwd"; }},
      {"a sheet name with a folder", [](GameConfig& c) { c.lists[kIconSheetList] = {"SUB/X"}; }},
      {"an empty list entry", [](GameConfig& c) { c.lists[kMusicList] = {""}; }},
      {"a name longer than its slot", [](GameConfig& c) { c.lists[kMusicList] = {"NINELONGS"}; }},
      {"a name with an extension", [](GameConfig& c) { c.hero_icon = "HERO.ICN"; }},
      {"a Korean name", [](GameConfig& c) { c.start_message = "시작"_j; }},
      {"a title longer than its record", [](GameConfig& c) { c.title = std::string(55, 'x'); }},
      {"a control byte in the author", [](GameConfig& c) { c.author = "a\nb"; }},
      {"more than 100 names", [](GameConfig& c) { c.lists[kStageMapList].assign(101, "STAGE1"); }},
  };
  for (const Case& k : cases) {
    GameConfig c = Sample();
    k.spoil(c);
    // Only the presence of a message is checked, not its wording.
    EXPECT_NE(CheckConfigSnapshot(c), "") << k.what;
  }
}

}  // namespace
}  // namespace vex
