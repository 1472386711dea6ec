/*
 * Checks the game config at two levels: byte for byte against fields rebuilt by small helpers, and
 * as whole files created, opened and saved inside a GameDir. File tests put their input on disk,
 * set a write fault where a failure is wanted, call the file-level function and then read the
 * directory back, so both the returned value and what is left on disk are compared. The old
 * two-file form has its own sample pair, which is converted, refused or made to fail at a chosen
 * write. Each test builds its own directory, so no state passes between them.
 */
#include "converter/core/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "converter/core/old_config.h"
#include "converter/core/test_game_dir.h"
#include "hangul/text/config_text.h"
#include "hangul/text/johab.h"

namespace vex {
namespace {

using namespace testing_dir;

// The range must lie inside b, since nothing here checks it. A string comes back so that fields
// compare directly with literals and padded texts.
std::string Bytes(const std::vector<uint8_t>& b, size_t offset, size_t n) {
  return std::string(b.begin() + long(offset), b.begin() + long(offset + n));
}

// Builds the bytes a field of the new form should hold. Encoding comes before padding, so the fill
// is plain spaces, and a text longer than the width is cut.
std::string Shifted(std::string_view plain, size_t width) {
  std::string s = EncodeText(plain);
  s.resize(width, ' ');
  return s;
}

// Old-format texts carry the shift subtracted.
std::string OldText(std::string_view plain, size_t width) {
  // Going through uint8_t keeps Korean bytes above 0x7F from turning negative before the
  // subtraction. The padding is added last and therefore stays unshifted.
  std::string s(plain);
  for (char& c : s) c = char(uint8_t(c) - kConfigTextShift);
  s.resize(width, ' ');
  return s;
}

// The 20 header records take 20 * 54 = 1080 bytes, which is also where slot 136 starts (8 * 135).
// The signature fills bytes 0-28 and 0x1A byte 29, leaving 1050 spaces up to the counts.
TEST(NewConfig, LayoutOfAFreshFile) {
  std::vector<uint8_t> b = NewConfigBytes({});
  ASSERT_EQ(b.size(), 3568u);
  EXPECT_EQ(Bytes(b, 0, 29), "Vex-Pro 1.50 Game Config File");
  EXPECT_EQ(b[29], 0x1A);
  EXPECT_EQ(Bytes(b, 30, 1080 - 30), std::string(1050, ' '));
  for (int slot = 136; slot <= 138; ++slot) {
    size_t at = SlotOffset(slot);
    // A zero count is two zero bytes; the other six bytes of its slot stay spaces.
    EXPECT_EQ(b[at], 0);
    EXPECT_EQ(b[at + 1], 0);
    EXPECT_EQ(Bytes(b, at + 2, 6), std::string(6, ' '));
  }
  // Slot 139 begins at 8 * 138 = 1104, so 2464 spaces run from there to the end of slot 446.
  EXPECT_EQ(Bytes(b, SlotOffset(139), 3568 - SlotOffset(139)), std::string(3568 - 1104, ' '));
}

TEST(NewConfig, OverwritingALongerFileKeepsItsTail) {
  GameDir g;
  std::string old(4000, 'x');
  // A repeating alphabet makes a moved tail visible: byte 3568 must still be 'G', because 3568 %
  // 26 is 6.
  for (size_t k = 0; k < old.size(); ++k) old[k] = char('A' + k % 26);
  Put(g.path / "GAME.CFG", old);
  ASSERT_EQ(CreateConfigFile(g.dos, "GAME"), 0);
  std::vector<uint8_t> b = GetBytes(g.path / "GAME.CFG");
  ASSERT_EQ(b.size(), 4000u);
  EXPECT_EQ(Bytes(b, 3568, 432), old.substr(3568));
  // Compares the whole file, not just the tail: a fresh config followed by the old bytes from 3568
  // on.
  EXPECT_EQ(b, [&] {
    std::vector<uint8_t> expect = NewConfigBytes({});
    expect.insert(expect.end(), old.begin() + 3568, old.end());
    return expect;
  }());
}

// Opening is not read-only. A fresh file has blank credit records, and LoadConfig fills records
// 2-7 on disk while leaving every other byte as it was.
TEST(LoadConfig, OpeningWritesCreditsAndReadsAnEmptyConfig) {
  GameDir g;
  ASSERT_EQ(CreateConfigFile(g.dos, "GAME"), 0);
  Result<LoadedConfig> loaded = LoadConfig(g.dos, "GAME");
  ASSERT_TRUE(loaded.ok());
  EXPECT_FALSE(loaded.value.converted);
  std::vector<uint8_t> b = GetBytes(g.path / "GAME.CFG");
  ASSERT_EQ(b.size(), 3568u);
  std::vector<uint8_t> expect = NewConfigBytes({});
  for (int h = 2; h <= 7; ++h) {
    // Shifted would silently cut a longer line to 54 bytes, so the length is asserted before the
    // expected record is built.
    ASSERT_LE(CreditLine(h).size(), 54u);
    ASSERT_FALSE(CreditLine(h).empty());
    std::string rec = Shifted(CreditLine(h), 54);
    std::copy(rec.begin(), rec.end(), expect.begin() + long(HeaderOffset(h)));
  }
  EXPECT_EQ(b, expect);
  const GameConfig& c = loaded.value.config;
  EXPECT_EQ(c.title, "");
  EXPECT_EQ(c.hero_icon, "");
  for (const auto& list : c.lists) EXPECT_TRUE(list.empty());
}

// The three lists have different lengths (2, 1 and 3), so swapped counts would show, and the empty
// ending message covers a blank name slot.
GameConfig SampleConfig() {
  GameConfig c;
  c.title = std::string("용사의 모험"_j);
  c.subtitle = std::string("두 번째 이야기"_j);
  c.author = "Kim";
  c.board_icon = "BOARD";
  c.hero_icon = "HERO";
  c.start_message = "START";
  c.ending_message = "";
  c.lists[kStageMapList] = {"STAGE1", "STAGE2"};
  c.lists[kIconSheetList] = {"TILES"};
  c.lists[kMusicList] = {"SONG1", "SONG2", "SONG3"};
  return c;
}

// Checks raw positions first, then a reload. Without the byte checks, a writer and a reader
// sharing the same wrong offset would still agree with each other.
TEST(SaveConfig, FieldsRoundTripAndLandInTheirSlots) {
  GameDir g;
  ASSERT_EQ(CreateConfigFile(g.dos, "GAME"), 0);
  ASSERT_TRUE(LoadConfig(g.dos, "GAME").ok());
  GameConfig c = SampleConfig();
  ASSERT_EQ(SaveConfig(g.dos, "GAME", c), 0);
  std::vector<uint8_t> b = GetBytes(g.path / "GAME.CFG");
  ASSERT_EQ(b.size(), 3568u);
  // Title, subtitle and author sit in header records 13-15, and the four fixed names in slots
  // 142-145.
  EXPECT_EQ(Bytes(b, HeaderOffset(13), 54), Shifted(c.title, 54));
  EXPECT_EQ(Bytes(b, HeaderOffset(15), 54), Shifted("Kim", 54));
  EXPECT_EQ(Bytes(b, SlotOffset(142), 8), Shifted("BOARD", 8));
  EXPECT_EQ(Bytes(b, SlotOffset(145), 8), std::string(8, ' '));
  EXPECT_EQ(GetI16(b.data() + SlotOffset(136)), 2);
  EXPECT_EQ(GetI16(b.data() + SlotOffset(137)), 1);
  EXPECT_EQ(GetI16(b.data() + SlotOffset(138)), 3);
  // List entry k, counted from 1, lies k - 1 slots after its list's start: maps start at slot 146,
  // icons at 246 and music at 346, so SONG3 is in 346 + 2 = 348.
  EXPECT_EQ(Bytes(b, SlotOffset(147), 8), Shifted("STAGE2", 8));
  EXPECT_EQ(Bytes(b, SlotOffset(246), 8), Shifted("TILES", 8));
  EXPECT_EQ(Bytes(b, SlotOffset(348), 8), Shifted("SONG3", 8));

  Result<LoadedConfig> back = LoadConfig(g.dos, "GAME");
  ASSERT_TRUE(back.ok());
  const GameConfig& r = back.value.config;
  EXPECT_EQ(r.title, c.title);
  EXPECT_EQ(r.subtitle, c.subtitle);
  EXPECT_EQ(r.author, c.author);
  EXPECT_EQ(r.board_icon, "BOARD");
  EXPECT_EQ(r.hero_icon, "HERO");
  EXPECT_EQ(r.start_message, "START");
  EXPECT_EQ(r.ending_message, "");
  EXPECT_EQ(r.lists, c.lists);
}

// Covers both ends of a list: 100 icons must fit without touching the music behind them, and a
// shortened music list must be read by its count, not by what its slots still hold.
TEST(SaveConfig, LoweredCountLeavesStaleSlotsAndAFullListFits) {
  GameDir g;
  ASSERT_EQ(CreateConfigFile(g.dos, "GAME"), 0);
  GameConfig c = SampleConfig();
  c.lists[kIconSheetList].clear();
  for (int k = 1; k <= 100; ++k) c.lists[kIconSheetList].push_back(std::string("I").append(std::to_string(k)));
  ASSERT_EQ(SaveConfig(g.dos, "GAME", c), 0);
  // Drops SONG2 and SONG3 from the fields, but the second save writes just the count and SONG1, so
  // their slots keep the names from the first save.
  c.lists[kMusicList].resize(1);
  ASSERT_EQ(SaveConfig(g.dos, "GAME", c), 0);
  std::vector<uint8_t> b = GetBytes(g.path / "GAME.CFG");
  EXPECT_EQ(b.size(), 3568u);
  // Entry 100 of the icons is in slot 246 + 99 = 345, the last one before the music list.
  EXPECT_EQ(Bytes(b, SlotOffset(345), 8), Shifted("I100", 8));
  EXPECT_EQ(Bytes(b, SlotOffset(348), 8), Shifted("SONG3", 8));  // stale, beyond the count
  GameConfig r = ReadConfigFields(b);
  EXPECT_EQ(r.lists[kIconSheetList].size(), 100u);
  EXPECT_EQ(r.lists[kMusicList], std::vector<std::string>{"SONG1"});
}

TEST(SaveConfig, AFailedWriteLeavesTheOldFile) {
  GameDir g;
  ASSERT_EQ(CreateConfigFile(g.dos, "GAME"), 0);
  std::string before = Get(g.path / "GAME.CFG");
  // The fault is set after the file was created, so it hits the save and not the setup.
  g.dos.faults.fail_write_at = 1;
  EXPECT_NE(SaveConfig(g.dos, "GAME", SampleConfig()), 0);
  EXPECT_EQ(Get(g.path / "GAME.CFG"), before);
}

// A count outside 0-100 is clamped, not rejected: -5 gives an empty list and 30000 gives 100
// entries. Those 100 slots are all blank here, so blank entries are kept as part of the list.
TEST(LoadConfig, ReadsNamesUpperCasedAndHoldsDamagedCounts) {
  std::vector<uint8_t> b = NewConfigBytes({});
  PutField(b.data() + SlotOffset(146), 8, EncodeText("stage1"));
  PutI16(b.data() + SlotOffset(136), 1);
  PutI16(b.data() + SlotOffset(137), -5);
  PutI16(b.data() + SlotOffset(138), 30000);
  GameConfig c = ReadConfigFields(b);
  EXPECT_EQ(c.lists[kStageMapList], std::vector<std::string>{"STAGE1"});
  EXPECT_TRUE(c.lists[kIconSheetList].empty());
  EXPECT_EQ(c.lists[kMusicList].size(), 100u);
}

// The raw bytes of the two old files, ready to be put on disk or altered by a test.
struct OldPair {
  std::string ini, cfg;
};
// Builds a pair of the exact old sizes: 14 records of 54 bytes (756) and 320 slots of 8 bytes
// (2560). Record 12 holds the title, so it gets the Korean text.
OldPair SampleOldPair() {
  OldPair p;
  for (int k = 1; k <= 14; ++k) p.ini += OldText(k == 12 ? std::string("옛 제목"_j) : "old " + std::to_string(k), 54);
  for (int k = 1; k <= 320; ++k) {
    std::string slot(8, ' ');
    if (k <= 3) {
      // Slots 1-3 are the counts 2, 1 and 0 for maps, icons and music, low byte first. The names
      // set below match them: two maps from slot 11 and one icon sheet at slot 111.
      slot[0] = char(k == 1 ? 2 : k == 2 ? 1 : 0);
      slot[1] = 0;
    } else if (k == 7) {
      slot = OldText("BOARD", 8);
    } else if (k == 8) {
      slot = OldText("HERO", 8);
    } else if (k == 11) {
      slot = OldText("MAP1", 8);
    } else if (k == 12) {
      slot = OldText("MAP2", 8);
    } else if (k == 111) {
      slot = OldText("ICONS", 8);
    }
    p.cfg += slot;
  }
  return p;
}

// Follows the old data to its new place. INI record n becomes header record n + 1, and old slot s
// becomes slot s + 135, so HERO moves from slot 8 to 143.
TEST(OldConfig, ConvertsOnOpenAndRemovesTheIni) {
  GameDir g;
  OldPair old = SampleOldPair();
  Put(g.path / "OLD.INI", old.ini);
  Put(g.path / "OLD.CFG", old.cfg);
  Result<LoadedConfig> loaded = LoadConfig(g.dos, "OLD");
  ASSERT_TRUE(loaded.ok());
  EXPECT_TRUE(loaded.value.converted);
  EXPECT_FALSE(loaded.value.ini_missing);
  EXPECT_FALSE(std::filesystem::exists(g.path / "OLD.INI"));

  std::vector<uint8_t> b = GetBytes(g.path / "OLD.CFG");
  // 135 slots' worth of header records plus the 320 old slots make 455, nine more than a fresh
  // config has.
  ASSERT_EQ(b.size(), 455u * 8);
  EXPECT_TRUE(HasConfigSignature(b));
  EXPECT_EQ(b[29], 0x1A);
  for (int h = 2; h <= 7; ++h) EXPECT_EQ(Bytes(b, HeaderOffset(h), 54), Shifted(CreditLine(h), 54));
  for (int h = 8; h <= 12; ++h) EXPECT_EQ(Bytes(b, HeaderOffset(h), 54), std::string(54, ' '));
  EXPECT_EQ(Bytes(b, HeaderOffset(13), 54), Shifted("옛 제목"_j, 54));
  EXPECT_EQ(Bytes(b, HeaderOffset(14), 54), Shifted("old 13", 54));
  EXPECT_EQ(Bytes(b, HeaderOffset(15), 54), Shifted("old 14", 54));
  EXPECT_EQ(Bytes(b, SlotOffset(136), 8), old.cfg.substr(0, 8));
  // The old slot 7 held BOARD, yet its new slot 142 is expected blank: the conversion does not
  // carry the board icon over.
  EXPECT_EQ(Bytes(b, SlotOffset(142), 8), std::string(8, ' '));
  EXPECT_EQ(Bytes(b, SlotOffset(143), 8), Shifted("HERO", 8));

  const GameConfig& c = loaded.value.config;
  EXPECT_EQ(c.title, std::string("옛 제목"_j));
  EXPECT_EQ(c.board_icon, "");
  EXPECT_EQ(c.hero_icon, "HERO");
  EXPECT_EQ(c.lists[kStageMapList], (std::vector<std::string>{"MAP1", "MAP2"}));
  EXPECT_EQ(c.lists[kIconSheetList], std::vector<std::string>{"ICONS"});
  // The converted file now has the signature, so opening it again takes the normal path and
  // converts nothing.
  EXPECT_TRUE(LoadConfig(g.dos, "OLD").ok());
  EXPECT_FALSE(LoadConfig(g.dos, "OLD").value.converted);
}

// The INI holds just the header texts, so without it the title is empty while names and counts
// still come from the CFG.
TEST(OldConfig, MissingIniConvertsWithEmptyTexts) {
  GameDir g;
  Put(g.path / "OLD.CFG", SampleOldPair().cfg);
  Result<LoadedConfig> loaded = LoadConfig(g.dos, "OLD");
  ASSERT_TRUE(loaded.ok());
  EXPECT_TRUE(loaded.value.converted);
  EXPECT_TRUE(loaded.value.ini_missing);
  EXPECT_EQ(loaded.value.config.title, "");
  EXPECT_EQ(loaded.value.config.hero_icon, "HERO");
}

// The failing first write must leave both old files byte for byte as they were.
TEST(OldConfig, AFailedConversionLeavesBothOldFiles) {
  GameDir g;
  OldPair old = SampleOldPair();
  Put(g.path / "OLD.INI", old.ini);
  Put(g.path / "OLD.CFG", old.cfg);
  g.dos.faults.fail_write_at = 1;
  EXPECT_FALSE(LoadConfig(g.dos, "OLD").ok());
  EXPECT_EQ(Get(g.path / "OLD.INI"), old.ini);
  EXPECT_EQ(Get(g.path / "OLD.CFG"), old.cfg);
}

// Tests the layout check directly, without files. The rejected cases each break one property of a
// good pair: a size, a count, the padding of a count slot or a listed name.
TEST(OldConfig, OnlyTheOldLayoutIsTakenForIt) {
  const OldPair good = SampleOldPair();
  // Overwrites bytes in place, so the size stays 2560 and a case fails for its content, not its
  // length.
  auto with = [&](size_t at, std::string bytes) {
    std::string cfg = good.cfg;
    cfg.replace(at, bytes.size(), bytes);
    return cfg;
  };
  std::string random(5000, ' ');
  for (size_t k = 0; k < random.size(); ++k) random[k] = char((k * 7919 + 13) % 251);
  // Changing byte 3 spoils the signature of an otherwise whole new-form file, which must not be
  // mistaken for an old one.
  std::string new_form = Bytes(NewConfigBytes({}), 0, kNewConfigBytes);
  new_form[3] = 'x';
  struct Case {
    const char* what;
    std::string cfg;
    std::optional<std::string> ini;
    bool old;
  };
  // Offsets are 8 * (slot - 1): 8 * 10 is the first map, 8 * 7 the hero icon, and 8 * 111 the
  // second icon slot, unused since the count is 1. The count 101 needs an explicit length of 2 to
  // keep its zero byte; 0xFFFF reads as -1.
  const Case cases[] = {
      {"the old pair", good.cfg, good.ini, true},
      {"the old CFG alone", good.cfg, std::nullopt, true},
      {"5000 random bytes", random, good.ini, false},
      {"the new form with one header byte changed", new_form, good.ini, false},
      {"one slot short", good.cfg.substr(0, good.cfg.size() - 8), good.ini, false},
      {"one byte long", good.cfg + " ", good.ini, false},
      {"a count of 101", with(0, std::string("\x65\0", 2)), good.ini, false},
      {"a negative count", with(8, "\xff\xff"), good.ini, false},
      {"a count slot not ending in spaces", with(16 + 7, "x"), good.ini, false},
      {"a listed map name with a dot", with(8 * 10, OldText("A.B", 8)), good.ini, false},
      {"a listed map name with a folder", with(8 * 11, OldText("A\\B", 8)), good.ini, false},
      {"a hero name of Korean bytes", with(8 * 7, OldText("용사"_j, 8)), good.ini, false},
      // Slots past a count may hold anything: only listed names count.
      {"garbage past the icon count", with(8 * 111, "\x01\x02\x03"), good.ini, true},
      {"an INI one record short", good.cfg, good.ini.substr(54), false},
  };
  for (const Case& c : cases) {
    std::optional<std::vector<uint8_t>> ini;
    // An empty optional stands for an absent INI, which is accepted; a present one of the wrong
    // size is not.
    if (c.ini) ini = std::vector<uint8_t>(c.ini->begin(), c.ini->end());
    EXPECT_EQ(IsOldConfigLayout({c.cfg.begin(), c.cfg.end()}, ini), c.old) << c.what;
  }
}

// A well-formed INI beside the junk does not make it an old pair.
TEST(OldConfig, AnyOtherFileWithoutTheSignatureIsLeftAlone) {
  GameDir g;
  std::string junk(5000, ' ');
  for (size_t k = 0; k < junk.size(); ++k) junk[k] = char(k * 31 % 256);
  Put(g.path / "JUNK.CFG", junk);
  Put(g.path / "JUNK.INI", SampleOldPair().ini);
  Result<LoadedConfig> loaded = LoadConfig(g.dos, "JUNK");
  // A refusal is not a DOS error: ok() is true, so a caller has to look at refused before using
  // the config.
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded.value.refused, ConfigRefusal::NotAConfig);
  EXPECT_FALSE(loaded.value.converted);
  EXPECT_EQ(Get(g.path / "JUNK.CFG"), junk);
  EXPECT_EQ(Get(g.path / "JUNK.INI"), SampleOldPair().ini);
  // Two entries in the directory mean that no backup was started.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(g.path), {}), 2);
}

// Both backups share one mark. OLD.CF~ is free, but OLD.IN~ is taken, so the pair moves on
// together to the mark 1.
TEST(OldConfig, BothOldFilesAreKeptUnderTheFirstFreeNames) {
  GameDir g;
  OldPair old = SampleOldPair();
  Put(g.path / "OLD.CFG", old.cfg);
  Put(g.path / "OLD.INI", old.ini);
  Put(g.path / "OLD.IN~", "an earlier backup");  // the ~ pair is taken
  Result<LoadedConfig> loaded = LoadConfig(g.dos, "OLD");
  ASSERT_TRUE(loaded.ok());
  EXPECT_TRUE(loaded.value.converted);
  EXPECT_EQ(loaded.value.cfg_backup, "OLD.CF1");
  EXPECT_EQ(loaded.value.ini_backup, "OLD.IN1");
  EXPECT_EQ(Get(g.path / "OLD.CF1"), old.cfg);
  EXPECT_EQ(Get(g.path / "OLD.IN1"), old.ini);
  EXPECT_EQ(Get(g.path / "OLD.IN~"), "an earlier backup");
  EXPECT_FALSE(std::filesystem::exists(g.path / "OLD.INI"));
}

TEST(OldConfig, WithEveryBackupNameTakenNothingIsConverted) {
  GameDir g;
  OldPair old = SampleOldPair();
  Put(g.path / "OLD.CFG", old.cfg);
  Put(g.path / "OLD.INI", old.ini);
  // Ten marks are tried, ~ and 1-9. Taking just the CFG half of each is enough to block the pair.
  for (char mark : std::string("~123456789")) Put(g.path / (std::string("OLD.CF") + mark), "taken");
  Result<LoadedConfig> loaded = LoadConfig(g.dos, "OLD");
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded.value.refused, ConfigRefusal::NoBackupName);
  EXPECT_EQ(Get(g.path / "OLD.CFG"), old.cfg);
  EXPECT_EQ(Get(g.path / "OLD.INI"), old.ini);
}

