// vex-map run headless from key scripts on a small game of its own: a
// config with a hero sheet and tile sheets, all written with the project's
// own file code. Results are read back from the files the editor writes
// and, where only the screen shows them, from screenshots.

#include <gtest/gtest.h>
#include <png.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "converter/core/config_file.h"
#include "hangul/text/johab.h"
#include "icon_editor/core/icon_file.h"
#include "interop/map_png.h"
#include "map_editor/core/map_file.h"
#include "map_editor/core/walk_table.h"
#include "map_editor/core/work_file.h"
#include "platform/base/files.h"
#include "platform/screen/png_read.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

// Tile k of every fixture sheet is filled with its own colour, so a tile on
// the screen can be told by one pixel.
int TileColour(int sheet, int k) { return (sheet * 5 + k) % 15 + 1; }

// The hero sheet: icon 1 is the marker (colour 14 on colour 0), icon 8 its
// mask (0 under the marker, 15 around it).
IconSheet HeroSheet() {
  IconSheet s;
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u) {
      bool inside = u >= 4 && u < 12 && v >= 4 && v < 12;
      s.Set(IconLeft(1) + u, IconTop(1) + v, inside ? 14 : 0);
      s.Set(IconLeft(8) + u, IconTop(8) + v, inside ? 0 : 15);
    }
  return s;
}

IconSheet TileSheet(int sheet) {
  IconSheet s;
  for (int k = 1; k <= kIconCount; ++k)
    for (int v = 0; v < 16; ++v)
      for (int u = 0; u < 16; ++u) s.Set(IconLeft(k) + u, IconTop(k) + v, TileColour(sheet, k));
  return s;
}

using Png = PngImage;

// Pixel positions of the edit screen.
int CellX(int column) { return 16 * column + 16; }
int CellY(int row) { return 16 * row + 64; }
// The cursor frame's outer left edge is colour 15 down the cell (its bottom
// pixel belongs to the dark bottom edge), and so is its top edge.
bool CursorFrameAt(const Png& shot, int column, int row) {
  for (int y = CellY(row); y < CellY(row) + 15; ++y)
    if (shot.At(CellX(column), y) != 15) return false;
  return shot.At(CellX(column) + 8, CellY(row)) == 15;
}

std::string QuoteCharacterKeys(const std::string& keys) {
  std::string out, token;
  bool quoted = false;
  auto flush = [&] {
    if (token.size() == 1 && std::isalnum(static_cast<unsigned char>(token[0]))) token = "\"" + token + "\"";
    out += token;
    token.clear();
  };
  for (size_t k = 0; k < keys.size(); ++k) {
    char ch = keys[k];
    if (quoted) {
      token += ch;
      if (ch == '\\' && k + 1 < keys.size()) token += keys[++k];
      else if (ch == '"') quoted = false;
    } else if (ch == '"') {
      token += ch;
      quoted = true;
    } else if (ch == ' ' || ch == '\n') {
      flush();
      out += ch;
    } else {
      token += ch;
    }
  }
  flush();
  return out;
}

