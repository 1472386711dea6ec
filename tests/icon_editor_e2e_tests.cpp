// vex-icon run headless from key scripts in a scratch game directory; the
// sheets and palettes it writes are checked byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "icon_editor/core/icon_file.h"
#include "icon_editor/core/palette_file.h"
#include "interop/sheet_png.h"
#include "platform/screen/screen.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

const std::string kQuit = " Esc Enter\n";  // for an unmodified sheet

class IconEditorRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(VEX_BINARY_DIR) / "e2e_icon" / info->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  std::vector<uint8_t> Get(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  IconSheet Sheet(const std::string& name) {
    const IconRead r = DecodeIconFile(Get(name));
    EXPECT_TRUE(r.ok()) << name << ": " << IconFaultName(r.fault);
    return r.sheet;
  }
  bool Exists(const std::string& name) { return fs::exists(dir_ / name); }
  std::string Output() {
    std::ifstream in(dir_ / "out.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Runs vex-icon on the key script; returns its exit code. `start` is
  // the word the program is started with (a sheet's path), if any.
  int Run(const std::string& keys, const std::string& shot = "last.png", const std::string& start = "") {
    std::ofstream(dir_ / "keys.txt", std::ios::binary) << keys;
    const std::string command = "cd '" + dir_.string() + "' && '" + std::string(VEX_BIN_DIR) + "/vex-icon' " +
                                start + " --headless --keys keys.txt --screenshot " + shot +
                                " > out.txt 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
};

std::string Repeat(const std::string& token, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += token + " ";
  return out;
}

// Paint colour c from the start value 0.
std::string PaintColour(int c) { return Repeat("Ctrl+Right", c); }

// A sheet with every pixel set, so a loaded sheet is recognised.
IconSheet Marked(int seed) {
  IconSheet s;
  for (int y = 0; y < kSheetHeight; ++y)
    for (int x = 0; x < kSheetWidth; ++x) s.Set(x, y, (x + 2 * y + seed) % 16);
  return s;
}

TEST_F(IconEditorRun, StartsAndQuits) {
  EXPECT_EQ(Run("shot main.png" + kQuit), 0) << Output();
  EXPECT_TRUE(Exists("main.png"));
  EXPECT_NE(Output().find("VEX-Pro Icon Editer"), std::string::npos);
  // The quit question answered "n" keeps the editor running.
  EXPECT_EQ(Run("Esc Tab Enter"), 3);
}

TEST_F(IconEditorRun, SaveAsTypedLowerCaseNameThenF2SavesWithoutAsking) {
  const std::string keys = PaintColour(3) + "Right Space F2 \"tiles\" Enter " +
                           "Down Space F2 " + kQuit;
  ASSERT_EQ(Run(keys), 0) << Output();
  ASSERT_TRUE(Exists("TILES.ICN"));
  const IconSheet s = Sheet("TILES.ICN");
  EXPECT_EQ(s.At(1, 0), 3);
  EXPECT_EQ(s.At(1, 1), 3);  // painted after the first save: F2 saved again
  IconSheet expected;
  expected.Set(1, 0, 3);
  expected.Set(1, 1, 3);
  EXPECT_EQ(s, expected);
  EXPECT_EQ(Get("TILES.ICN").size(), 2951u);
}

TEST_F(IconEditorRun, ASheetGivenAtStartIsTheOneEditedAndSaved) {
  Dos dos(dir_);
  ASSERT_EQ(WriteIconFile(dos, "FIELD.ICN", Marked(1)), 0);
  ASSERT_EQ(Run(PaintColour(3) + "Space F2 " + kQuit, "last.png", "./FIELD.ICN"), 0) << Output();
  IconSheet expected = Marked(1);
  expected.Set(0, 0, 3);
  EXPECT_EQ(Sheet("FIELD.ICN"), expected);  // loaded, painted and saved under its own name
  EXPECT_FALSE(Exists("NONAME.ICN"));
}

TEST_F(IconEditorRun, SaveAnswerIsCutAtItsDotAndToEightLetters) {
  ASSERT_EQ(Run("Space Alt+V \"abcdefghijkl.xyz\" Enter" + kQuit), 0) << Output();
  EXPECT_TRUE(Exists("ABCDEFGH.ICN"));
  ASSERT_EQ(Run("Space Alt+V \"sky.map\" Enter" + kQuit), 0) << Output();
  EXPECT_TRUE(Exists("SKY.ICN"));
}

TEST_F(IconEditorRun, OverwriteQuestionRefusedWritesNothing) {
  Put("OLD.ICN", EncodeIconFile(Marked(1)));
  // "n" to the overwrite question: the name stays NONAME, so quitting asks
  // about NONAME.ICN, answered "n" too.
  ASSERT_EQ(Run(PaintColour(5) + "Space Alt+V \"old\" Enter Tab Enter Esc Enter Tab Enter"), 0) << Output();
  EXPECT_EQ(Sheet("OLD.ICN"), Marked(1));
  EXPECT_FALSE(Exists("NONAME.ICN"));

  ASSERT_EQ(Run(PaintColour(5) + "Space Alt+V \"old\" Enter Enter" + kQuit), 0) << Output();
  IconSheet expected;
  expected.Set(0, 0, 5);
  EXPECT_EQ(Sheet("OLD.ICN"), expected);
}

TEST_F(IconEditorRun, QuitOnAModifiedSheetAsksToSave) {
  ASSERT_EQ(Run(PaintColour(2) + "Space Esc Enter Enter"), 0) << Output();
  ASSERT_TRUE(Exists("NONAME.ICN"));
  EXPECT_EQ(Sheet("NONAME.ICN").At(0, 0), 2);
  // Esc to the save question goes back to the editor.
  EXPECT_EQ(Run(PaintColour(2) + "Space Esc Enter Esc"), 3);
}

TEST_F(IconEditorRun, NewSheetOnModifiedSheetWithEscKeepsTheSheet) {
  ASSERT_EQ(Run(PaintColour(6) + "Space Alt+N Enter Esc F2 \"keep\" Enter" + kQuit), 0) << Output();
  EXPECT_EQ(Sheet("KEEP.ICN").At(0, 0), 6);
  // Answered "n": the sheet is cleared, the name is NONAME again, and the
  // 16 x 16 cursor stays, now at cell (1, 1).
  ASSERT_EQ(Run(PaintColour(6) + "Right Space \"e\" Alt+N Enter Tab Enter \"2\" Space F2 \"new\" Enter" + kQuit), 0)
      << Output();
  const IconSheet s = Sheet("NEW.ICN");
  EXPECT_EQ(s.At(0, 0), 6);
  EXPECT_EQ(s.At(15, 15), 6);
  EXPECT_EQ(s.At(16, 0), 0);
}

struct ToolRun {
  const char* name;
  std::string keys;  // from the start screen, before saving
  std::function<void(const IconSheet&)> check;
};

TEST_F(IconEditorRun, EachToolOnTheSheet) {
  const ToolRun runs[] = {
      {"outline", "\"dds1\" " + PaintColour(4) + "Space",
       [](const IconSheet& s) {
         EXPECT_EQ(s.At(0, 0), 4);
         EXPECT_EQ(s.At(2, 1), 4);
         EXPECT_EQ(s.At(1, 1), 4);  // a 3 x 2 block has no inside
         EXPECT_EQ(s.At(3, 0), 0);
       }},
      {"fill across the window column", "End \"e2\" " + PaintColour(9) + "Space",
       [](const IconSheet& s) {
         EXPECT_EQ(s.At(15, 0), 0);
         EXPECT_EQ(s.At(16, 0), 9);
         EXPECT_EQ(s.At(31, 15), 9);
         EXPECT_EQ(s.At(32, 15), 0);
       }},
      {"dither", "\"ds5\" " + PaintColour(4) + "\"-\" " + "Space",
       [](const IconSheet& s) {
         EXPECT_EQ(s.At(0, 0), 4);
         EXPECT_EQ(s.At(1, 0), 14);
         EXPECT_EQ(s.At(0, 1), 14);
         EXPECT_EQ(s.At(1, 1), 4);
       }},
      {"replace", PaintColour(3) + "Space Right Space \"d4\" Ctrl+Left Ctrl+Left Ctrl+Left Ctrl+Left " +
                      Repeat("\"-\"", 12) + "Left Space",
       [](const IconSheet& s) {
         // Second colour 3, paint colour 15, block cells (1,1)-(2,1).
         EXPECT_EQ(s.At(0, 0), 15);
         EXPECT_EQ(s.At(1, 0), 15);
         EXPECT_EQ(s.At(2, 0), 0);
       }},
      {"move with its key loop", PaintColour(7) + "Space \"dd6\" Space Right Right Esc",
       [](const IconSheet& s) {
         EXPECT_EQ(s.At(0, 0), 0);
         EXPECT_EQ(s.At(2, 0), 7);
       }},
      {"flip", PaintColour(7) + "Space \"ds7\" Space Down Esc",
       [](const IconSheet& s) {
         EXPECT_EQ(s.At(0, 0), 0);
         EXPECT_EQ(s.At(0, 1), 7);
       }},
      {"rotate", PaintColour(7) + "Space \"ds8\" Space Right Space",
       [](const IconSheet& s) {
         EXPECT_EQ(s.At(0, 0), 0);
         EXPECT_EQ(s.At(1, 0), 7);
       }},
      {"copy then paste", PaintColour(7) + "Space \"d9\" Space Down Down \"0\" Space",
       [](const IconSheet& s) {
         EXPECT_EQ(s.At(0, 0), 7);
         EXPECT_EQ(s.At(0, 2), 7);
         EXPECT_EQ(s.At(1, 2), 0);
       }},
  };
  for (const auto& r : runs) {
    ASSERT_EQ(Run(r.keys + " F2 \"out\" Enter" + kQuit), 0) << r.name << "\n" << Output();
    r.check(Sheet("OUT.ICN"));
    fs::remove(dir_ / "OUT.ICN");
  }
}

TEST_F(IconEditorRun, PointerPaintsWithTheLeftButtonAlone) {
  const std::string keys = PaintColour(9) +
                           "mouse 22 80 1 wait 50 mouse 27 80 3 wait 50 mouse 33 86 1 wait 50 "
                           "mouse 21 80 1 wait 50 mouse 0 0 0 wait 50 F2 \"mouse\" Enter" +
                           kQuit;
  ASSERT_EQ(Run(keys), 0) << Output();
  IconSheet expected;
  expected.Set(0, 0, 9);  // x 22 -> cell 1
  expected.Set(1, 1, 9);  // x 33 -> 2.5 -> cell 2, y 86 -> cell 2
  EXPECT_EQ(Sheet("MOUSE.ICN"), expected);  // both buttons and cell 0 painted nothing
}

// A click of one button at a pixel: press, then release at the same place.
std::string Click(int x, int y, int button = 1) {
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  return "mouse " + at + " " + std::to_string(button) + " mouse " + at + " 0 ";
}
std::string ColourClick(int colour, int button = 1) { return Click(24 + 32 * colour + 16, 400, button); }
std::string ToolClick(int tool) { return Click(432 + 16 * tool + 8, 312); }

IconSheet Square(int left, int top, int size, int colour) {
  IconSheet s;
  for (int y = top; y < top + size; ++y)
    for (int x = left; x < left + size; ++x) s.Set(x, y, colour);
  return s;
}

TEST_F(IconEditorRun, ClicksChooseColoursToolsWindowAndCopyArea) {
  IconSheet dot;
  dot.Set(48, 0, 7);
  struct Case {
    std::string what, keys;
    IconSheet expected;
  } cases[] = {
      {"colour and tool", ColourClick(5) + ToolClick(2) + "\"e\" Space", Square(0, 0, 16, 5)},
      // The right button sets the second colour, which tool 4 replaces.
      {"second colour",
       ColourClick(5) + ToolClick(2) + "\"e\" Space " + ColourClick(5, 2) + ColourClick(9) + ToolClick(4) +
           "Space",
       Square(0, 0, 16, 9)},
      // The sheet view moves the window: column 3 shows sheet pixels 48-111.
      {"sheet view", ColourClick(7) + Click(432 + 72, 100) + "Space", dot},
      // The copy view chooses tool 10, which lays the empty copy area over
      // the outline tool 1 drew.
      {"copy view", ColourClick(7) + "\"e\" Space " + Click(500, 210) + "Space", IconSheet{}},
  };
  for (const Case& c : cases) {
    fs::remove(dir_ / "C.ICN");
    ASSERT_EQ(Run(c.keys + " Alt+V \"c\" Enter" + kQuit), 0) << c.what << Output();
    EXPECT_EQ(Get("C.ICN"), EncodeIconFile(c.expected)) << c.what;
  }
}

TEST_F(IconEditorRun, WholeIconCopiedIntoAnotherSheetAndUndoneInOneStep) {
  Put("A1.ICN", EncodeIconFile(Marked(1)));
  Put("A2.ICN", EncodeIconFile(Marked(2)));
  // Icon 9 of A1 (sheet pixel 16, 16) onto icon 10 of A2 (loading puts
  // the cursor back on cell 1, 1); a second paste onto icon 11 is undone
  // by one Ctrl+Z.
  const std::string keys = "F3 Enter " + Repeat("Right", 16) + Repeat("Down", 16) + "Ctrl+C F3 Right Enter " +
                           Repeat("Right", 32) + Repeat("Down", 16) + "Ctrl+V " + Repeat("Right", 16) +
                           "Ctrl+V Ctrl+Z F2" + kQuit;
  ASSERT_EQ(Run(keys), 0) << Output();
  IconSheet expected = Marked(2);
  const Icon nine = CutIcon(Marked(1), 9);
  for (int v = 0; v < kIconSize; ++v)
    for (int u = 0; u < kIconSize; ++u) expected.Set(IconLeft(10) + u, IconTop(10) + v, nine.At(u, v));
  EXPECT_EQ(Get("A2.ICN"), EncodeIconFile(expected));
  EXPECT_EQ(Get("A1.ICN"), EncodeIconFile(Marked(1)));
}

TEST_F(IconEditorRun, BrowserPagesAndKeptSelection) {
  for (int i = 1; i <= 17; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "A%02d.ICN", i);
    Put(name, EncodeIconFile(Marked(i)));
  }
  // Page 2 holds the 17th alone; Right there is refused.
  ASSERT_EQ(Run("F3 shot browser.png PgDn Right Enter F2" + kQuit), 0) << Output();
  EXPECT_EQ(Sheet("A17.ICN"), Marked(17));
  EXPECT_TRUE(Exists("browser.png"));
  // Esc and reopen: the same entry is still highlighted (page 1, third).
  ASSERT_EQ(Run(PaintColour(1) + "Space F3 Right Right Esc F3 Enter Tab Enter " + PaintColour(1) +
                "Space F2" + kQuit),
            0)
      << Output();
  IconSheet expected = Marked(3);
  expected.Set(0, 0, 2);
  EXPECT_EQ(Sheet("A03.ICN"), expected);
  // PgDn beyond the last page is refused; so is Up from the first row.
  ASSERT_EQ(Run("F3 PgDn PgDn Up Enter " + PaintColour(1) + "Space F2" + kQuit), 0) << Output();
  IconSheet last = Marked(17);
  last.Set(0, 0, 1);
  EXPECT_EQ(Sheet("A17.ICN"), last);
}

TEST_F(IconEditorRun, SixteenFilesMakeOnePage) {
  for (int i = 1; i <= 16; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "B%02d.ICN", i);
    Put(name, EncodeIconFile(Marked(i)));
  }
  ASSERT_EQ(Run("F3 PgDn Right Down Enter " + PaintColour(1) + "Space F2" + kQuit), 0) << Output();
  IconSheet expected = Marked(6);
  expected.Set(0, 0, 1);
  EXPECT_EQ(Sheet("B06.ICN"), expected);
}

TEST_F(IconEditorRun, FailedLoadKeepsTheSheet) {
  Put("A1.ICN", EncodeIconFile(Marked(1)));
  std::vector<uint8_t> cut = EncodeIconFile(Marked(2));
  cut.resize(1000);
  Put("A2.ICN", cut);
  ASSERT_EQ(Run(PaintColour(4) + "Space F3 Right Enter Tab Enter Enter F2 \"kept\" Enter" + kQuit), 0)
      << Output();
  IconSheet expected;
  expected.Set(0, 0, 4);
  EXPECT_EQ(Sheet("KEPT.ICN"), expected);
}

TEST_F(IconEditorRun, PaletteSavedAndLoadedBack) {
  // Colour 0's red up by two, saved with Alt+S.
  ASSERT_EQ(Run("F7 shot palette.png Enter Right Right Enter Alt+S \"sky.x\" Enter Esc" + kQuit), 0)
      << Output();
  Palette16 expected = StandardPalette();
  expected[0].r = 2;
  EXPECT_EQ(Get("SKY.PAL"), EncodePaletteFile(expected));

  Palette16 warm = StandardPalette();
  warm[5] = {40, 20, 10};
  Put("WARM.PAL", EncodePaletteFile(warm));
  fs::remove(dir_ / "SKY.PAL");
  ASSERT_EQ(Run("F7 Alt+O Enter Alt+S \"again\" Enter Esc" + kQuit), 0) << Output();
  EXPECT_EQ(Get("AGAIN.PAL").size(), 96u);
  EXPECT_EQ(DecodePaletteFile(Get("AGAIN.PAL")).palette, warm);
}

TEST_F(IconEditorRun, PaletteComponentEditing) {
  struct Case {
    const char* name;
    std::string keys;  // inside the palette editor, before saving
    std::function<void(Palette16&)> change;
  } cases[] = {
      {"Esc puts the remembered values back", "Enter Right Right Down Right Esc", [](Palette16&) {}},
      {"Left at 0 and Up at red change nothing", "Enter Left Up Right Enter",
       [](Palette16& p) { p[0].r = 1; }},
      {"Down past blue stays on blue", "Enter Down Down Down Right Enter",
       [](Palette16& p) { p[0].b = 1; }},
      {"selection moves within the grid", "Down Right Left Left Up Up Right Enter Down Right Enter",
       [](Palette16& p) { p[1].g = std::min(63, p[1].g + 1); }},
  };
  for (const auto& c : cases) {
    fs::remove(dir_ / "P.PAL");
    ASSERT_EQ(Run("F7 " + c.keys + " Alt+S \"p\" Enter Esc" + kQuit), 0) << c.name << "\n" << Output();
    Palette16 expected = StandardPalette();
    c.change(expected);
    const PaletteRead r = DecodePaletteFile(Get("P.PAL"));
    ASSERT_TRUE(r.ok()) << c.name;
    EXPECT_EQ(r.palette, expected) << c.name;
  }
}

TEST_F(IconEditorRun, DialogsOpenAndClose) {
  ASSERT_EQ(Run("F4 shot mix.png Space F11 PgUp Down Down shot probe.png Esc" + kQuit), 0) << Output();
  EXPECT_TRUE(Exists("mix.png"));
  EXPECT_TRUE(Exists("probe.png"));
  EXPECT_FALSE(Exists("SWAP11.$$$"));
  EXPECT_FALSE(Exists("swap11.$$$"));
}

TEST_F(IconEditorRun, BrokenDefaultSheetEndsWithAMessage) {
  std::vector<uint8_t> bad = EncodeIconFile(IconSheet{});
  bad[0] = 0;
  Put("VEX-ICON.ICN", bad);
  EXPECT_EQ(Run(kQuit), 1);
  EXPECT_NE(Output().find("vex-icon.icn"), std::string::npos) << Output();
}

}  // namespace
}  // namespace vex

