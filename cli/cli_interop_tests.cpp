// vex export, import and text on the demo game: every pair goes out and
// comes back as the same bytes, bad inputs are refused in words and leave
// the folder's files as they were, and Tiled itself reads what we write.

#include <png.h>

#include "cli/cli_test_support.h"
#include "hangul/text/johab.h"

namespace vex::cli::testing {
namespace {

using Interop = DemoFolder;

// The failure text carries the arguments and both output streams, because the failure is reported
// at this one line whichever test made the call. It is an EXPECT, so the caller runs on after a
// wrong exit code.
void ExpectRun(const RunResult& r, int exit, const std::string& args) {
  EXPECT_EQ(r.exit, exit) << args << "\n" << r.out << r.err;
}

// The pairs share one folder, and COPY.ICN, COPY.MAP and the other copies are written over by
// later cases. Each pair is therefore compared right after its own import.
TEST_F(Interop, EveryPairGoesOutAndComesBackTheSame) {
  // Originals and copies are matched by index and must be equally long. A map has two of each, as
  // its .POS file travels with the .MAP. The copies are spelled as they are written: the argument
  // COPY.pal makes COPY.PAL.
  struct Case {
    std::string out_args, in_args;
    std::vector<std::string> originals, copies;
  };
  Write(dir_ / "MINE.pal", std::string(96, '\0'));
  std::string pal = Read(dir_ / "MINE.pal");
  // The 96 bytes are 48 pairs, and the first byte of each pair gets a value while the second stays
  // 0. k * 4 / 3 rises at every step (0, 1, 2, 4 and so on up to 62 for k = 47), so no two values
  // are equal and a swapped pair would show. All stay below 64, a byte value that vex show refuses
  // in a palette.
  for (int k = 0; k < 48; ++k) pal[size_t(2 * k)] = char(k * 4 / 3 % 64);
  Write(dir_ / "MINE.pal", pal);
  const Case cases[] = {
      {"export FIELD.ICN", "import FIELD.PNG COPY.ICN", {"FIELD.ICN"}, {"COPY.ICN"}},
      {"export HERO.ICN -o hero.png --palette MINE.pal",
       "import hero.png COPY.ICN --palette MINE.pal",
       {"HERO.ICN"},
       {"COPY.ICN"}},
      {"export STAGE1.MAP -o s1.tmx",
       "import s1.tmx COPY.MAP",
       {"STAGE1.MAP", "STAGE1.POS"},
       {"COPY.MAP", "COPY.POS"}},
      {"export STAGE2.MAP -o s2.tmj",
       "import s2.tmj COPY.MAP",
       {"STAGE2.MAP", "STAGE2.POS"},
       {"COPY.MAP", "COPY.POS"}},
      {"export MINE.pal -o mine.gpl", "import mine.gpl COPY.pal", {"MINE.pal"}, {"COPY.PAL"}},
      {"export MINE.pal -o jasc.pal", "import jasc.pal COPY.pal", {"MINE.pal"}, {"COPY.PAL"}},
      {"text --to-utf8 STAGE1.TXT -o s1-utf8.txt",
       "text --to-johab s1-utf8.txt -o COPY.TXT",
       {"STAGE1.TXT"},
       {"COPY.TXT"}},
  };
  // Some files the cases leave behind, s1.tmx and s1-utf8.txt among them, are read again after the
  // loop, so renaming an output in the table means changing the checks below as well.
  for (const Case& c : cases) {
    ExpectRun(Vex(c.out_args), 0, c.out_args);
    ExpectRun(Vex(c.in_args), 0, c.in_args);
    for (size_t k = 0; k < c.originals.size(); ++k)
      EXPECT_EQ(Read(dir_ / c.copies[k]), Read(dir_ / c.originals[k])) << c.out_args << " " << c.originals[k];
  }
  // The UTF-8 text keeps its CR LF and reads as Korean.
  std::string utf8 = Read(dir_ / "s1-utf8.txt");
  EXPECT_NE(utf8.find("\r\n"), std::string::npos);
  // The word comes from the stage's title, and finding it as plain UTF-8 shows that the Johab text
  // was converted on its way into the XML.
  EXPECT_NE(Read(dir_ / "s1.tmx").find("초원"), std::string::npos);
  // The tilesets' pictures, under the names the map gives them.
  EXPECT_TRUE(fs::exists(dir_ / "FIELD.PNG") && fs::exists(dir_ / "HERO.PNG"));
  // The picture is named without a folder, so the map finds it beside itself wherever the two are
  // moved together.
  EXPECT_NE(Read(dir_ / "s1.tmx").find("source=\"HERO.PNG\""), std::string::npos);
}

// A PNG a drawing program wrote: RGB, start-palette colours, one pixel
// off; refused with its pixel, then taken with --remap.
TEST_F(Interop, AForeignPictureImportsByColourAndOddColoursAreNamed) {
  const uint8_t kLevels[] = {0, 170, 85, 255};
  std::vector<uint8_t> rgb;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 112; ++x) {
      // Squares of 16 x 16 alternate, black at the top left. 112 x 48 pixels make 7 x 3 squares,
      // the 21 icons the import reports below.
      bool white = (x / 16 + y / 16) % 2;
      for (int k = 0; k < 3; ++k) rgb.push_back(white ? kLevels[3] : kLevels[0]);
    }
  // Three bytes a pixel, row after row, so this is byte 3420, the red one. The pixel lies in the
  // second square, which is white, and its green and blue stay 255: that gives the #C8FFFF
  // expected in the message.
  rgb[size_t(3 * (10 * 112 + 20))] = 200;  // pixel (20, 10): 200, 0, 0
  png_image image{};
  // libpng's simplified interface wants the struct zeroed and the version set before any other
  // use.
  image.version = PNG_IMAGE_VERSION;
  image.width = 112;
  image.height = 48;
  image.format = PNG_FORMAT_RGB;
  // The second 0 is the row stride, which tells libpng that the rows lie packed with no gap.
  // Without the picture the rest would test nothing, hence ASSERT.
  ASSERT_TRUE(png_image_write_to_file(&image, (dir_ / "drawn.png").c_str(), 0, rgb.data(), 0, nullptr));
  const std::string old = Read(dir_ / "FIELD.ICN");
  RunResult refused = Vex("import drawn.png FIELD.ICN");
  ExpectRun(refused, 1, "import");
  EXPECT_NE(refused.out.find("drawn.png:1:1: error: pixel (20, 10) has the colour #C8FFFF"), std::string::npos)
      << refused.out;
  // The import named an existing sheet as its target, so a refusal that came after the writing had
  // begun would show here.
  EXPECT_EQ(Read(dir_ / "FIELD.ICN"), old);