std::string S(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::string Repeat(const std::string& token, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += token + " ";
  return out;
}

// Start-up ends with "Press any key to continue..."; leaving asks one yes/no
// question whose "예" is preselected.
const std::string kStart = "Space ";
const std::string kLeave = " Esc Enter";
// Saving a map under a name (Alt+V), answered without overwrite question.
std::string SaveAs(const std::string& name) { return " Alt+V \"" + name + "\" Enter "; }

class MapEditorRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(VEX_BINARY_DIR) / "e2e_map" / info->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    dos_ = std::make_unique<Dos>(dir_);
    MakeGame("GAME", 2, {"SONG1"});
  }

  // A game config NAME.CFG with `sheets` tile sheets TILES1.. and the hero
  // sheet HERO, all present.
  void MakeGame(const std::string& name, int sheets, std::vector<std::string> musics,
                bool write_sheets = true) {
    ASSERT_EQ(CreateConfigFile(*dos_, name), 0);
    auto bytes = dos_->ReadAll(name + ".cfg");
    ASSERT_TRUE(bytes.ok());
    GameConfig c;
    c.hero_icon = "HERO";
    for (int k = 1; k <= sheets; ++k) c.lists[kIconSheetList].push_back("TILES" + std::to_string(k));
    c.lists[kMusicList] = std::move(musics);
    WriteConfigFields(bytes.value, c);
    ASSERT_EQ(dos_->WriteAll(name + ".cfg", bytes.value), 0);
    if (!write_sheets) return;
    ASSERT_EQ(WriteIconFile(*dos_, "HERO.ICN", HeroSheet()), 0);
    for (int k = 1; k <= sheets; ++k)
      ASSERT_EQ(WriteIconFile(*dos_, "TILES" + std::to_string(k) + ".ICN", TileSheet(k)), 0);
  }

  void PutMap(const MapDocument& doc, const std::string& name) {
    ASSERT_EQ(dos_->WriteAll(name + ".MAP", EncodeMap(doc)), 0);
    ASSERT_EQ(dos_->WriteLines(name + ".POS", EncodePos(doc)), 0);
  }
  static MapDocument NewMap() {
    MapDocument doc;
    doc.Reset();
    return doc;
  }

  // Runs vex-map with the argument on the key script; the exit code. A bare
  // one-letter or one-digit token stands for that character key.
  int Run(const std::string& argument, const std::string& keys, const std::string& shot = "last.png") {
    return RunScript(argument, QuoteCharacterKeys(keys), shot);
  }
  // The same with the script as written (mouse and wheel take bare numbers).
  int RunScript(const std::string& argument, const std::string& script,
                const std::string& shot = "last.png") {
    std::ofstream(dir_ / "keys.txt") << script << "\n";
    std::string command = "cd '" + dir_.string() + "' && '" + std::string(VEX_BIN_DIR) +
                          "/vex-map' --headless --keys keys.txt --screenshot " + shot + " " + argument +
                          " > out.txt 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Out() { return Text("out.txt"); }
  std::string Text(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Lines(const std::string& name) {
    auto r = dos_->ReadLines(name);
    return r.ok() ? r.value : std::vector<std::string>{};
  }
  MapFileData Map(const std::string& name) {
    auto bytes = dos_->ReadAll(name);
    auto m = DecodeMap(bytes.ok() ? bytes.value : std::vector<uint8_t>{});
    EXPECT_TRUE(m) << name;
    return m ? *m : MapFileData{};
  }
  Png Shot(const std::string& name) { return ReadPng(dir_ / name); }
  // Removes a map saved by an earlier case, so saving again asks nothing.
  void Forget(const std::string& name) {
    for (const char* ext : {".MAP", ".POS"}) fs::remove(dir_ / (name + ext));
  }

  fs::path dir_;
  std::unique_ptr<Dos> dos_;
};

// --- start-up -------------------------------------------------------------

TEST_F(MapEditorRun, StartsOnTheNamedGameAndShowsTheNewMap) {
  ASSERT_EQ(Run("game", kStart + "shot start.png Tab shot marks.png" + kLeave), 0) << Out();
  std::string out = Out();
  EXPECT_NE(out.find("File Checking..."), std::string::npos);
  EXPECT_NE(out.find("HERO.ICN Found!"), std::string::npos);
  EXPECT_NE(out.find("TILES2.ICN Found!"), std::string::npos);
  EXPECT_NE(out.find(" VEX-Pro Map Editer"), std::string::npos);

  Png shot = Shot("start.png");
  ASSERT_EQ(shot.width, 640);
  EXPECT_TRUE(CursorFrameAt(shot, 1, 1));
  EXPECT_EQ(shot.At(CellX(1) + 8, CellY(1) + 8), 14);  // the start marker's image
  EXPECT_EQ(shot.At(CellX(1) + 2, CellY(1) + 2), 0);   // ... on the background
  EXPECT_EQ(shot.At(CellX(2) + 8, CellY(1) + 8), 0);   // an empty cell
  // The strip: tile k at x = 34 + 20k, and the selection frame round tile 1.
  for (int k = 1; k <= 21; ++k) EXPECT_EQ(shot.At(34 + 20 * k + 8, 392), TileColour(1, k)) << k;
  EXPECT_EQ(shot.At(474 + 8, 392), 14);
  EXPECT_EQ(shot.At(51, 392), 10);
  EXPECT_EQ(shot.At(31, 392), 0);  // no frame round tile 0
}

TEST_F(MapEditorRun, NameTypedAtThePromptIsCutAndUpperCased) {
  MakeGame("MYGAME", 1, {});
  ASSERT_EQ(Run("", "\"mygame.cfg\" Enter " + kStart + kLeave), 0) << Out();
  EXPECT_NE(Out().find("Input the cfg-file >> "), std::string::npos);
  EXPECT_NE(Out().find("TILES1.ICN Found!"), std::string::npos);

  EXPECT_EQ(Run("", "\"abcdefghijklm\" Enter"), 1);
  EXPECT_NE(Out().find("ABCDEFGH.CFG not found!!!"), std::string::npos) << Out();
  // After the message, the way to a game: a copy of the demo, where the demo
  // lies, and vex-conv's config editor for a new one.
  const size_t after = Out().find("ABCDEFGH.CFG not found!!!");
  EXPECT_NE(Out().find("No game here", after), std::string::npos) << Out();
  EXPECT_NE(Out().find("demo/* ~/vex-demo/", after), std::string::npos) << Out();
  EXPECT_NE(Out().find("vex-map ~/vex-demo/DEMO.CFG", after), std::string::npos) << Out();
  EXPECT_NE(Out().find("config editor", after), std::string::npos) << Out();

  EXPECT_EQ(Run("", "Enter"), 0);  // no name: the program ends without a word
  EXPECT_EQ(Out().find("not found"), std::string::npos);
}

TEST_F(MapEditorRun, MissingSheetEndsTheProgramOnTheTextScreen) {
  MakeGame("THREE", 3, {}, false);
  ASSERT_EQ(WriteIconFile(*dos_, "HERO.ICN", HeroSheet()), 0);
  ASSERT_EQ(WriteIconFile(*dos_, "TILES1.ICN", TileSheet(1)), 0);
  ASSERT_EQ(WriteIconFile(*dos_, "TILES2.ICN", TileSheet(2)), 0);
  EXPECT_EQ(Run("three", ""), 1);
  std::string out = Out();
  EXPECT_NE(out.find("HERO.ICN Found!"), std::string::npos) << out;
  EXPECT_NE(out.find("TILES2.ICN Found!"), std::string::npos);
  EXPECT_NE(out.find("TILES3.ICN Not Found!"), std::string::npos);
  EXPECT_EQ(out.find("Press any key"), std::string::npos);
}

TEST_F(MapEditorRun, ConfigWithoutSheetsOrHeroIsRefused) {
  MakeGame("EMPTY", 0, {}, false);
  EXPECT_EQ(Run("empty", ""), 1);
  EXPECT_NE(Out().find("EMPTY.CFG Error!!!"), std::string::npos) << Out();
}

// --- cursor and window ------------------------------------------------------

// Holding Down: the cursor goes to screen row 14, the window scrolls until
// its top row is 32, then the cursor goes on to row 18 and stops. Macro 1
// marks where the cursor is at each stage.
TEST_F(MapEditorRun, HoldingDownMovesScrollsAndStops) {
  std::string keys = kStart + Repeat("Down", 13) + "1 shot row14.png " + Repeat("Down", 32) + "2 " +
                     Repeat("Down", 4) + "3 shot row18.png " + Repeat("Down", 3) + "4" + SaveAs("t") + kLeave;
  ASSERT_EQ(Run("game", keys), 0) << Out();
  EXPECT_EQ(Lines("T.POS"), (std::vector<std::string>{" 1, 14", std::string("##허상"_j), " 1, 46",
                                                       std::string("##통과"_j), " 1, 50",
                                                       std::string("##동전"_j)}));
  EXPECT_TRUE(CursorFrameAt(Shot("row14.png"), 1, 14));
  EXPECT_TRUE(CursorFrameAt(Shot("row18.png"), 1, 18));
}

TEST_F(MapEditorRun, PageAndHomeEndKeys) {
  struct Case {
    std::string keys;
    int map_row, screen_row;
  } cases[] = {
      {Repeat("Down", 28) + "PgDn", 50, 18},  // from top row 15
      {Repeat("Down", 23) + "PgUp", 1, 1},    // from top row 10
      {Repeat("Down", 31) + "PgUp", 1, 1},    // from top row 18
      {"PgDn", 19, 1},
      {"End", 50, 18},
      {"End PgUp", 32, 18},
      {"End Home", 1, 1},
      {"Up", 1, 1},  // nothing above the first row
  };
  for (const auto& c : cases) {
    Forget("T");
    ASSERT_EQ(Run("game", kStart + "Right " + c.keys + " 1 shot at.png" + SaveAs("t") + kLeave), 0) << c.keys;
    EXPECT_EQ(Lines("T.POS"), (std::vector<std::string>{" 2, " + std::to_string(c.map_row),
                                                         std::string("##허상"_j)}))
        << c.keys;
    EXPECT_TRUE(CursorFrameAt(Shot("at.png"), 2, c.screen_row)) << c.keys;
  }
}

// Down moves the cursor to screen row 14 and then scrolls; Up moves it to
// row 5 and then scrolls. One key either side of each turn.
TEST_F(MapEditorRun, TheWindowScrollsPastScreenRows14And5) {
  struct Case {
    std::string keys;
    int map_row, screen_row;
  } cases[] = {
      {Repeat("Down", 13), 14, 14},        // the last move down
      {Repeat("Down", 14), 15, 14},        // the first scroll down
      {"End " + Repeat("Up", 13), 37, 5},  // the last move up
      {"End " + Repeat("Up", 14), 36, 5},  // the first scroll up
  };
  for (const auto& c : cases) {
    Forget("T");
    ASSERT_EQ(Run("game", kStart + c.keys + " 1 shot at.png" + SaveAs("t") + kLeave), 0) << c.keys;
    EXPECT_EQ(Lines("T.POS"), (std::vector<std::string>{" 1, " + std::to_string(c.map_row),
                                                         std::string("##허상"_j)}))
        << c.keys;
    EXPECT_TRUE(CursorFrameAt(Shot("at.png"), 1, c.screen_row)) << c.keys;
  }
}

TEST_F(MapEditorRun, UpFromTheTopOfAScrolledWindowScrollsBack) {
  // PgDn: top row 18, cursor on screen row 1. Up scrolls and the cursor
  // stays on row 1, now on map row 18.
  std::string keys = kStart + "PgDn Up 1 shot up.png" + SaveAs("t") + kLeave;
  ASSERT_EQ(Run("game", keys), 0) << Out();
  EXPECT_EQ(Lines("T.POS"), (std::vector<std::string>{" 1, 18", std::string("##허상"_j)}));
  EXPECT_TRUE(CursorFrameAt(Shot("up.png"), 1, 1));
}

// --- tiles ----------------------------------------------------------------

TEST_F(MapEditorRun, TileChoiceWrapsAroundAndTile22MovesTheStart) {
  // Tile 1 -> 0 -> 22: the start moves to (3, 2); then 22 -> 0 -> 1 paints.
  std::string keys = kStart + "Down Right Right Ctrl+Left Ctrl+Left Space shot moved.png " +
                     "Ctrl+Right Ctrl+Right Right Space" + SaveAs("t") + kLeave;
  ASSERT_EQ(Run("game", keys), 0) << Out();
  MapFileData m = Map("T.MAP");
  EXPECT_EQ(m.start_column, 3);
  EXPECT_EQ(m.start_row, 2);
  EXPECT_EQ(m.Tile(1, 1), 0);
  EXPECT_EQ(m.Tile(2, 3), 0);  // the start cell is stored as empty
  EXPECT_EQ(m.Tile(2, 4), 1);
  Png shot = Shot("moved.png");
  EXPECT_EQ(shot.At(CellX(1) + 8, CellY(1) + 8), 0);   // old start redrawn empty
  EXPECT_EQ(shot.At(CellX(3) + 8, CellY(2) + 8), 14);  // the marker on its new cell
  EXPECT_EQ(shot.At(20 * 22 + 31, 392), 10);           // tile 22 framed in the strip
}

TEST_F(MapEditorRun, SpaceTwiceWithTheSameTileClearsTheCellAgain) {
  const std::string tile5 = Repeat("Ctrl+Right", 4);
  ASSERT_EQ(Run("game", kStart + tile5 + "Right Space shot once.png" + SaveAs("once") +
                            "Space shot twice.png" + SaveAs("twice") + kLeave), 0) << Out();
  EXPECT_EQ(Map("ONCE.MAP").Tile(1, 2), 5);
  EXPECT_EQ(Map("TWICE.MAP").Tile(1, 2), 0);
  EXPECT_EQ(Shot("once.png").At(CellX(2) + 8, CellY(1) + 8), TileColour(1, 5));
  EXPECT_EQ(Shot("twice.png").At(CellX(2) + 8, CellY(1) + 8), 0);
}

TEST_F(MapEditorRun, SpaceOnTheStartMarkerPaintsNothing) {
  ASSERT_EQ(Run("game", kStart + "Space" + SaveAs("t") + kLeave), 0) << Out();
  EXPECT_EQ(Map("T.MAP").start_column, 1);
  EXPECT_EQ(Map("T.MAP").Tile(1, 1), 0);
}

TEST_F(MapEditorRun, EmptyTileOnAnEmptyCellRemovesItsTextWithoutAChange) {
  // After saving, tile 0 on the empty cell with a text removes the text but
  // leaves the map unmodified: leaving asks no save question.
  std::string keys = kStart + "Right 1" + SaveAs("t") + "Ctrl+Left Space shot gone.png" + kLeave;
  ASSERT_EQ(Run("game", keys), 0) << Out();
  EXPECT_EQ(Lines("T.POS").size(), 2u);  // not saved again
}

// --- cell texts -------------------------------------------------------------

TEST_F(MapEditorRun, WarpPairPointsBothCellsAtEachOther) {
  std::string keys = kStart + Repeat("Right", 4) + "Down 6 shot pending.png " + Repeat("Right", 25) +
                     Repeat("Down", 38) + "6" + SaveAs("w") + kLeave;
  ASSERT_EQ(Run("game", keys), 0) << Out();
  EXPECT_EQ(Lines("W.POS"), (std::vector<std::string>{" 5, 2", std::string("##워프 30,40"_j), " 30, 40",
                                                       std::string("##워프 5,2"_j)}));
}

TEST_F(MapEditorRun, TypedCellTextEscKeepsEnterOnEmptyRemoves) {
  struct Case {
    std::string keys;
    std::vector<std::string> pos;
  } cases[] = {
      {"Right 1 Enter Esc", {" 2, 1", std::string("##허상"_j)}},
      {"Right 1 Enter Enter", {}},
      {"Right Enter Shift+Space \"boss\" Enter", {" 2, 1", "boss"}},
      {"Right 5 8", {}},  // slot 8 is empty
      {"Right 1 0", {}},  // slot 10 is empty until Alt+M
      {"Alt+M Shift+Space \"abcdefghijklmnopqrstuvwxy\" Enter Right 0", {" 2, 1", "abcdefghijklmnopqrst"}},
      {"Alt+M Shift+Space \"abc\" Esc Right 0", {}},
  };
  for (const auto& c : cases) {
    Forget("T");
    ASSERT_EQ(Run("game", kStart + c.keys + SaveAs("t") + kLeave), 0) << c.keys << Out();
    EXPECT_EQ(Lines("T.POS"), c.pos) << c.keys;
  }
}

TEST_F(MapEditorRun, AutomaticAttributeIsGivenOnPlacing) {
  AutoAttributes a;
  a[2] = "##동전"_j;
  ASSERT_EQ(dos_->WriteAll("TILES1.ATT", EncodeAttributes(a)), 0);
  MapDocument doc = NewMap();
  doc.SetText(1, 3, "boss");
  doc.SetText(1, 4, std::string("##허상"_j));
  PutMap(doc, "START");
  std::string keys = kStart + "F3 Enter Ctrl+Right Ctrl+Right Right Space Right Space Right Space Tab shot marks.png F2" +
                     kLeave;
  ASSERT_EQ(Run("game", keys), 0) << Out();
  // With marks shown each cell with a text is framed in its attribute colour.
  Png marks = Shot("marks.png");
  EXPECT_EQ(marks.At(CellX(2), CellY(1) + 5), 11);
  EXPECT_EQ(marks.At(CellX(3), CellY(1) + 5), 14);
  EXPECT_EQ(marks.At(CellX(3) + 8, CellY(1) + 8), TileColour(1, 3));
  EXPECT_TRUE(CursorFrameAt(marks, 4, 1));
  EXPECT_EQ(Lines("START.POS"),
            (std::vector<std::string>{" 2, 1", std::string("##동전"_j), " 3, 1", "boss", " 4, 1",
                                      std::string("##동전"_j)}));
}

TEST_F(MapEditorRun, AltAWritesTheTileSetsAttributes) {
  // 2-set keys e h d w j s compose 동전.
  ASSERT_EQ(Run("game", kStart + "Ctrl+Right Ctrl+Right Alt+A \"##ehdwjs\" Enter Ctrl+Right Alt+A Enter" + kLeave), 0)
      << Out();
  auto bytes = dos_->ReadAll("TILES1.ATT");
  ASSERT_TRUE(bytes.ok());
  ASSERT_EQ(bytes.value.size(), 420u);
  AutoAttributes a = DecodeAttributes(bytes.value);
  EXPECT_EQ(a[2], "##동전"_j);
  EXPECT_EQ(std::string(bytes.value.begin() + 60, bytes.value.begin() + 80), std::string(20, ' '));
}

// --- walk table (Alt+W) ------------------------------------------------------

TEST_F(MapEditorRun, WalkTableKeyMarksTilesAndWritesTheTileSetsTable) {
  auto solid = [](std::initializer_list<int> tiles) {
    WalkTable t;
    for (int k : tiles) t.SetSolid(k, true);
    return t;
  };
  const struct {
    const char* name;
    std::string before;  // TILES1.WLK before the run; "" for none
    std::string keys;
    std::string after;   // TILES1.WLK after; "" for none
  } cases[] = {
      {"from the current tile", "", "Alt+W Right Space Down Space Enter", S(EncodeWalkTable(solid({2, 9})))},
      {"the chosen tile first", "", "Ctrl+Right Ctrl+Right Alt+W Space Enter", S(EncodeWalkTable(solid({3})))},
      {"the edges stop the cursor", "", "Alt+W Left Up Space " + Repeat("Right", 8) + Repeat("Down", 3) + "Space Enter",
       S(EncodeWalkTable(solid({1, 21})))},
      {"Space twice", "", "Alt+W Space Space Enter", S(EncodeWalkTable(WalkTable{}))},
      {"an old table is changed", S(EncodeWalkTable(solid({5}))), "Alt+W Space Enter",
       S(EncodeWalkTable(solid({1, 5})))},
      {"a table a text editor wrote", "; mine\n...#.#.\n.......\n.......\n", "Alt+W Esc",
       "; mine\n...#.#.\n.......\n.......\n"},
      {"Esc throws the changes away when asked", "", "Alt+W Space Esc y", ""},
      {"Esc answered no stays", "", "Alt+W Space Esc n Right Space Enter", S(EncodeWalkTable(solid({1, 2})))},
      {"a faulty table is said and kept until saved", "#######\n", "Alt+W Enter Space Esc y", "#######\n"},
      {"a faulty table starts walkable", "#######\n", "Alt+W Enter Space Enter", S(EncodeWalkTable(solid({1})))},
  };
  for (const auto& c : cases) {
    fs::remove(dir_ / "TILES1.WLK");
    if (!c.before.empty()) std::ofstream(dir_ / "TILES1.WLK", std::ios::binary) << c.before;
    ASSERT_EQ(Run("game", kStart + c.keys + kLeave), 0) << c.name << Out();
    EXPECT_EQ(Text("TILES1.WLK"), c.after) << c.name;
    EXPECT_FALSE(fs::exists(dir_ / "TILES2.WLK")) << c.name;
  }
}

TEST_F(MapEditorRun, WalkTableScreenShowsEachTileWithItsMark) {
  ASSERT_EQ(Run("game", kStart + "shot before.png Alt+W Right Space shot walk.png Enter shot after.png" + kLeave), 0)
      << Out();
  Png walk = Shot("walk.png");
  // Tile k of the sheet sits over its label, seven to a row.
  auto tile_x = [](int k) { return 8 * (14 + 8 * ((k - 1) % 7)) + 20; };
  auto tile_y = [](int k) { return 16 * (9 + 4 * ((k - 1) / 7)); };
  for (int k : {1, 2, 7, 8, 21}) EXPECT_EQ(walk.At(tile_x(k) + 8, tile_y(k) + 8), TileColour(1, k)) << k;
  // The mark of tile 2 (막힘) in red, of tile 3 (통과) in green; the cursor frame around tile 2.
  auto has_colour = [&](int k, int colour) {
    for (int y = tile_y(k) + 16; y < tile_y(k) + 32; ++y)
      for (int x = tile_x(k) + 4; x < tile_x(k) + 36; ++x)
        if (walk.At(x, y) == colour) return true;
    return false;
  };
  EXPECT_TRUE(has_colour(2, 4));
  EXPECT_FALSE(has_colour(2, 2));
  EXPECT_TRUE(has_colour(3, 2));
  EXPECT_EQ(walk.At(tile_x(2) - 24, tile_y(2) + 8), 15);
  EXPECT_EQ(walk.At(tile_x(3) - 24, tile_y(3) + 8), 7);
  // Leaving the table gives the edit screen back as it was.
  Png before = Shot("before.png"), after = Shot("after.png");
  for (int y = 0; y < 480; y += 3)
    for (int x = 0; x < 640; x += 3) ASSERT_EQ(after.At(x, y), before.At(x, y)) << x << "," << y;
}

// --- leaving ----------------------------------------------------------------

TEST_F(MapEditorRun, LeavingAsksToSaveAChangedMap) {
  // Esc at the save question goes back to the editor (the script then runs out).
  EXPECT_EQ(Run("game", kStart + "Right Space Esc Enter Esc"), 3);
  EXPECT_FALSE(fs::exists(dir_ / "NONAME.MAP"));
  // That run ended without cleaning up; its recovery copy is not this test's business.
  for (const auto& e : fs::directory_iterator(dir_))
    if (e.path().extension() == ".rcv") fs::remove(e.path());
  // "예" saves under the current name.
  EXPECT_EQ(Run("game", kStart + "Right Space Esc Enter Enter"), 0) << Out();
  EXPECT_EQ(Map("NONAME.MAP").Tile(1, 2), 1);
  fs::remove(dir_ / "NONAME.MAP");
  // "아뇨" leaves without saving.
  EXPECT_EQ(Run("game", kStart + "Right Space Esc Enter Tab Enter"), 0) << Out();
  EXPECT_FALSE(fs::exists(dir_ / "NONAME.MAP"));
  // An unchanged map leaves at once; no swap or work file stays behind.
  EXPECT_EQ(Run("game", kStart + "F7 Esc" + kLeave), 0);
  for (const auto& e : fs::directory_iterator(dir_)) EXPECT_NE(e.path().extension(), ".$$$") << e.path();
}

TEST_F(MapEditorRun, SaveAsCutsTheNameAndAsksBeforeOverwriting) {
  ASSERT_EQ(Run("game", kStart + "Right Space" + SaveAs("abc.map") + kLeave), 0) << Out();
  EXPECT_TRUE(fs::exists(dir_ / "ABC.MAP"));
  EXPECT_TRUE(fs::exists(dir_ / "ABC.POS"));
  // Saving over ABC: "아뇨" keeps the old file.
  ASSERT_EQ(Run("game", kStart + "Right Right Space Alt+V \"abc\" Enter Tab Enter Esc Enter Tab Enter"), 0) << Out();
  EXPECT_EQ(Map("ABC.MAP").Tile(1, 3), 0);
}

// A save that fails says why and changes nothing: the map stays marked
// changed, so leaving still asks to save it.
TEST_F(MapEditorRun, FailedSaveKeepsTheMapChanged) {
  fs::create_directories(dir_ / "T.POS");  // the host refuses to write a file there
  EXPECT_EQ(Run("game", kStart + "Right Space" + SaveAs("t") + "shot failed.png Space Esc Enter"), 3) << Out();
  EXPECT_FALSE(fs::exists(dir_ / "T.MAP"));
  EXPECT_EQ(Run("game", kStart + "Right Space" + SaveAs("t") + "Space Esc Enter Tab Enter"), 0) << Out();
}

TEST_F(MapEditorRun, ShortMapFileIsRefusedAndTheMapKept) {
  std::ofstream(dir_ / "SHORT.MAP", std::ios::binary) << std::string(100, ' ');
  ASSERT_EQ(Run("game", kStart + "Right 1 F3 Enter Tab Enter shot refused.png Space" + SaveAs("kept") + kLeave), 0)
      << Out();
  EXPECT_EQ(Lines("KEPT.POS"), (std::vector<std::string>{" 2, 1", std::string("##허상"_j)}));
  EXPECT_EQ(Text("SHORT.MAP"), std::string(100, ' '));
}

// --- map properties ---------------------------------------------------------

TEST_F(MapEditorRun, PropertyPromptsKeepTheirRanges) {
  struct Case {
    std::string keys;
    int music, background, tile_set;
    std::string title;
  } cases[] = {
      {"M \"1\" Enter", 1, 0, 1, ""},
      {"M \"1\" Enter M \"0\" Enter", 0, 0, 1, ""},
      // A number out of range is refused with a message until a key.
      {"M \"2\" Enter Space", 0, 0, 1, ""},
      {"R \"16\" Enter Space", 0, 0, 1, ""},
      {"R \"5\" Enter", 0, 5, 1, ""},
      {"I \"0\" Enter Space", 0, 0, 1, ""},
      {"I \"3\" Enter Space", 0, 0, 1, ""},
      {"I \"2\" Enter", 0, 0, 2, ""},
      {"T \"1234567890123456789012345678901\" Enter", 0, 0, 1, "123456789012345678901234567890"},
  };
  for (const auto& c : cases) {
    Forget("P");
    ASSERT_EQ(Run("game", kStart + c.keys + SaveAs("p") + kLeave), 0) << c.keys << Out();
    MapFileData m = Map("P.MAP");
    EXPECT_EQ(m.music, c.music) << c.keys;
    EXPECT_EQ(m.background, c.background) << c.keys;
    EXPECT_EQ(m.tile_set, c.tile_set) << c.keys;
    EXPECT_EQ(RightTrim(m.title), c.title) << c.keys;
  }
}

TEST_F(MapEditorRun, UnreadableTileSheetKeepsTheTileSet) {
  std::ofstream(dir_ / "TILES2.ICN", std::ios::binary) << std::string(500, '\xFD');
  ASSERT_EQ(Run("game", kStart + "I \"2\" Enter shot broken.png Space shot after.png" + SaveAs("p") + kLeave), 0) << Out();
  EXPECT_EQ(Map("P.MAP").tile_set, 1);
  Png shot = Shot("after.png");
  EXPECT_EQ(shot.At(34 + 20 + 8, 392), TileColour(1, 1));  // the old tiles are still shown
}

TEST_F(MapEditorRun, MusicNumberZeroStillMarksTheMapChanged) {
  EXPECT_EQ(Run("game", kStart + "M \"0\" Enter Esc Enter"), 3);  // the save question waits
}

TEST_F(MapEditorRun, NewMapTakesTheChosenTileSet) {
  ASSERT_EQ(Run("game", kStart + "Right Space Alt+N Tab Enter \"0\" Enter shot kept.png Alt+N Tab Enter \"2\" Enter shot new.png" +
                            SaveAs("n") + kLeave), 0) << Out();
  // The answer 0 kept the map: its tile is still on (2, 1).
  EXPECT_EQ(Shot("kept.png").At(CellX(2) + 8, CellY(1) + 8), TileColour(1, 1));
  MapFileData m = Map("N.MAP");
  EXPECT_EQ(m.tile_set, 2);
  EXPECT_EQ(m.Tile(1, 2), 0);
  EXPECT_EQ(Shot("new.png").At(34 + 20 + 8, 392), TileColour(2, 1));
}

TEST_F(MapEditorRun, ExportsNameTheirFilesAfterTheMap) {
  MapDocument doc = NewMap();
  doc.SetText(3, 5, "boss");
  PutMap(doc, "BOSS");
  ASSERT_EQ(Run("game", kStart + "F3 Enter Alt+T Alt+P" + kLeave), 0) << Out();
  EXPECT_EQ(Lines("BOSS.INF"), std::vector<std::string>{" 5  3 boss"});
  doc.file_name = "BOSS";
  EXPECT_EQ(Lines("BOSS.ASC"), EncodeAsc(doc));
}

// --- map list -------------------------------------------------------------

TEST_F(MapEditorRun, MapListIsSortedAndLoadsTheChosenMap) {
  for (std::string n : {"B", "A", "C"}) {
    MapDocument doc = NewMap();
    doc.title = "map " + n;
    PutMap(doc, n);
  }
  ASSERT_EQ(Run("game", kStart + "F3 shot list.png Down Enter Right 1 F2" + kLeave), 0) << Out();
  EXPECT_EQ(Lines("B.POS"), (std::vector<std::string>{" 2, 1", std::string("##허상"_j)}));
  EXPECT_TRUE(Lines("A.POS").empty());
}

TEST_F(MapEditorRun, MapListOfTwentyScrollsAndKeepsItsPlace) {
  for (int k = 1; k <= 20; ++k) {
    char name[8];
    std::snprintf(name, sizeof name, "M%02d", k);
    PutMap(NewMap(), name);
  }
  struct Case {
    std::string keys, loaded;
  } cases[] = {
      {"F3 " + Repeat("Down", 19) + "shot bottom.png Enter", "M20"},
      {"F3 End Up Enter", "M19"},
      {"F3 Down Down Down Esc F3 Enter", "M04"},
      {"F3 PgDn PgUp Enter", "M01"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Run("game", kStart + c.keys + " Right 1 F2" + kLeave), 0) << c.keys << Out();
    EXPECT_EQ(Lines(c.loaded + ".POS").size(), 2u) << c.keys;
    fs::remove(dir_ / (c.loaded + ".POS"));
  }
}

TEST_F(MapEditorRun, LoadingAskedAboutChangesAndEscStaysInTheList) {
  PutMap(NewMap(), "A");
  // Esc at the question, Esc in the list: the changed map is still there.
  ASSERT_EQ(Run("game", kStart + "Right 1 F3 Enter Esc Esc" + SaveAs("keep") + kLeave), 0) << Out();
  EXPECT_EQ(Lines("KEEP.POS").size(), 2u);
  // "아뇨": A is loaded and its own empty texts are saved back.
  ASSERT_EQ(Run("game", kStart + "Right 1 F3 Enter Tab Enter F2" + kLeave), 0) << Out();
  EXPECT_TRUE(Lines("A.POS").empty());
}

// Stored numbers beyond the config are lowered with a message each (one
// key apiece); a missing NAME.POS only says so for a second.
TEST_F(MapEditorRun, LoadedMapIsBroughtIntoTheConfigsRange) {
  MapDocument doc = NewMap();
  doc.music = 5;
  doc.tile_set = 5;
  doc.SetTile(4, 4, 6);
  PutMap(doc, "BIG");
  fs::remove(dir_ / "BIG.POS");
  ASSERT_EQ(Run("game", kStart + "F3 Enter shot music.png Space shot icons.png Space shot loaded.png F2" + kLeave), 0)
      << Out();
  MapFileData m = Map("BIG.MAP");
  EXPECT_EQ(m.music, 1);
  EXPECT_EQ(m.tile_set, 2);
  EXPECT_EQ(m.Tile(4, 4), 6);
  EXPECT_EQ(Shot("loaded.png").At(CellX(4) + 8, CellY(4) + 8), TileColour(2, 6));
}

TEST_F(MapEditorRun, NoMapFilesShowsAMessage) {
  EXPECT_EQ(Run("game", kStart + "F3 shot nomaps.png" + kLeave), 0) << Out();
}

// --- mini text editor -------------------------------------------------------

TEST_F(MapEditorRun, NewScriptIsCreatedOnRequest) {
  ASSERT_EQ(Run("game", kStart + "F4 Enter shot mini.png F2" + kLeave), 0) << Out();
  EXPECT_EQ(Text("NONAME.TXT"), std::string(":문서끝"_j) + "\r\n");
  // Any answer but "예" opens nothing.
  fs::remove(dir_ / "NONAME.TXT");
  ASSERT_EQ(Run("game", kStart + "F4 Tab Enter" + kLeave), 0) << Out();
  EXPECT_FALSE(fs::exists(dir_ / "NONAME.TXT"));
}

TEST_F(MapEditorRun, LongLinesAreCutAndTrailingBlanksDropped) {
  ASSERT_EQ(dos_->WriteLines("S.TXT", {":start", std::string(60, 'a'), "keep   "}), 0);
  ASSERT_EQ(Run("game", kStart + SaveAs("s") + "F4 shot long.png F2" + kLeave), 0) << Out();
  EXPECT_EQ(Lines("S.TXT"), (std::vector<std::string>{":start", std::string(54, 'a'), "keep"}));
}

TEST_F(MapEditorRun, GoJumpsToTheCursorCellsLabel) {
  std::vector<std::string> script;
  for (int k = 1; k <= 50; ++k) script.push_back(k == 40 ? ":boss" : "line " + std::to_string(k));
  ASSERT_EQ(dos_->WriteLines("S.TXT", script), 0);
  MapDocument doc = NewMap();
  doc.SetText(1, 2, "boss");
  doc.SetText(1, 3, "nolabel");
  PutMap(doc, "S");
  // G on "boss" shows line 40 first with the cursor on it: Del removes it.
  ASSERT_EQ(Run("game", kStart + "F3 Enter Right F4 g shot jump.png Del F2" + kLeave), 0) << Out();
  auto lines = Lines("S.TXT");
  ASSERT_EQ(lines.size(), 49u);
  EXPECT_EQ(lines[38], "line 39");
  EXPECT_EQ(lines[39], "line 41");
  // On "nolabel" nothing moves: Del removes line 1.
  ASSERT_EQ(dos_->WriteLines("S.TXT", script), 0);
  ASSERT_EQ(Run("game", kStart + "F3 Enter Right Right F4 Space Del F2" + kLeave), 0) << Out();
  lines = Lines("S.TXT");
  ASSERT_EQ(lines.size(), 49u);
  EXPECT_EQ(lines[0], "line 2");
}

// Each case moves in the editor and then presses Del, so the line removed
// from S.TXT tells where the cursor was.
TEST_F(MapEditorRun, MiniEditorCursorKeysAndRetyping) {
  std::vector<std::string> script;
  for (int k = 1; k <= 30; ++k) script.push_back(k == 7 ? ":seven" : "line " + std::to_string(k));
  struct Case {
    std::string keys;
    int deleted;  // 0: nothing deleted
    std::string changed_line2 = "";
  } cases[] = {
      {"Up Del", 1},                          // nothing above the first line
      {"End Down Del", 30},                   // nothing below the last
      {Repeat("Down", 20) + "Del", 21},       // the view scrolled under the cursor
      {Repeat("Down", 20) + Repeat("Up", 16) + "Del", 5},
      {"PgDn Del", 30},
      {"PgDn PgUp Del", 1},
      {"End Home Del", 1},
      {"F Shift+Space \"seven\" Enter Del", 7},
      {"F Shift+Space \"nothing\" Enter Del", 1},
      {"Down Enter Shift+Space \"changed\" Enter", 0, "changed"},
      {"Down Enter Shift+Space \"changed\" Esc", 0, "line 2"},
  };
  for (const auto& c : cases) {
    Forget("S");
    fs::remove(dir_ / "S.TXT");
    ASSERT_EQ(dos_->WriteLines("S.TXT", script), 0);
    ASSERT_EQ(Run("game", kStart + SaveAs("s") + "F4 " + c.keys + " F2" + kLeave), 0) << c.keys << Out();
    std::vector<std::string> expected = script;
    if (c.deleted) expected.erase(expected.begin() + (c.deleted - 1));
    if (!c.changed_line2.empty()) expected[1] = c.changed_line2;
    EXPECT_EQ(Lines("S.TXT"), expected) << c.keys;
  }
}

TEST_F(MapEditorRun, DeletedLastLineStaysDeletedForTheNextUse) {
  ASSERT_EQ(dos_->WriteLines("S.TXT", {"one", "two", "three"}), 0);
  ASSERT_EQ(Run("game", kStart + SaveAs("s") + "F4 End Del Esc F4 shot again.png F2" + kLeave), 0) << Out();
  EXPECT_EQ(Lines("S.TXT"), (std::vector<std::string>{"one", "two"}));
}

TEST_F(MapEditorRun, EditingMarksTheTextChangedAndLeavingAsks) {
  ASSERT_EQ(dos_->WriteLines("S.TXT", {"one", "two"}), 0);
  // Ins then Esc: the text is changed; leaving asks for S.TXT, "예" saves.
  ASSERT_EQ(Run("game", kStart + SaveAs("s") + "F4 Down Ins Esc Esc Enter Enter"), 0) << Out();
  EXPECT_EQ(Lines("S.TXT"), (std::vector<std::string>{"one", "", "two"}));
}

TEST_F(MapEditorRun, WorkFileLeftByAnEarlierRunIsUsed) {
  ASSERT_EQ(dos_->WriteLines("S.TXT", {"from the script"}), 0);
  WorkText w = WorkText::FromLines({"from the work file", "second"});
  ASSERT_EQ(dos_->WriteAll("S.$$$", w.Bytes()), 0);
  ASSERT_EQ(Run("game", kStart + SaveAs("s") + "F4 F2" + kLeave), 0) << Out();
  EXPECT_EQ(Lines("S.TXT"), (std::vector<std::string>{"from the work file", "second"}));
}

// --- viewers ----------------------------------------------------------------

TEST_F(MapEditorRun, SheetViewerPagesBySixteen) {
  struct Case {
    int sheets;
    int page1_pixel;  // where sheet 17 would be shown on page 1
  } cases[] = {{17, TileColour(17, 1)}, {16, 0}};
  for (const auto& c : cases) {
    MakeGame("MANY", c.sheets, {});
    ASSERT_EQ(Run("many", kStart + "F8 shot page0.png PgDn shot page1.png PgDn shot page2.png Esc" + kLeave), 0)
        << Out();
    Png page0 = Shot("page0.png"), page1 = Shot("page1.png"), page2 = Shot("page2.png");
    EXPECT_EQ(page0.At(72 + 8, 96 + 8), TileColour(1, 1));
    EXPECT_EQ(page0.At(128 * 4 - 56 + 24, 80 * 4 + 16 + 8), TileColour(16, 2));  // sheet 16, icon 2
    EXPECT_EQ(page1.At(72 + 8, 96 + 8), c.page1_pixel) << c.sheets;
    EXPECT_EQ(page2.pixels, page1.pixels) << c.sheets;  // no page 2
  }
}

TEST_F(MapEditorRun, WholeMapViewColoursCellsByKind) {
  MapDocument doc = NewMap();
  doc.SetTile(2, 1, 4);
  doc.SetTile(3, 1, 4);
  doc.SetText(3, 1, std::string("##동전"_j));
  PutMap(doc, "W");
  ASSERT_EQ(Run("game", kStart + "F3 Enter F9 shot whole.png Esc" + kLeave), 0) << Out();
  Png shot = Shot("whole.png");
  auto at = [&](int row, int column) { return shot.At(5 * column + 222, 4 * row + 130); };
  EXPECT_EQ(at(1, 1), 13);  // start
  EXPECT_EQ(at(2, 1), 9);   // a tile without text
  EXPECT_EQ(at(3, 1), 11);  // ##동전
  EXPECT_EQ(at(1, 2), 0);   // empty
}

// Alt+R: green where the hero can go from the start, red on a section or
// attribute cell he never reaches, grey on a tile he never stands on.
TEST_F(MapEditorRun, ReachViewColoursWhatTheHeroCanReach) {
  std::ofstream(dir_ / "TILES1.WLK", std::ios::binary) << "...#...\r\n.......\r\n.......\r\n";  // tile 4 stops
  MapDocument doc = NewMap();
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc)
      if (dr || dc) doc.SetTile(20 + dr, 10 + dc, 4);
  doc.SetText(20, 10, std::string("##동전"_j));  // walled in
  doc.SetText(5, 5, "sign");
  doc.SetTile(30, 30, 4);
  doc.SetText(30, 31, "gone");  // a section the script lacks: no section, no colour of its own
  PutMap(doc, "W");
  std::ofstream(dir_ / "W.TXT", std::ios::binary) << ":sign\r\nhello\r\n";
  ASSERT_EQ(Run("game", kStart + "F3 Enter Alt+R shot reach.png Esc" + kLeave), 0) << Out();
  Png shot = Shot("reach.png");
  auto at = [&](int row, int column) { return shot.At(5 * column + 222, 4 * row + 130); };
  EXPECT_EQ(at(1, 1), 13);   // start
  EXPECT_EQ(at(2, 1), 10);   // open ground
  EXPECT_EQ(at(5, 5), 10);   // the sign
  EXPECT_EQ(at(20, 10), 12); // the coin inside the walls
  EXPECT_EQ(at(19, 10), 8);  // a wall
  EXPECT_EQ(at(30, 30), 8);
  EXPECT_EQ(at(50, 36), 10);
}