// Fails each of the three writes in turn, in a new directory each time, and expects the disk to
// look as if the file had not been opened.
TEST(OldConfig, AFailureAtAnyWriteLeavesTheOldPairAndNoBackup) {
  OldPair old = SampleOldPair();
  // Writes: the CFG backup, the INI backup, the converted CFG.
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    GameDir g;
    Put(g.path / "OLD.INI", old.ini);
    Put(g.path / "OLD.CFG", old.cfg);
    g.dos.faults.fail_write_at = n;
    Result<LoadedConfig> loaded = LoadConfig(g.dos, "OLD");
    EXPECT_EQ(loaded.error, dos_error::kDiskFull);
    // The error names the file being written, which tells the three steps apart.
    EXPECT_EQ(loaded.value.error_file, n == 1 ? "OLD.CF~" : n == 2 ? "OLD.IN~" : "OLD.CFG");
    EXPECT_EQ(Get(g.path / "OLD.INI"), old.ini);
    EXPECT_EQ(Get(g.path / "OLD.CFG"), old.cfg);
    // At n = 3 both backups were already written, so this count also shows that they are removed
    // again.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(g.path), {}), 2);
  }
}

// The cut leaves the case alone; upper-casing is a separate step. A name that starts with the dot
// gives an empty base.
TEST(BaseName, TypedNamesAreCutAtTheDotAndToEightBytes) {
  EXPECT_EQ(TypedBaseName("stage1.txt"), "stage1");
  EXPECT_EQ(TypedBaseName("averylongname"), "averylon");
  EXPECT_EQ(TypedBaseName(".cfg"), "");
  EXPECT_EQ(UpperAscii(TypedBaseName("game1.x")), "GAME1");
}

}  // namespace
}  // namespace vex
