/*
 * Runs the storage functions against real files in a temporary folder, one folder for each test.
 * Files are written through Dos or planted and removed directly, and the results are checked both
 * as loaded values and as raw bytes on the disk. The cases cover round trips, numbers outside the
 * config, missing and short files, a write that fails halfway, and scripts in each encoding.
 */
#include "map_editor/core/map_storage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "hangul/text/johab.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

// The process number and the test name make the folder's name, so tests running at the same time
// do not share files. SetUp clears what an earlier run with the same name may have left.
class MapStorage : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vex_map_storage_" + std::to_string(::getpid()) + "_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Reads past Dos, so a test sees what is really on the disk. A file that cannot be opened gives
  // an empty vector, so compare with known contents or check that the file exists.
  std::vector<uint8_t> Bytes(const std::string& host_name) {
    std::ifstream in(dir_ / host_name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  MapDocument NewMap() {
    MapDocument doc;
    doc.Reset();
    return doc;
  }
  fs::path dir_;
};

TEST_F(MapStorage, NewMapSavedAsTestGivesTheMapAndAnEmptyPos) {
  Dos dos(dir_);
  ASSERT_EQ(SaveMap(dos, NewMap(), "TEST"), 0);
  EXPECT_EQ(Bytes("TEST.MAP"), EncodeMap(NewMap()));
  // An empty file and a missing one are different on loading: only the missing one sets
  // pos_missing. A map without texts must therefore still write its file.
  EXPECT_TRUE(fs::exists(dir_ / "TEST.POS"));
  EXPECT_EQ(fs::file_size(dir_ / "TEST.POS"), 0u);
}

TEST_F(MapStorage, SavedMapLoadsBackWithTextsAndCounts) {
  Dos dos(dir_);
  MapDocument doc = NewMap();
  doc.title = "Cave";
  doc.SetTile(1, 1, 0);
  doc.start_column = 10, doc.start_row = 3;
  doc.SetTile(3, 10, kStartTile);
  doc.SetTile(7, 12, 5);
  doc.SetText(7, 12, std::string("##워프 3,4"_j));
  doc.SetText(7, 2, "boss");
  doc.tile_set = 2;
  doc.music = 1;
  ASSERT_EQ(SaveMap(dos, doc, "ABC"), 0);
  auto loaded = LoadMap(dos, "ABC", 3, 3);
  ASSERT_TRUE(loaded.ok());
  const MapDocument& back = loaded.value.doc;
  EXPECT_EQ(back.file_name, "ABC");
  EXPECT_EQ(back.title, "Cave");
  EXPECT_EQ(back.Tile(3, 10), kStartTile);
  EXPECT_EQ(back.Tile(7, 12), 5);
  EXPECT_EQ(back.Text(7, 12), "##워프 3,4"_j);
  EXPECT_EQ(back.Text(7, 2), "boss");
  EXPECT_EQ(back.tile_set, 2);
  EXPECT_EQ(back.music, 1);
  EXPECT_FALSE(loaded.value.pos_missing);
  EXPECT_FALSE(loaded.value.music_lowered);
  EXPECT_FALSE(loaded.value.tile_set_lowered);
  EXPECT_EQ(loaded.value.counts[5], 1);
  // Only the cell holding 5 is not stored as 0, so 1799 of 1800 remain, the start cell among them.
  // With the 5 and the marker the counts add up to 1801.
  EXPECT_EQ(loaded.value.counts[0], 1799);
  EXPECT_EQ(loaded.value.counts[kStartTile], 1);
}

TEST_F(MapStorage, StoredNumbersBeyondTheConfigAreLowered) {
  Dos dos(dir_);
  struct Case {
    int tile_set, music, icons, musics;
    int want_tile_set, want_music;
    bool tile_set_lowered, music_lowered;
  } cases[] = {
      {5, 0, 3, 0, 3, 0, true, false},
      {0, 0, 3, 0, 1, 0, true, false},   // below 1: taken as 1, reported the same way
      {2, 4, 3, 2, 2, 2, false, true},
      {2, -1, 3, 2, 2, 0, false, true},
      {3, 2, 3, 2, 3, 2, false, false},
  };
  for (const auto& c : cases) {
    MapDocument doc = NewMap();
    doc.tile_set = c.tile_set;
    doc.music = c.music;
    ASSERT_EQ(SaveMap(dos, doc, "M"), 0);
    auto loaded = LoadMap(dos, "M", c.musics, c.icons);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.value.doc.tile_set, c.want_tile_set) << c.tile_set;
    EXPECT_EQ(loaded.value.doc.music, c.want_music) << c.music;
    EXPECT_EQ(loaded.value.tile_set_lowered, c.tile_set_lowered) << c.tile_set;
    EXPECT_EQ(loaded.value.music_lowered, c.music_lowered) << c.music;
  }
}