// The tile label "타일:" is redrawn in the chosen font: a font 3 of our own
// (the base font inverted) changes it, 8 is refused, 0 brings the base back.
TEST_F(MapEditorRun, FontChoiceRedrawsTheLabelsInTheNewFont) {
  Dos data(fs::path(VEX_SOURCE_DIR) / "data");
  auto base = data.LoadImage("han.fnt", 1 << 16);
  ASSERT_TRUE(base.ok());
  for (auto& b : base.value) b = uint8_t(~b);
  ASSERT_EQ(dos_->SaveImage("HAN3.FNT", base.value.data(), base.value.size()), 0);
  ASSERT_EQ(Run("game", kStart + "shot f0.png F6 \"3\" Enter shot f3.png F6 \"8\" Enter shot f8.png F6 \"0\" Enter shot back.png" +
                            kLeave), 0) << Out();
  auto label = [&](const std::string& shot) {
    Png png = Shot(shot);
    std::vector<int> pixels;
    for (int y = 24 * 16; y < 25 * 16; ++y)
      for (int x = 63 * 8; x < 67 * 8; ++x) pixels.push_back(png.At(x, y));
    return pixels;
  };
  EXPECT_NE(label("f3.png"), label("f0.png"));
  EXPECT_EQ(label("f8.png"), label("f3.png"));
  EXPECT_EQ(label("back.png"), label("f0.png"));

  // Without a han3.fnt anywhere the answer 3 only redraws the labels.
  fs::remove(dir_ / "HAN3.FNT");
  if (fs::exists(fs::path(VEX_SOURCE_DIR) / "data" / "han3.fnt")) return;
  ASSERT_EQ(Run("game", kStart + "F6 \"3\" Enter shot missing.png" + kLeave), 0) << Out();
  EXPECT_EQ(label("missing.png"), label("f0.png"));
}

