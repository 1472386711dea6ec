/*
 * Checks that a snapshot gives back the same fields and that decoding is strict: cut, extended,
 * wrongly tagged or overlong input yields no config at all.
 */
#include "converter/core/config_snapshot.h"

#include <gtest/gtest.h>

#include "hangul/text/johab.h"

namespace vex {
namespace {

GameConfig Sample() {
  GameConfig c;
  c.title = "용사의 모험"_j;
  c.subtitle = "  trailing  ";  // kept as typed: trimming is the file's business
  c.hero_icon = "HERO";
  c.lists[kStageMapList] = {"STAGE1", "STAGE2"};
  c.lists[kMusicList] = {"SONG"};
  return c;
}

// Compares field by field, so a field added to GameConfig has to be added here too, or its loss
// would go unnoticed.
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
  // Tries every proper prefix, from no bytes to one byte short, so a cut inside the tag, a length
  // word or a text is covered.
  for (size_t cut = 0; cut < whole.size(); ++cut)
    EXPECT_FALSE(DecodeConfigSnapshot(std::vector<uint8_t>(whole.begin(), whole.begin() + long(cut)))) << cut;
  std::vector<uint8_t> longer = whole;
  // One extra byte after a complete snapshot must be refused as well.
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
  // Encoding does not limit the list; 100 names decode, and the 101st makes decoding refuse.
  c.lists[kIconSheetList].push_back("ONEMORE");
  EXPECT_FALSE(DecodeConfigSnapshot(EncodeConfigSnapshot(c)));
}

}  // namespace
}  // namespace vex