TEST_F(MapStorage, MissingPosLoadsEmptyTextsAndSaysSo) {
  Dos dos(dir_);
  ASSERT_EQ(SaveMap(dos, NewMap(), "NOPOS"), 0);
  // Deletes the empty position file of a good save, so its absence is the only difference from a
  // normal load.
  fs::remove(dir_ / "NOPOS.POS");
  auto loaded = LoadMap(dos, "NOPOS", 0, 1);
  ASSERT_TRUE(loaded.ok());
  EXPECT_TRUE(loaded.value.pos_missing);
}

TEST_F(MapStorage, MissingOrShortMapIsAnError) {
  Dos dos(dir_);
  EXPECT_EQ(LoadMap(dos, "NONE", 0, 1).error, dos_error::kFileNotFound);
  // The file exists and can be read but has only 100 of the 3800 bytes, so the error must come
  // from decoding and differ from the one for a missing file.
  std::ofstream(dir_ / "SHORT.MAP", std::ios::binary) << std::string(100, '\0');
  EXPECT_EQ(LoadMap(dos, "SHORT", 0, 1).error, kBadMapFile);
}

TEST_F(MapStorage, FailedMapWriteKeepsTheOldPair) {
  Dos dos(dir_);
  MapDocument old = NewMap();
  old.SetText(2, 2, "old");
  ASSERT_EQ(SaveMap(dos, old, "PAIR"), 0);
  auto old_map = Bytes("PAIR.MAP"), old_pos = Bytes("PAIR.POS");
  MapDocument changed = old;
  // The text changes the position file and the tile changes the map file, so either of them left
  // in its new state would fail a comparison below.
  changed.SetText(2, 2, "new");
  changed.SetTile(5, 5, 3);
  dos.faults.fail_write_at = 2;  // the POS write succeeds, the MAP write fails
  EXPECT_NE(SaveMap(dos, changed, "PAIR"), 0);
  // Ends the planned failure before the files are looked at again.
  dos.faults.fail_write_at = 0;
  EXPECT_EQ(Bytes("PAIR.MAP"), old_map);
  EXPECT_EQ(Bytes("PAIR.POS"), old_pos);
}

// The exports take their name from the document and not from an argument, so file_name must be set
// first.
TEST_F(MapStorage, ExportsAreNamedAfterTheMap) {
  Dos dos(dir_);
  MapDocument doc = NewMap();
  doc.file_name = "BOSS";
  doc.SetText(3, 5, "boss");
  ASSERT_EQ(WriteInf(dos, doc), 0);
  ASSERT_EQ(WriteAsc(dos, doc), 0);
  auto inf = Bytes("BOSS.INF");
  EXPECT_EQ(std::string(inf.begin(), inf.end()), " 5  3 boss\r\n");
  auto lines = dos.ReadLines("BOSS.ASC");
  ASSERT_TRUE(lines.ok());
  EXPECT_EQ(lines.value, EncodeAsc(doc));
}