TEST_F(MapEditorRun, MusicPreviewReturnsToTheEditor) {
  // Song 2 of 1 is refused with a message until a key.
  ASSERT_EQ(Run("game", kStart + "F5 \"1\" Enter shot music.png Space F5 \"2\" Enter Space" + kLeave), 0) << Out();
  // No music registered: F5 and M only say so.
  MakeGame("QUIET", 1, {});
  ASSERT_EQ(Run("quiet", kStart + "F5 M" + kLeave), 0) << Out();
}

TEST_F(MapEditorRun, AttributeTableIsModal) {
  AutoAttributes a;
  a[0] = "##허상"_j;
  a[20] = "boss";
  ASSERT_EQ(dos_->WriteAll("TILES1.ATT", EncodeAttributes(a)), 0);
  ASSERT_EQ(Run("game", kStart + "F7 shot table.png Space" + SaveAs("t") + kLeave), 0) << Out();
  EXPECT_TRUE(fs::exists(dir_ / "T.MAP"));
}

TEST_F(MapEditorRun, HelpViewerShowsTheHelpFile) {
  if (!fs::exists(fs::path(VEX_SOURCE_DIR) / "data" / "vex-map.hlp")) GTEST_SKIP() << "no vex-map.hlp yet";
  ASSERT_EQ(Run("game", kStart + "F1 shot help.png Esc" + SaveAs("t") + kLeave), 0) << Out();
  EXPECT_TRUE(fs::exists(dir_ / "T.MAP"));
}

