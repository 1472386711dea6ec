/*
 * Checks the walk table in two parts: the text format in memory, then files in a temporary folder
 * reached through Dos. The format tests compare exact bytes, round trips, tolerated variations and
 * the place of each fault. The file tests cover saving, loading and injected write failures. A
 * rule that runs through both is that whatever cannot be read yields a table that stops the hero
 * nowhere.
 */
#include "map_editor/core/walk_table.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace vex {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Builds the expected tables; a tile not listed stays walkable.
WalkTable Solid(std::initializer_list<int> tiles) {
  WalkTable t;
  for (int k : tiles) t.SetSolid(k, true);
  return t;
}

TEST(WalkTable, EncodesThreeRowsOfSevenMarksAsTheSheetLaysOutItsTiles) {
  EXPECT_EQ(EncodeWalkTable(WalkTable{}), Bytes(".......\r\n.......\r\n.......\r\n"));
  // Tile k lies at row (k - 1) div 7, column (k - 1) mod 7.
  EXPECT_EQ(EncodeWalkTable(Solid({1, 7, 8, 21})), Bytes("#.....#\r\n#......\r\n......#\r\n"));
}

TEST(WalkTable, SolidOnlyForTilesOneToTwentyOne) {
  WalkTable t = Solid({1, 21});
  EXPECT_TRUE(t.Solid(1));
  EXPECT_TRUE(t.Solid(21));
  EXPECT_FALSE(t.Solid(2));
  // Both neighbours of the valid range are tried on each side. The comparison after the loop shows
  // that setting them changed no valid tile either.
  for (int outside : {-1, 0, 22, 23}) {
    t.SetSolid(outside, true);
    EXPECT_FALSE(t.Solid(outside)) << outside;
  }
  EXPECT_EQ(t, Solid({1, 21}));
  EXPECT_TRUE(WalkTable{}.AllWalkable());
  EXPECT_FALSE(t.AllWalkable());
}

TEST(WalkTable, EveryOneTileTableRoundTrips) {
  // One solid tile at a time exposes a mark written to one position and read from another, which a
  // symmetrical table could hide.
  for (int k = 1; k <= kWalkTiles; ++k) {
    const WalkTable t = Solid({k});
    auto back = DecodeWalkTable(EncodeWalkTable(t));
    ASSERT_TRUE(back.ok()) << k;
    EXPECT_EQ(back.table, t) << k;
  }
}

TEST(WalkTable, ReadsWhatATextEditorMayLeave) {
  // Tiles 2, 9 and 16 are the second mark of each row (7 * r + 2), so all the cases below must
  // give this one table.
  const WalkTable want = Solid({2, 9, 16});
  const struct {
    const char* name;
    std::string_view text;
  } cases[] = {
      {"LF line ends", ".#.....\n.#.....\n.#.....\n"},
      {"no final line end", ".#.....\r\n.#.....\r\n.#....."},
      {"byte-order mark", "\xEF\xBB\xBF.#.....\n.#.....\n.#.....\n"},
      {"trailing blanks and tabs", ".#..... \t\r\n.#.....  \n.#.....\t\n"},
      {"comments and blank lines", "; FIELD: trees\n\n.#.....\n;x\n.#.....\n   \n.#.....\n\n\n"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> b(c.text.begin(), c.text.end());
    auto got = DecodeWalkTable(b);
    EXPECT_TRUE(got.ok()) << c.name << ": " << WalkFaultText(got.fault);
    EXPECT_EQ(got.table, want) << c.name;
  }
}

TEST(WalkTable, RefusesMalformedTablesWithThePlace) {
  const struct {
    std::string_view text;
    WalkFault fault;
    int line, column;
  } cases[] = {
      {"", WalkFault::kTooFewRows, 0, 0},
      {"; only a comment\n", WalkFault::kTooFewRows, 0, 0},
      {".......\n.......\n", WalkFault::kTooFewRows, 2, 0},
      {".......\n.......\n.......\n.......\n", WalkFault::kTooManyRows, 4, 0},
      {".......\n......\n.......\n", WalkFault::kShortRow, 2, 7},
      {".......\n........\n.......\n", WalkFault::kLongRow, 2, 8},
      {".......\n.......\n..x....\n", WalkFault::kBadMark, 3, 3},
      {".......\n. .....\n.......\n", WalkFault::kBadMark, 2, 2},
      {std::string_view("#######\n###\0###\n#######\n", 24), WalkFault::kNotText, 2, 4},
      {"\xEF\xBB\xBF\xEF\xBB\xBF.......\n", WalkFault::kBadMark, 1, 1},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> b(c.text.begin(), c.text.end());
    auto got = DecodeWalkTable(b);
    EXPECT_EQ(got.fault.fault, c.fault) << c.text;
    EXPECT_EQ(got.fault.line, c.line) << c.text;
    EXPECT_EQ(got.fault.column, c.column) << c.text;
    EXPECT_EQ(got.table, WalkTable{}) << "a faulty table lets the hero walk: " << c.text;
    EXPECT_FALSE(WalkFaultText(got.fault).empty());
  }
  // One byte over the limit. Read as text it would be a single long comment and give too few rows,
  // so this also shows that the size is checked first.
  std::vector<uint8_t> huge(kWalkFileLimit + 1, ';');
  EXPECT_EQ(DecodeWalkTable(huge).fault.fault, WalkFault::kTooLarge);
}

// Gives each test its own folder, named after the process and the test, so runs side by side do
// not share files.
class WalkTableFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vex_walk_table_" + std::to_string(::getpid()) + "_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an earlier run with the same process number may have left behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Put(const std::string& name, std::string_view bytes) {
    // The stream is a temporary and closes at the end of the statement, so the bytes are on file
    // before the test loads them. Binary mode keeps the line ends as given.
    std::ofstream(dir_ / name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  }
  fs::path dir_;
};

TEST_F(WalkTableFiles, SavesAndLoadsUnderTheSheetsName) {
  Dos dos(dir_);
  const WalkTable t = Solid({3, 4, 20});
  ASSERT_EQ(SaveWalkTable(dos, "FIELD", t), 0);
  // Read without Dos, so the bytes on disk are checked apart from the code that loads them.
  std::ifstream in(dir_ / "FIELD.WLK", std::ios::binary);
  EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), EncodeWalkTable(t));
  // The lower-case name must find the file saved in upper case.
  LoadedWalkTable back = LoadWalkTable(dos, "field");
  EXPECT_EQ(back.source, WalkSource::kFile);
  EXPECT_EQ(back.table, t);
}