  RunResult remapped = Vex("import drawn.png FIELD.ICN --remap");
  ExpectRun(remapped, 0, "import --remap");
  EXPECT_NE(remapped.out.find("warning: 1 pixel took the nearest palette colour"), std::string::npos)
      << remapped.out;
  EXPECT_NE(remapped.out.find("wrote FIELD.ICN (21 icons of 16 x 16)\n"), std::string::npos) << remapped.out;
  RunResult shown = Vex("show FIELD.ICN 2");
  // Icon 2 is the white square, and F is white's digit. The remapped pixel is in row 10 of that
  // icon, so the other fifteen rows give the full line whatever colour it took.
  EXPECT_NE(shown.out.find("FFFFFFFFFFFFFFFF"), std::string::npos) << shown.out;
}

// Transparent pixels (alpha below half) of a colour the palette lacks: a
// sheet has no transparency, so they are refused as such, or made colour 0
// with --remap, and the count says how many.
TEST_F(Interop, TransparentPixelsAreNamedAndRemappedToColourZero) {
  std::vector<uint8_t> rgba(size_t(112 * 48 * 4), 0);
  // Every fourth byte, from the fourth on, is an alpha. The picture starts as opaque black, and
  // the two pixels set next are its sole exceptions.
  for (size_t k = 3; k < rgba.size(); k += 4) rgba[k] = 255;
  // Pixels (5, 2) and (6, 2). The refusal names the first of them, and the remap counts both.
  for (int x : {5, 6}) {
    uint8_t* p = &rgba[size_t(4 * (2 * 112 + x))];
    p[0] = 40, p[1] = 90, p[2] = 200, p[3] = 0;  // see-through, and no palette colour
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 112;
  image.height = 48;
  image.format = PNG_FORMAT_RGBA;
  ASSERT_TRUE(png_image_write_to_file(&image, (dir_ / "clear.png").c_str(), 0, rgba.data(), 0, nullptr));
  RunResult refused = Vex("import clear.png FIELD.ICN");
  ExpectRun(refused, 1, "import");
  EXPECT_NE(refused.out.find("pixel (5, 2) is transparent, and a sheet has none (--remap makes it colour 0)"),
            std::string::npos) << refused.out;
  RunResult remapped = Vex("import clear.png FIELD.ICN --remap");
  ExpectRun(remapped, 0, "import --remap");
  EXPECT_NE(remapped.out.find("warning: 2 transparent pixels became colour 0"), std::string::npos) << remapped.out;
  // The hidden colour of these pixels is not in the palette, so matching them by colour would have
  // brought the nearest-colour warning. They must be counted as transparent alone.
  EXPECT_EQ(remapped.out.find("nearest"), std::string::npos) << remapped.out;
  EXPECT_EQ(Vex("--quiet import clear.png FIELD.ICN --remap").out.find("wrote"), std::string::npos);
}

// What a command wrote is said on success: the files and their size.
TEST_F(Interop, WritingCommandsSayWhatTheyWrote) {
  // The order matters: the last case imports the s1.tmj that the third one exported. The sizes
  // follow from 16-pixel cells: 36 x 50 cells make the picture of 576 x 800.
  const struct {
    std::string args, said;
  } cases[] = {
      {"export FIELD.ICN", "wrote FIELD.PNG (112 x 48)\n"},
      {"export STAGE1.MAP", "wrote STAGE1.PNG (576 x 800)\n"},
      {"export STAGE1.MAP -o s1.tmj", "wrote s1.tmj, FIELD.PNG and HERO.PNG (a Tiled map of 36 x 50 cells"},
      {"text --to-utf8 STAGE1.TXT -o s1.txt", "wrote s1.txt ("},
      {"import s1.tmj STAGE9.MAP", "wrote STAGE9.MAP and STAGE9.POS (36 x 50 cells, "},
  };
  for (const auto& c : cases) {
    RunResult r = Vex(c.args);
    EXPECT_EQ(r.exit, 0) << c.args << "\n" << r.out << r.err;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << c.args << "\n" << r.out;
    // Each command runs three times over its own output, so a file that already exists must not
    // stop it. With --quiet and with --json the success line has to go.
    EXPECT_EQ(Vex("--quiet " + c.args).out.find("wrote"), std::string::npos) << c.args;
    EXPECT_EQ(Vex("--json " + c.args).out.find("wrote"), std::string::npos) << c.args;
  }
}

// What a map lacks is said where the import says it wrote the stage.
TEST_F(Interop, AMapWithoutATitleImportsWithAWarning) {
  ExpectRun(Vex("export STAGE1.MAP -o s1.tmx"), 0, "export");
  std::string tmx = Read(dir_ / "s1.tmx");
  size_t at = tmx.find("<property name=\"title\"");
  ASSERT_NE(at, std::string::npos);
  // Cuts the one element, from its opening bracket to just past the closing "/>", whose two
  // characters are the + 2. The rest of the map stays as exported.
  Write(dir_ / "untitled.tmx", tmx.substr(0, at) + tmx.substr(tmx.find("/>", at) + 2));
  RunResult r = Vex("import untitled.tmx STAGE9.MAP");
  ExpectRun(r, 0, "import");
  EXPECT_NE(r.out.find("untitled.tmx:1:1: warning: the map has no property title"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(dir_ / "STAGE9.MAP"));
}

// Wrong content exits with 1, wrong usage with 2 and a missing file with 3. Several refused
// imports name existing files as their target, so the comparison at the end would notice a partial
// write.
TEST_F(Interop, BadInputsAreRefusedAndWriteNothing) {
  Write(dir_ / "bad.gpl", "GIMP Palette\n1 2 3\n");
  Write(dir_ / "not.png", "GIF89a");
  // "smile " takes six columns of the second line, which puts the emoji at column 7 in the
  // expected message.
  Write(dir_ / "emoji.txt", "ok\r\nsmile 😀\r\n");
  Write(dir_ / "johab.txt", "ok\r\n\x80\x41\r\n");
  ExpectRun(Vex("export STAGE1.MAP -o s1.tmx"), 0, "export");
  std::string tmx = Read(dir_ / "s1.tmx");
  // The text searched for is 16 characters long with its line end, so at is where the first cell's
  // number starts. Replacing up to the next comma turns cell (1, 1) alone into tile 99.
  size_t at = tmx.find("encoding=\"csv\">\n") + 16;
  Write(dir_ / "badtile.tmx", tmx.substr(0, at) + "99" + tmx.substr(tmx.find(',', at)));
  struct Case {
    std::string args;
    int exit;
    std::string said;
  };
  const Case cases[] = {
      {"import bad.gpl FIELD.pal", 1, "bad.gpl:1:1: error: only 1 colours"},
      {"import not.png FIELD.ICN", 1, "not.png:1:1: error: not a PNG file"},
      {"import none.png FIELD.ICN", 3, "none.png:1:1: error: no such file"},
      {"import badtile.tmx STAGE1.MAP", 1, "badtile.tmx:1:1: error: cell (1, 1): tile 99"},
      {"text --to-johab emoji.txt -o out.txt", 1, "emoji.txt:2:1: error: column 7: no Johab form for U+1F600"},
      {"text --to-utf8 johab.txt", 1, "johab.txt:2:1: error: column 1: not a Johab character: bytes 80 41"},
      {"text STAGE1.TXT", 2, "choose one of --to-utf8 and --to-johab"},
      {"export STAGE1.MAP -o s1.bmp", 2, "a map is exported as .png, .tmx or .tmj"},
      {"export STAGE1.TXT", 2, "vex export takes"},
      {"import s1.tmx STAGE1.ICN", 2, "vex import takes"},
      {"export FIELD.ICN --palette NONE.pal", 3, "NONE.pal:1:1: error: no such file"},
  };
  // Taken before the loop, since any of the cases could damage them.
  const std::string map = Read(dir_ / "STAGE1.MAP"), icn = Read(dir_ / "FIELD.ICN");
  for (const Case& c : cases) {
    RunResult r = Vex(c.args);
    ExpectRun(r, c.exit, c.args);
    // Both streams are searched together, so the table need not say which one a message goes to.
    EXPECT_NE((r.out + r.err).find(c.said), std::string::npos) << c.args << "\n" << r.out << r.err;
  }
  EXPECT_EQ(Read(dir_ / "STAGE1.MAP"), map);
  EXPECT_EQ(Read(dir_ / "FIELD.ICN"), icn);
  EXPECT_FALSE(fs::exists(dir_ / "FIELD.pal") || fs::exists(dir_ / "out.txt"));
}

// The compilers take the UTF-8 form of a script and make the same data.
TEST_F(Interop, Utf8ScriptsCompileToTheSameData) {
  // The folder's own outputs are the measure here, so they must be read before anything is removed
  // or compiled.
  const std::string vex = Read(dir_ / "STAGE1.VEX"), msg = Read(dir_ / "START.MSG");
  // Input and output are the same file: the script is replaced by its UTF-8 form, and the later
  // commands find it under the name they expect.
  ExpectRun(Vex("text --to-utf8 STAGE1.TXT -o STAGE1.TXT"), 0, "to utf8");
  ExpectRun(Vex("text --to-utf8 START.TXT -o START.TXT"), 0, "to utf8");
  fs::remove(dir_ / "STAGE1.VEX");
  RunResult r = Vex("compile STAGE1");
  ExpectRun(r, 0, "compile");
  EXPECT_NE(r.err.find("STAGE1.TXT: read as UTF-8"), std::string::npos) << r.err;
  EXPECT_EQ(Read(dir_ / "STAGE1.VEX"), vex);
  ExpectRun(Vex("message START"), 0, "message");
  EXPECT_EQ(Read(dir_ / "START.MSG"), msg);

  // The whole game kept in UTF-8 builds to the same data.
  const char* outputs[] = {"STAGE1.INX", "STAGE1.VEX", "STAGE2.INX", "STAGE2.VEX", "ENDING.MSG", "QUIZ.DAT"};
  std::vector<std::string> before;
  for (const char* f : outputs) before.push_back(Read(dir_ / f));
  // STAGE1 and START were converted above. With these three, all five scripts are UTF-8 when the
  // build starts.
  for (const char* f : {"STAGE2", "ENDING", "QUIZ"})
    ExpectRun(Vex(std::string("text --to-utf8 ") + f + ".TXT -o " + f + ".TXT"), 0, f);
  // With the outputs gone the build has to make them anew, so equal bytes cannot come from files
  // left in place.
  for (const char* f : outputs) fs::remove(dir_ / f);
  ExpectRun(Vex("build"), 0, "build");
  for (size_t k = 0; k < std::size(outputs); ++k) EXPECT_EQ(Read(dir_ / outputs[k]), before[k]) << outputs[k];

  // The bytes FF and FE occur nowhere in valid UTF-8, so the script no longer reads as the form it
  // was converted to. The message file made before must survive the failed run.
  Append(dir_ / "START.TXT", "\xFF\xFE\r\n");
  RunResult bad = Vex("message START");
  ExpectRun(bad, 1, "message bad");
  EXPECT_NE(bad.out.find("START.TXT:"), std::string::npos) << bad.out;
  EXPECT_EQ(Read(dir_ / "START.MSG"), msg);
}

// Tiled 1.8 (Debian's tiled) opens both stages in either format and writes
// them in the other; what it wrote imports as the same map files. Runs only
// where tiled and xvfb-run are installed.
TEST_F(Interop, TiledOpensWhatWeWriteAndWeReadWhatItWrites) {
  if (std::system("command -v tiled >/dev/null 2>&1 && command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "tiled or xvfb-run is not installed";
  for (std::string stage : {"STAGE1", "STAGE2"}) {
    // Each entry holds the extension vex writes, the one Tiled writes and Tiled's name for that
    // second format. Two stages in two directions make four round trips.
    for (auto [ours, theirs, format] :
         {std::tuple{".tmx", ".tmj", "json"}, std::tuple{".tmj", ".tmx", "tmx"}}) {
      std::string out = "ours" + std::string(ours), back = "theirs" + std::string(theirs);
      ExpectRun(Vex("export " + stage + ".MAP -o " + out), 0, out);
      // The command runs inside the game folder so that the map finds its pictures by their bare
      // names. timeout ends a Tiled that hangs, and -a lets xvfb-run pick a free display number,
      // so parallel runs do not collide.
      std::string command = "cd '" + dir_.string() + "' && timeout 120 xvfb-run -a tiled --export-map " +
                            format + " " + out + " " + back + " >/dev/null 2>&1";
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
      // COPY.MAP may still hold the same stage from the round before, so equal bytes prove little
      // by themselves. The exit code shows that this import went through.
      ExpectRun(Vex("import " + back + " COPY.MAP"), 0, back);
      EXPECT_EQ(Read(dir_ / "COPY.MAP"), Read(dir_ / (stage + ".MAP"))) << stage << " " << back;
      EXPECT_EQ(Read(dir_ / "COPY.POS"), Read(dir_ / (stage + ".POS"))) << stage << " " << back;
    }
  }
}

}  // namespace
}  // namespace vex::cli::testing