// --- blocks, fill and the mouse --------------------------------------------

// The saved NAME.MAP and NAME.POS, byte for byte, against a map built here.
void ExpectMapFiles(Dos& dos, const std::string& name, const MapDocument& expected, const std::string& what) {
  auto map = dos.ReadAll(name + ".MAP");
  ASSERT_TRUE(map.ok()) << what;
  EXPECT_EQ(map.value, EncodeMap(expected)) << what;
  auto pos = dos.ReadLines(name + ".POS");
  EXPECT_EQ(pos.ok() ? pos.value : std::vector<std::string>{}, EncodePos(expected)) << what;
}

// The pointer over the middle of a window cell, or of a tile on the strip.
std::string MouseOnCell(int column, int row, int buttons) {
  return " mouse " + std::to_string(CellX(column) + 8) + " " + std::to_string(CellY(row) + 8) + " " +
         std::to_string(buttons) + " ";
}
std::string MouseOnStrip(int tile, int buttons) {
  return " mouse " + std::to_string(34 + 20 * tile + 8) + " 390 " + std::to_string(buttons) + " ";
}
// Ctrl+Right until tile `tile` is the current one (tile 1 is chosen at start).
std::string ChooseTileKeys(int tile) { return Repeat("Ctrl+Right", tile - 1); }