TEST_F(MapStorage, AttributesRoundTripAndMissingFileIsEmpty) {
  Dos dos(dir_);
  EXPECT_EQ(LoadAttributes(dos, "SET"), AutoAttributes{});
  AutoAttributes a;
  a[2] = "##동전"_j;
  ASSERT_EQ(SaveAttributes(dos, "SET", a), 0);
  EXPECT_EQ(Bytes("SET.ATT").size(), 420u);
  // Saved as SET and loaded as set: Dos finds the file whatever the case of the name.
  EXPECT_EQ(LoadAttributes(dos, "set"), a);
}

TEST_F(MapStorage, WorkFileSavesTrimmedLinesToTheScript) {
  Dos dos(dir_);
  EXPECT_TRUE(LoadWorkFile(dos, "S").value.Empty());
  // Covers two things at once: the spaces after "say hi" must go when the script is written, and
  // the deleted third line must not come back.
  WorkText w = WorkText::FromLines({std::string(kNewScriptLine), "say hi   ", "gone"});
  w.Delete(3, 3);
  ASSERT_EQ(SaveWorkFile(dos, "S", w), 0);
  ASSERT_EQ(SaveMapTextFile(dos, "S"), 0);
  auto txt = dos.ReadLines("S.TXT");
  ASSERT_TRUE(txt.ok());
  EXPECT_EQ(txt.value, (std::vector<std::string>{std::string(kNewScriptLine), "say hi"}));
  // Saving the script leaves the work file in place with its two lines, so editing can go on from
  // it.
  EXPECT_EQ(LoadWorkFile(dos, "S").value.LineCount(), 2);
}

}  // namespace
}  // namespace vex

namespace vex {
namespace {

// The script editor reads a UTF-8 NAME.TXT as Johab and saves it back as
// UTF-8 (its byte-order mark kept), a Johab one as Johab; a text that is
// neither is refused and left as it is.
TEST_F(MapStorage, ScriptsGoBackInTheEncodingTheyWereReadIn) {
  Dos dos(dir_);
  // The smiling face checks that a character outside Hangul also survives the way through Johab
  // lines and back.
  const std::string utf8 = "\xEF\xBB\xBF:시작\r\n안녕하세요 ☺\r\n";
  const std::string johab = std::string(":시작"_j) + "\r\n" + std::string("안녕"_j) + "\r\n";
  // Dropping the first three bytes removes the byte-order mark, which gives UTF-8 without one.
  // Each pass must end with exactly the bytes it began with, so adding or losing the mark would
  // show.
  for (const std::string& original : {utf8, utf8.substr(3), johab}) {
    std::ofstream(dir_ / "STAGE.TXT", std::ios::binary) << original;
    auto lines = ReadMapTextFile(dos, "STAGE");
    ASSERT_TRUE(lines.ok());
    // The first line must equal the bare label: the byte-order mark is not part of the text.
    EXPECT_EQ(lines.value[0], std::string(":시작"_j));
    ASSERT_EQ(SaveWorkFile(dos, "STAGE", WorkText::FromLines(lines.value)), 0);
    ASSERT_EQ(SaveMapTextFile(dos, "STAGE"), 0);
    const std::vector<uint8_t> saved = Bytes("STAGE.TXT");
    EXPECT_EQ(std::string(saved.begin(), saved.end()), original);
  }
  // The bytes 80 20 are valid in neither encoding. Reading is refused, yet a work file can still
  // replace the script, because its old contents are used only to choose the encoding.
  const std::string bad = "ok\r\n\x80\x20\r\n";
  std::ofstream(dir_ / "STAGE.TXT", std::ios::binary) << bad;
  EXPECT_EQ(ReadMapTextFile(dos, "STAGE").error, kBadTextFile);
  ASSERT_EQ(SaveWorkFile(dos, "STAGE", WorkText::FromLines({"new"})), 0);
  // Saving over it writes Johab: what was there had no encoding to keep.
  ASSERT_EQ(SaveMapTextFile(dos, "STAGE"), 0);
  EXPECT_EQ(Bytes("STAGE.TXT"), (std::vector<uint8_t>{'n', 'e', 'w', '\r', '\n'}));
}

}  // namespace
}  // namespace vex