TEST_F(WalkTableFiles, MissingEmptyAndFaultyFilesLetTheHeroWalk) {
  Dos dos(dir_);
  LoadedWalkTable missing = LoadWalkTable(dos, "FIELD");
  EXPECT_EQ(missing.source, WalkSource::kMissing);
  EXPECT_TRUE(missing.table.AllWalkable());

  Put("EMPTY.WLK", "");
  // An empty file is reported as missing and not as having too few rows, unlike empty bytes given
  // straight to DecodeWalkTable.
  EXPECT_EQ(LoadWalkTable(dos, "EMPTY").source, WalkSource::kMissing);

  Put("BAD.WLK", "#######\n#######\n");
  LoadedWalkTable bad = LoadWalkTable(dos, "BAD");
  EXPECT_EQ(bad.source, WalkSource::kFaulty);
  EXPECT_EQ(bad.fault.fault, WalkFault::kTooFewRows);
  EXPECT_TRUE(bad.table.AllWalkable());

  Put("HUGE.WLK", std::string(kWalkFileLimit + 10, '#'));
  // Here the limit is met while reading the file, a different path from the in-memory check, but
  // the fault must be the same.
  LoadedWalkTable huge = LoadWalkTable(dos, "HUGE");
  EXPECT_EQ(huge.source, WalkSource::kFaulty);
  EXPECT_EQ(huge.fault.fault, WalkFault::kTooLarge);

  fs::create_directories(dir_ / "DIR.WLK");
  LoadedWalkTable dir = LoadWalkTable(dos, "DIR");
  // A folder bearing the file's name may count as missing or faulty; what matters is that no table
  // is taken from it.
  EXPECT_NE(dir.source, WalkSource::kFile);
  EXPECT_TRUE(dir.table.AllWalkable());
}

TEST_F(WalkTableFiles, AFailedSaveKeepsTheOldTable) {
  Dos dos(dir_);
  ASSERT_EQ(SaveWalkTable(dos, "FIELD", Solid({1})), 0);
  // Makes the next save fail. The faults are cleared before loading so that the final check sees
  // the file as it stands, still with tile 1 solid.
  dos.faults.fail_write_at = 1;
  EXPECT_NE(SaveWalkTable(dos, "FIELD", Solid({2})), 0);
  dos.faults = {};
  EXPECT_EQ(LoadWalkTable(dos, "FIELD").table, Solid({1}));
}

}  // namespace
}  // namespace vex