// Tiles 3 4 / 5 0 at rows 2-3, columns 2-3, with a label name and an attribute.
MapDocument BlockSource() {
  MapDocument doc;
  doc.Reset();
  doc.SetTile(2, 2, 3);
  doc.SetTile(2, 3, 4);
  doc.SetTile(3, 2, 5);
  doc.SetText(2, 3, "boss");
  doc.SetText(3, 3, std::string("##허상"_j));
  doc.SetText(20, 20, "old");
  return doc;
}

void PutBlockSource(MapDocument& doc, int row, int column, bool texts) {
  doc.SetTile(row, column, 3);
  if (column + 1 <= kMapColumns) doc.SetTile(row, column + 1, 4);
  if (row + 1 <= kMapRows) doc.SetTile(row + 1, column, 5);
  if (row + 1 <= kMapRows && column + 1 <= kMapColumns) doc.SetTile(row + 1, column + 1, 0);
  if (!texts) return;
  // The block's texts replace the cells' own, empty ones too.
  doc.SetText(row, column, "");
  if (row + 1 <= kMapRows) doc.SetText(row + 1, column, "");
  if (column + 1 <= kMapColumns) doc.SetText(row, column + 1, "boss");
  if (row + 1 <= kMapRows && column + 1 <= kMapColumns)
    doc.SetText(row + 1, column + 1, std::string("##허상"_j));
}

TEST_F(MapEditorRun, BlockCopyCutAndPasteWithAndWithoutTexts) {
  // The block is marked from (2, 2) with Shift and the cursor keys.
  const std::string mark = "Right Down Shift+Right Shift+Down ";
  // From the block's last cell (3, 3).
  const std::string to_20_20 = " " + Repeat("Right", 17) + Repeat("Down", 17);
  const std::string to_corner = " End " + Repeat("Right", 33);  // row 50, column 36
  struct Case {
    std::string what, keys;
    bool texts, cut;
    std::vector<std::pair<int, int>> pasted_at;
  } cases[] = {
      {"copy, two stamps",
       mark + "Ctrl+C" + to_20_20 + "Ctrl+V Up Up Up Ctrl+V",
       false,
       false,
       {{20, 20}, {17, 20}}},
      {"copy with texts", mark + "Ctrl+T Ctrl+C" + to_20_20 + "Ctrl+V", true, false, {{20, 20}}},
      {"cut with texts, clipped", mark + "Ctrl+T Ctrl+X" + to_corner + "Ctrl+V", true, true, {{50, 36}}},
      {"cut without texts still clears them", mark + "Ctrl+X" + to_20_20 + "Ctrl+V", false, true, {{20, 20}}},
  };
  for (const Case& c : cases) {
    PutMap(BlockSource(), "START");
    ASSERT_EQ(Run("game", kStart + "F3 Enter " + c.keys + " F2" + kLeave), 0) << c.what << Out();
    MapDocument expected = BlockSource();
    expected.file_name = "START";
    if (c.cut)
      for (int r = 2; r <= 3; ++r)
        for (int col = 2; col <= 3; ++col) {
          expected.SetTile(r, col, 0);
          expected.SetText(r, col, "");
        }
    for (auto [row, column] : c.pasted_at) {
      // Without texts a laid tile 0 clears the cell's text, as Space does.
      if (!c.texts) expected.SetText(row + 1, column + 1, "");
      PutBlockSource(expected, row, column, c.texts);
    }
    ExpectMapFiles(*dos_, "START", expected, c.what);
  }
}