namespace vex {
namespace {

// Alt+G writes the sheet beside it as NAME.PNG, a picture that imports
// back into the same sheet.
TEST_F(IconEditorRun, AltGWritesTheSheetAsAPictureBesideIt) {
  const std::string keys = PaintColour(3) + "Right Space F2 \"tiles\" Enter Alt+G shot told.png" + kQuit;
  ASSERT_EQ(Run(keys), 0) << Output();
  std::string error;
  auto png = DecodePng(Get("TILES.PNG"), error);
  ASSERT_TRUE(png) << error;
  EXPECT_EQ(png->width, 112);
  EXPECT_EQ(png->height, 48);
  SheetImport back = SheetFromPng(*png, StandardPalette(), false, Sheet("TILES.ICN"));
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.sheet, Sheet("TILES.ICN"));
  EXPECT_EQ(back.sheet.At(1, 0), 3);
}

// A link planted where the picture goes is replaced, never written
// through: the file outside keeps its bytes.
TEST_F(IconEditorRun, AltGReplacesALinkPlantedAtThePicture) {
  const fs::path outside = dir_.string() + ".outside";
  std::ofstream(outside) << "notes";
  fs::create_symlink(outside, dir_ / "TILES.PNG");
  ASSERT_EQ(Run(PaintColour(3) + "Right Space F2 \"tiles\" Enter Alt+G" + kQuit), 0) << Output();
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "TILES.PNG")));
  std::ifstream in(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "notes");
  fs::remove(outside);
}

}  // namespace
}  // namespace vex