TEST_F(MapEditorRun, PastedWarpPairPointsAtItsNewPlace) {
  MapDocument doc = NewMap();
  doc.SetText(5, 5, std::string("##워프 7,5"_j));
  doc.SetText(5, 7, std::string("##워프 5,5"_j));
  PutMap(doc, "START");
  const std::string keys = "F3 Enter " + Repeat("Right", 4) + Repeat("Down", 4) + Repeat("Shift+Right", 2) +
                           "Ctrl+T Ctrl+C Left Left " + Repeat("Down", 10) + "Ctrl+V F2";
  ASSERT_EQ(Run("game", kStart + keys + kLeave), 0) << Out();
  doc.file_name = "START";
  doc.SetText(15, 5, std::string("##워프 7,15"_j));
  doc.SetText(15, 7, std::string("##워프 5,15"_j));
  ExpectMapFiles(*dos_, "START", doc, "warp pair");
}

TEST_F(MapEditorRun, FloodFillFillsTheMazeCorridorAndUndoesInOneStep) {
  const char* maze[] = {
      "#######", "#...#.#", "#.#.#.#", "#.#...#", "###.###", "#o#...#", "#######",
  };
  MapDocument doc = NewMap();
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c)
      if (maze[r][c] == '#') doc.SetTile(r + 3, c + 3, 9);
  PutMap(doc, "START");
  // Tile 6 from the corridor cell (4, 4).
  const std::string fill =
      "F3 Enter " + ChooseTileKeys(6) + Repeat("Right", 3) + Repeat("Down", 3) + "Ctrl+F";
  ASSERT_EQ(Run("game", kStart + fill + " F2" + kLeave), 0) << Out();
  MapDocument expected = doc;
  expected.file_name = "START";
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c)
      if (maze[r][c] == '.') expected.SetTile(r + 3, c + 3, 6);
  ExpectMapFiles(*dos_, "START", expected, "flood fill");
  // Flood fill of the open map around a wall: everything but the walls, the
  // pocket and the start. Undone, it leaves the map as it was.
  PutMap(doc, "START");
  ASSERT_EQ(Run("game", kStart + "F3 Enter " + ChooseTileKeys(2) + "Right Ctrl+F Ctrl+Z F2" + kLeave), 0)
      << Out();
  doc.file_name = "START";
  ExpectMapFiles(*dos_, "START", doc, "undone");
}

TEST_F(MapEditorRun, BlockFillGivesTheAutomaticAttributeAndSparesTheStart) {
  AutoAttributes a;
  a[1] = "##동전"_j;  // tile 2
  ASSERT_EQ(dos_->WriteAll("TILES1.ATT", EncodeAttributes(a)), 0);
  MapDocument doc = NewMap();
  doc.SetText(2, 2, "boss");
  PutMap(doc, "START");
  // The block runs from (3, 3) back to the start at (1, 1); Esc then drops
  // the block, and only the second Esc asks to leave.
  const std::string keys = "F3 Enter " + ChooseTileKeys(2) + Repeat("Right", 2) + Repeat("Down", 2) +
                           Repeat("Shift+Left", 2) + Repeat("Shift+Up", 2) + "shot block.png Ctrl+F Esc F2";
  ASSERT_EQ(Run("game", kStart + keys + kLeave), 0) << Out();
  MapDocument expected = doc;
  expected.file_name = "START";
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) {
      if (r == 1 && c == 1) continue;
      expected.SetTile(r, c, 2);
      if (!(r == 2 && c == 2)) expected.SetText(r, c, std::string("##동전"_j));
    }
  ExpectMapFiles(*dos_, "START", expected, "block fill");
  // The block's frame colour is none of the cell frames', and the status
  // line gives its size.
  Png block = Shot("block.png");
  EXPECT_EQ(block.At(CellX(3) + 15, CellY(2)), 13);
  EXPECT_EQ(block.At(CellX(1), CellY(3) + 8), 13);
  EXPECT_TRUE(CursorFrameAt(block, 1, 1));
}

// --- outline, line, paste frame, text list, tile picture ------------------

TEST_F(MapEditorRun, OutlineAndLineLayTheTileAndUndoInOneStep) {
  // A block from (3, 3) to (6, 7), tile 4; a text inside stays.
  MapDocument doc = NewMap();
  doc.SetText(4, 4, "boss");
  const std::string mark = "F3 Enter " + ChooseTileKeys(4) + "Right Right Down Down " + Repeat("Shift+Right", 4) +
                           Repeat("Shift+Down", 3);
  std::vector<std::pair<int, int>> outline;
  for (int r = 3; r <= 6; ++r)
    for (int c = 3; c <= 7; ++c)
      if (r == 3 || r == 6 || c == 3 || c == 7) outline.push_back({r, c});
  struct Case {
    std::string what, keys;
    std::vector<std::pair<int, int>> laid;
  } cases[] = {
      {"outline", "Ctrl+R Esc", outline},
      {"line from the block's first cell", "Ctrl+L Esc", {{3, 3}, {4, 4}, {5, 5}, {5, 6}, {6, 7}}},
      {"line, then undone", "Ctrl+L Ctrl+Z Esc", {}},
      {"outline, undone, redone", "Ctrl+R Ctrl+Z Ctrl+Y Esc", outline},
      {"no block: the cursor cell", "Esc Ctrl+R Up Ctrl+L", {{6, 7}, {5, 7}}},
      {"line along a row, right to left", "Esc Shift+Left Shift+Left Ctrl+L Esc", {{6, 5}, {6, 6}, {6, 7}}},
  };
  for (const Case& c : cases) {
    PutMap(doc, "START");
    ASSERT_EQ(Run("game", kStart + mark + " " + c.keys + " F2" + kLeave), 0) << c.what << Out();
    MapDocument expected = doc;
    expected.file_name = "START";
    for (auto [r, col] : c.laid) expected.SetTile(r, col, 4);
    ExpectMapFiles(*dos_, "START", expected, c.what);
  }
  // The start marker is refused with a message, and nothing changes.
  PutMap(doc, "START");
  ASSERT_EQ(Run("game", kStart + "F3 Enter " + ChooseTileKeys(22) + "Shift+Down Shift+Down Ctrl+R shot refused.png "
                    "Tab Ctrl+L Tab Esc F2" + kLeave),
            0)
      << Out();
  MapDocument expected = doc;
  expected.file_name = "START";
  ExpectMapFiles(*dos_, "START", expected, "start marker");
}

TEST_F(MapEditorRun, CopiedBlockShowsWhereThePasteWillLand) {
  MapDocument doc = NewMap();
  doc.SetTile(2, 2, 3);
  doc.SetTile(2, 3, 4);
  doc.SetTile(3, 4, 5);
  PutMap(doc, "START");
  // A 3 x 2 block copied, then the cursor to (10, 10), then to (10, 35)
  // where the frame is cut at the map's edge, then a paste lands there.
  const std::string keys = "F3 Enter Right Down Shift+Right Shift+Right Shift+Down shot marked.png Ctrl+C "
                           "shot copied.png " +
                           Repeat("Right", 7) + Repeat("Down", 7) + "shot moved.png Right shot moved2.png " + Repeat("Right", 24) +
                           "shot edge.png Ctrl+V shot pasted.png F2";
  ASSERT_EQ(Run("game", kStart + keys + kLeave), 0) << Out();
  auto dashes_at = [](const Png& shot, int column, int row) {
    // The frame's left edge runs 2 pixels inside the cell, in dashes of 2.
    int dashed = 0;
    for (int y = CellY(row) + 2; y <= CellY(row) + 13; ++y) dashed += shot.At(CellX(column) + 2, y) == 5;
    return dashed;
  };
  const Png marked = Shot("marked.png"), copied = Shot("copied.png"), moved = Shot("moved.png"),
            edge = Shot("edge.png");
  // No frame before anything is copied: the screen is as it always was.
  EXPECT_EQ(dashes_at(marked, 2, 2), 0);
  EXPECT_EQ(marked.At(CellX(2) + 2, CellY(2) + 4), TileColour(1, 3));
  // The frame is at the cursor, (3, 4) after the copy: the block's last cell.
  EXPECT_GT(dashes_at(copied, 4, 3), 4);
  EXPECT_GT(dashes_at(moved, 11, 10), 4);
  EXPECT_EQ(dashes_at(moved, 4, 3), 0);  // the old frame was taken away
  // One cell on, the cells under the old frame are drawn again.
  const Png moved2 = Shot("moved2.png");
  EXPECT_EQ(dashes_at(moved2, 11, 10), 0);
  EXPECT_GT(dashes_at(moved2, 12, 10), 4);
  EXPECT_EQ(moved.At(CellX(4) + 2, CellY(3) + 4), TileColour(1, 5));
  // Its right edge is 3 columns on; at the map's edge it is cut to 1 column.
  EXPECT_GT([&] {
    int n = 0;
    for (int y = CellY(10) + 2; y <= CellY(10) + 13; ++y) n += moved.At(CellX(13) + 13, y) == 5;
    return n;
  }(), 4);
  EXPECT_GT(dashes_at(edge, 36, 10), 4);
  EXPECT_GT([&] {
    int n = 0;
    for (int y = CellY(10) + 2; y <= CellY(11) + 13; ++y) n += edge.At(CellX(36) + 13, y) == 5;
    return n;
  }(), 8);
  MapDocument expected = doc;
  expected.file_name = "START";
  expected.SetTile(10, 36, 3);
  ExpectMapFiles(*dos_, "START", expected, "paste at the edge");
}

TEST_F(MapEditorRun, CellTextListJumpsToTheChosenCell) {
  MapDocument doc = NewMap();
  doc.SetText(2, 3, "boss");
  doc.SetText(5, 5, std::string("##워프 7,5"_j));
  doc.SetText(5, 7, std::string("##워프 5,5"_j));
  doc.SetText(40, 20, std::string("##동전"_j));
  PutMap(doc, "START");
  // The fourth line is (20, 40), far below the window: a tile laid there
  // after the jump lands on that cell. Esc in the list goes nowhere.
  ASSERT_EQ(Run("game", kStart + "F3 Enter Alt+L Esc Alt+L Down Down Down shot list.png Enter "
                    "shot jumped.png Space F2" + kLeave),
            0)
      << Out();
  MapDocument expected = doc;
  expected.file_name = "START";
  expected.SetTile(40, 20, 1);
  ExpectMapFiles(*dos_, "START", expected, "jump");
  const Png jumped = Shot("jumped.png");
  // The window shows the cell in its middle, the cursor on it.
  EXPECT_TRUE(CursorFrameAt(jumped, 20, 40 - 31)) << "top row 31";
  // An empty map says so and changes nothing.
  PutMap(NewMap(), "START");
  ASSERT_EQ(Run("game", kStart + "F3 Enter Alt+L shot none.png Tab F2" + kLeave), 0) << Out();
}

TEST_F(MapEditorRun, TilePictureShowsTheTilesTheWindowAndTheCursor) {
  MapDocument doc = NewMap();
  doc.SetTile(10, 10, 3);
  doc.SetTile(50, 36, 7);
  PutMap(doc, "START");
  ASSERT_EQ(Run("game", kStart + "F3 Enter Right Down Alt+O shot picture.png Space shot back.png" + kLeave), 0)
      << Out();
  const Png picture = Shot("picture.png");
  constexpr int kLeft = 176, kTop = 56;  // 8 x 8 pixels a cell
  auto cell = [&](int row, int column) { return picture.At(kLeft + 8 * (column - 1) + 4, kTop + 8 * (row - 1) + 4); };
  EXPECT_EQ(cell(10, 10), TileColour(1, 3));
  EXPECT_EQ(cell(50, 36), TileColour(1, 7));
  EXPECT_EQ(cell(20, 20), 0);  // an empty cell in the background colour
  // The cursor's cell (2, 2) is framed in 15, the window's 18 rows in 13.
  EXPECT_EQ(picture.At(kLeft + 8 - 1, kTop + 8 + 4), 15);
  EXPECT_EQ(picture.At(kLeft + 8 + 4, kTop + 16), 15);
  EXPECT_EQ(picture.At(kLeft - 1, kTop + 100), 13);
  EXPECT_EQ(picture.At(kLeft + 100, kTop + 18 * 8), 13);
  // Any key gives the edit screen back as it was.
  const Png back = Shot("back.png");
  EXPECT_TRUE(CursorFrameAt(back, 2, 2));
  EXPECT_EQ(back.At(CellX(10) + 8, CellY(10) + 8), TileColour(1, 3));
}

TEST_F(MapEditorRun, MouseLaysPicksAndChoosesFromTheStrip) {
  MapDocument doc = NewMap();
  doc.SetTile(10, 20, 7);
  PutMap(doc, "START");
  // Strip: tile 4. A drag from (2, 2) to (2, 6), moved fast, lays the whole
  // line; a right click on (10, 20) picks tile 7, a left click lays it on
  // (5, 5). The wheel scrolls three rows a notch; the click after it lays
  // on map row 4 + 3.
  const std::string keys = "F3 Enter" + MouseOnStrip(4, 1) + MouseOnStrip(4, 0) + MouseOnCell(2, 2, 1) +
                           MouseOnCell(6, 2, 1) + MouseOnCell(6, 2, 0) + MouseOnCell(20, 10, 2) +
                           MouseOnCell(20, 10, 0) + MouseOnCell(5, 5, 1) + MouseOnCell(5, 5, 0) +
                           " wheel 1 " + MouseOnCell(9, 4, 1) + MouseOnCell(9, 4, 0) + " shot mouse.png F2";
  ASSERT_EQ(RunScript("game", kStart + keys + kLeave), 0) << Out();
  MapDocument expected = doc;
  expected.file_name = "START";
  for (int c = 2; c <= 6; ++c) expected.SetTile(2, c, 4);
  expected.SetTile(5, 5, 7);
  expected.SetTile(7, 9, 7);
  ExpectMapFiles(*dos_, "START", expected, "mouse");
  // The cursor followed the last click.
  EXPECT_TRUE(CursorFrameAt(Shot("mouse.png"), 9, 4));
}

TEST_F(MapEditorRun, RightDragMarksABlockAndAStrokeIsOneUndoStep) {
  MapDocument doc = NewMap();
  PutMap(doc, "START");
  // Right drag from (4, 4) to (5, 6) marks a block; Ctrl+F fills it with
  // tile 3. A left stroke over three cells is undone by one Ctrl+Z.
  const std::string keys = "F3 Enter " + ChooseTileKeys(3) + MouseOnCell(4, 4, 2) + MouseOnCell(6, 5, 2) +
                           MouseOnCell(6, 5, 0) + "Ctrl+F" + MouseOnCell(10, 10, 1) + MouseOnCell(12, 10, 1) +
                           MouseOnCell(12, 10, 0) + "Ctrl+Z F2";
  ASSERT_EQ(RunScript("game", kStart + keys + kLeave), 0) << Out();
  doc.file_name = "START";
  for (int r = 4; r <= 5; ++r)
    for (int c = 4; c <= 6; ++c) doc.SetTile(r, c, 3);
  ExpectMapFiles(*dos_, "START", doc, "right drag");
}

}  // namespace
}  // namespace vex

namespace vex {
namespace {

// Alt+G writes the whole map beside it as NAME.PNG, drawn as the edit
// window draws cells, marks included while they are shown.
TEST_F(MapEditorRun, AltGWritesTheWholeMapAsAPictureBesideIt) {
  MapDocument doc = NewMap();
  doc.SetTile(2, 3, 5);
  doc.SetTile(50, 36, 21);
  doc.SetText(2, 3, std::string("##동전"_j));
  PutMap(doc, "ROOM");
  ASSERT_EQ(Run("game", kStart + "F3 Enter Alt+G shot told.png Tab Alt+G" + kLeave), 0) << Out();
  Png png = ReadPng(dir_ / "ROOM.PNG");
  ASSERT_EQ(png.width, 576);
  ASSERT_EQ(png.height, 800);
  MapDocument loaded = BuildDocument(Map("ROOM.MAP"), DecodePos(Lines("ROOM.POS")), "ROOM");
  EXPECT_EQ(png.pixels, MapPixels(loaded, TileSheet(1), HeroSheet(), true));
  EXPECT_EQ(png.At(32 + 8, 16 + 8), TileColour(1, 5));
  EXPECT_EQ(png.At(575, 799), TileColour(1, 21));
  EXPECT_EQ(png.At(8, 8), 14);  // the start marker on (1, 1)
}

// A link planted where the picture goes is replaced, never written
// through: the file outside keeps its bytes.
TEST_F(MapEditorRun, AltGReplacesALinkPlantedAtThePicture) {
  PutMap(NewMap(), "ROOM");
  const fs::path outside = dir_.string() + ".outside";
  std::ofstream(outside) << "notes";
  fs::create_symlink(outside, dir_ / "ROOM.PNG");
  ASSERT_EQ(Run("game", kStart + "F3 Enter Alt+G" + kLeave), 0) << Out();
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "ROOM.PNG")));
  EXPECT_EQ(Text("../" + outside.filename().string()), "notes");
  fs::remove(outside);
}

}  // namespace
}  // namespace vex
