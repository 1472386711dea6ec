// vex run as a program on the demo game: the outputs against the committed
// ones (made by the same compilers as vex-conv's), the findings' forms, the
// exit codes, and a binary that needs no display.

#include <nlohmann/json.hpp>

#include "cli/cli_test_support.h"
#include "hangul/text/johab.h"

namespace vex::cli::testing {
namespace {

using Runs = DemoFolder;

// The names serve twice, for the files made in the game folder and for the shipped ones they are
// compared with.
const char* kOutputs[] = {"STAGE1.INX", "STAGE1.VEX", "STAGE2.INX", "STAGE2.VEX", "START.MSG", "ENDING.MSG", "QUIZ.DAT"};

TEST_F(Runs, CompileMessageAndQuizMakeTheShippedOutputs) {
  // All outputs go first, so a compiler that wrote nothing could not pass on the files that came
  // with the folder.
  for (const char* out : kOutputs) fs::remove(dir_ / out);
  // The quiz first: the script checker looks for the file.
  EXPECT_EQ(Vex("message start ending").exit, 0);
  EXPECT_EQ(Vex("quiz quiz").exit, 0);
  // One name is in lower case without an extension, the other in full. Both forms must lead to the
  // same kind of base name.
  EXPECT_EQ(Vex("compile stage1 STAGE2.TXT").exit, 0);
  for (const char* out : kOutputs) EXPECT_EQ(Read(dir_ / out), Read(shipped_ / out)) << out;
  EXPECT_FALSE(fs::exists(dir_ / "STAGE1.ERR"));
}

// One output of each stage is removed, a .VEX here and an .INX there, so leaving out either stage
// would show.
TEST_F(Runs, CompileAllTakesTheConfigsStages) {
  fs::remove(dir_ / "STAGE1.VEX");
  fs::remove(dir_ / "STAGE2.INX");
  RunResult r = Vex("-C . compile --all");
  EXPECT_EQ(r.exit, 0) << r.out << r.err;
  EXPECT_EQ(Read(dir_ / "STAGE1.VEX"), Read(shipped_ / "STAGE1.VEX"));
  EXPECT_EQ(Read(dir_ / "STAGE2.INX"), Read(shipped_ / "STAGE2.INX"));
}

// compile --all and build list the folder's error files once: a stale
// NAME.ERR in any spelling, the empty one too, still goes when its stage
// compiles clean, and an error file of no stage stays. (Build compiles
// only the stale stage 1.)
TEST_F(Runs, ACleanRunOverManyStagesRemovesTheirOldErrorFiles) {
  for (const char* command : {"compile --all", "build"}) {
    // Names the command in any failure below, as both go through the same checks.
    SCOPED_TRACE(command);
    Write(dir_ / "stage1.err", " 67 Line          ##x\r\n");
    Write(dir_ / "Stage2.Err", "");
    Write(dir_ / "OTHER.ERR", "kept\r\n");
    // Makes stage 1 stale for build, while compile --all takes it in any case.
    fs::remove(dir_ / "STAGE1.VEX");
    RunResult r = Vex(command);
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "stage1.err"));
    // Stage 2 is up to date, so build does not compile it and its old error file stays. compile
    // --all does compile it and removes the file.
    EXPECT_EQ(fs::exists(dir_ / "Stage2.Err"), std::string(command) == "build");
    EXPECT_TRUE(fs::exists(dir_ / "OTHER.ERR"));
    fs::remove(dir_ / "Stage2.Err");
  }
}

// Three sources stand for three cases: stage 1 is left alone, STAGE2.TXT gains a line and
// START.TXT gets a new time but the same text. The output is compared whole at the end, so one
// finding more or less fails the test.
TEST_F(Runs, BuildConvertsOnlyWhatIsStaleThenBuildsTheGameDirectory) {
  // Sources newer than the outputs: STAGE2.TXT changed, START.TXT only
  // touched (it still compiles to START.MSG's bytes, so that stays).
  Append(dir_ / "STAGE2.TXT", "끝\r\n"_j);
  fs::last_write_time(dir_ / "START.TXT", fs::file_time_type::clock::now());
  fs::last_write_time(dir_ / "STAGE2.TXT", fs::file_time_type::clock::now());
  // The times are read after the sources were touched and before the build, so a later time can
  // come from nothing but the build.
  auto stage1_before = fs::last_write_time(dir_ / "STAGE1.VEX");
  auto stage2_before = fs::last_write_time(dir_ / "STAGE2.VEX");
  auto start_before = fs::last_write_time(dir_ / "START.MSG");
  RunResult r = Vex("build");
  EXPECT_EQ(r.exit, 0) << r.out;
  EXPECT_EQ(r.err, "");  // no progress when stderr is no terminal
  EXPECT_GT(fs::last_write_time(dir_ / "STAGE2.VEX"), stage2_before);
  // A newer time alone could mean that the old bytes were written again. The added line must also
  // have reached the compiled file.
  EXPECT_NE(Read(dir_ / "STAGE2.VEX"), Read(shipped_ / "STAGE2.VEX"));
  EXPECT_EQ(fs::last_write_time(dir_ / "STAGE1.VEX"), stage1_before);
  EXPECT_EQ(fs::last_write_time(dir_ / "START.MSG"), start_before);
  EXPECT_EQ(Read(dir_ / "START.MSG"), Read(shipped_ / "START.MSG"));
  // Files merely copied, such as the fonts, stand beside STAGE2.VEX, which this same build has
  // just converted.
  for (const char* copied : {"DEMO.CFG", "HAN.FNT", "HAN7.FNT", "HERO.ICN", "FIELD.ICN", "START.MSG", "STAGE2.VEX",
                             "QUIZ.DAT", "WELL.VOC"})
    EXPECT_TRUE(fs::exists(dir_ / "DEMO" / copied)) << copied;
  EXPECT_EQ(Read(dir_ / "DEMO" / "DEMO.BAT"), "@vex-play DEMO\r\n");
  EXPECT_EQ(Read(dir_ / "DEMO" / "FIELD.WLK"), Read(shipped_ / "FIELD.WLK"));
  EXPECT_EQ(Read(dir_ / "DEMO" / "CASTLE.WLK"), Read(shipped_ / "CASTLE.WLK"));
  EXPECT_TRUE(fs::exists(dir_ / "DEMO" / "DEMO.sh"));
  EXPECT_TRUE(fs::exists(dir_ / "DEMO" / "DEMO.desktop"));
  // The DOS player's files, which no one has, are no warning: the game
  // plays with vex-play, and the one finding says so.
  EXPECT_EQ(r.out,
            "DEMO/DEMO.sh:1:1: note: the game plays with vex-play: run this file, or open the desktop entry beside it "
            "(the DOS player's own files VEX-PLAY.EXE, VEX-PLAY.INI, VEX-PLAY.VML, VORUV.DAT are not needed) "
            "[vex-play]\n");
}

// A script that is still broken must not pass as up to date because its outputs are newer. The
// error has to come back on each run and keep the exit code at 1.
TEST_F(Runs, BuildShowsAStagesScriptErrorsAgainUntilTheyAreFixed) {
  Append(dir_ / "STAGE2.TXT", "##없음\r\n"_j);
  SettleTimes();  // outputs newer than the broken script, as after a compile
  Write(dir_ / "STAGE2.ERR", " 67 Line          ##x\r\n");
  // The second run matters most: the first one must not leave the folder in a state that hides the
  // error.
  for (int run = 0; run < 2; ++run) {
    RunResult r = Vex("build");
    EXPECT_EQ(r.exit, 1) << run;
    EXPECT_NE(r.out.find("STAGE2.TXT:67:1: error:"), std::string::npos) << run << r.out;
  }
}

// A game with errors is not built unless asked: a script error found by
// the conversion, and an error only the whole-game check sees.
TEST_F(Runs, BuildStopsBeforeTheGameDirectoryWhenTheGameHasErrors) {
  // The lambdas look up dir_ when they are called, not when the table is made, so they work on the
  // folder as SetUp leaves it.
  const std::function<void()> breakers[] = {
      [&] { Append(dir_ / "STAGE2.TXT", "##없음\r\n"_j); },
      [&] { Append(dir_ / "STAGE1.POS", " 2, 3\r\nNOWHERE\r\n"); },
  };
  for (const auto& break_game : breakers) {
    // Each round needs a fresh folder. The forced build at the end of the first round leaves a
    // DEMO directory, and the second round would then fail where none is expected.
    SetUp();
    break_game();
    RunResult r = Vex("build");
    EXPECT_EQ(r.exit, 1) << r.out;
    EXPECT_FALSE(fs::exists(dir_ / "DEMO")) << r.out;
    EXPECT_NE(r.out.find("DEMO.CFG:1:1: error: the game has errors (above): the game directory DEMO was not written"),
              std::string::npos) << r.out;
    RunResult forced = Vex("build --force");
    // --force gets the directory written but does not hide the errors: the exit code stays 1.
    EXPECT_EQ(forced.exit, 1) << forced.out;
    EXPECT_TRUE(fs::exists(dir_ / "DEMO" / "STAGE2.VEX")) << forced.out;
  }
  // The option belongs to build, and lint turns it down as wrong usage.
  EXPECT_EQ(Vex("lint --force").exit, 2);
}

TEST_F(Runs, BuildWithoutConvertingLeavesStaleOutputs) {
  fs::last_write_time(dir_ / "STAGE1.TXT", fs::file_time_type::clock::now());
  // 54 spaces are easy to know again in the game directory, and a conversion would have replaced
  // them. The file is written after the text was touched, so it is the newer of the two, and
  // STAGE1.INX is the output left older than its source.
  Write(dir_ / "STAGE1.VEX", std::string(54, ' '));
  EXPECT_EQ(Vex("build --no-convert DEMO").exit, 0);
  EXPECT_EQ(Read(dir_ / "DEMO" / "STAGE1.VEX"), std::string(54, ' '));
}

TEST_F(Runs, CheckReportsEveryBadLineAndWritesNothing) {
  Append(dir_ / "STAGE1.TXT", std::string("##워프 37, 1\r\n' a comment\r\n##없음\r\n##메뉴 (예, 아니오)\r\n"_j));
  auto before = fs::last_write_time(dir_ / "STAGE1.INX");
  RunResult r = Vex("check stage1");
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.out.find("STAGE1.TXT:67:1: error: 명령어 형식이 잘못 되었네요.: ##워프 37, 1 [script-3]\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("STAGE1.TXT:69:1: error: 명령어 아니네요.: ##없음 [script-4]\n"), std::string::npos) << r.out;
  // The line that would stop a conversion is reported, and checking goes on.
  EXPECT_NE(r.out.find("STAGE1.TXT:70:1: error: the conversion stops here (Error Code: 5)"), std::string::npos) << r.out;
  // check does the compiler's reading without its writing: the output keeps its time and no error
  // file appears.
  EXPECT_EQ(fs::last_write_time(dir_ / "STAGE1.INX"), before);
  EXPECT_FALSE(fs::exists(dir_ / "STAGE1.ERR"));
}

TEST_F(Runs, AMissingFileIsNamedWithItsExtension) {
  // Each command refers to a file by base name, and the finding must add the extension that goes
  // with the command: nope becomes NOPE.MSG, GONE becomes GONE.VOC and quiz9 becomes QUIZ9.DAT.
  // The script line itself is quoted as it was typed.
  Append(dir_ / "STAGE2.TXT", std::string("##문서 nope\r\n##음성 GONE\r\n##문제 1, a, b, quiz9\r\n"_j));
  for (const char* command : {"check stage2", "compile stage2", "lint"}) {
    RunResult r = Vex(command);
    EXPECT_EQ(r.exit, 1) << command;
    for (const char* named : {"(NOPE.MSG): ##문서 nope", "(GONE.VOC): ##음성 GONE", "(QUIZ9.DAT): ##문제 1, a, b, quiz9"})
      EXPECT_NE(r.out.find(named), std::string::npos) << command << ": " << named << "\n" << r.out;
  }
}

// Files of a game named by their path work from any folder, as the path's
// folder were given with -C.
TEST_F(Runs, GameFilesMayBeNamedByTheirPath) {
  const std::string d = dir_.string();
  // Put before the command in the shell line, so vex starts in the root folder and cannot find the
  // game by its working directory.
  const std::string elsewhere = "cd / && ";
  RunResult shown = Vex("show " + d + "/field.icn 3", elsewhere);
  EXPECT_EQ(shown.exit, 0) << shown.err;
  EXPECT_EQ(shown.out, Vex("show FIELD.ICN 3").out);
  EXPECT_EQ(Vex("check " + d + "/STAGE1.TXT " + d + "/stage2", elsewhere).exit, 0);
  EXPECT_EQ(Vex("lint " + d + "/DEMO.CFG", elsewhere).exit, 0);
  RunResult exported = Vex("export " + d + "/FIELD.ICN -o FIELD.PNG", elsewhere);
  EXPECT_EQ(exported.exit, 0) << exported.out << exported.err;
  // The name after -o is relative, yet the picture lands in the game folder and not in the root
  // folder where the command ran. The folder taken from the path holds for outputs too.
  EXPECT_TRUE(fs::exists(dir_ / "FIELD.PNG"));
  fs::create_directories(dir_ / "OTHER");
  // Usage errors, all of them about which folder is meant: two folders in one call, a path that
  // contradicts -C, and a path that ends without a file name.
  const struct {
    std::string args;
    const char* said;
  } refused[] = {
      {"check " + d + "/STAGE1.TXT " + d + "/OTHER/STAGE2.TXT", "must lie in one game folder"},
      {"-C /tmp show " + d + "/FIELD.ICN", "differ"},
      {"show " + d + "/", "name a file"},
  };
  for (const auto& r : refused) {
    RunResult run = Vex(r.args, elsewhere);
    EXPECT_EQ(run.exit, 2) << r.args;
    EXPECT_NE(run.err.find(r.said), std::string::npos) << r.args << ": " << run.err;
  }
}

TEST_F(Runs, CompileWritesTheErrorFileAndReportsInJson) {
  Append(dir_ / "STAGE2.TXT", std::string("##교환 22\r\n"_j));
  RunResult r = Vex("--json compile stage2");
  EXPECT_EQ(r.exit, 1);
  // parse throws on anything that is not one JSON value, so a stray line of plain text on stdout
  // would fail the test here.
  nlohmann::json j = nlohmann::json::parse(r.out);
  // ASSERT, as the checks below index the first element.
  ASSERT_EQ(j.size(), 1u) << r.out;
  EXPECT_EQ(j[0]["file"], "STAGE2.TXT");
  EXPECT_EQ(j[0]["code"], "script-3");
  EXPECT_EQ(j[0]["severity"], "error");
  // The key is present with a null value: a finding in a script has a line but no map cell.
  EXPECT_TRUE(j[0]["cell"].is_null());
  EXPECT_EQ(j[0]["message"], "명령어 형식이 잘못 되었네요.: ##교환 22");
  // The error file holds Johab bytes, so the text is converted before the search, while the JSON
  // message above is compared as UTF-8.
  EXPECT_NE(Read(dir_ / "STAGE2.ERR").find(std::string("##교환 22"_j)), std::string::npos);
}

TEST_F(Runs, ExitCodesForUsageAndFileFailures) {
  struct Case {
    std::string args;
    int exit;
    std::string said;  // part of stdout + stderr
  };
  // A directory with a script's name. Testing for mere existence would accept it, but it must be
  // reported as a missing file.
  fs::create_directories(dir_ / "FOLDER.TXT");
  // 2 stands for a call that makes no sense as typed, 3 for a file that cannot be found, 0 for
  // help and version. Icon 22 is the first number out of range, as a sheet of 113 x 49 has room
  // for 7 x 3 icons of 16 x 16.
  const Case cases[] = {
      {"", 2, "usage: vex"},
      {"frobnicate", 2, "unknown subcommand frobnicate"},
      {"check", 2, "usage: vex [-C DIR] [--json] check"},
      {"check '<>'", 2, "not a base name"},
      {"check ../up", 3, "UP.TXT:1:1: error: no such file"},  // a path: UP.TXT of the folder above
      {"compile --all stage1", 2, "not both"},
      {"-C /no/such/folder lint", 2, "no such game folder"},
      {"show STAGE1.XYZ", 2, "not a file of the toolset's formats"},
      {"show HERO.ICN 22", 2, "icon number"},
      {"check nosuch", 3, "NOSUCH.TXT:1:1: error: no such file"},
      {"check folder", 3, "FOLDER.TXT:1:1: error: no such file"},
      {"message nosuch", 3, "NOSUCH.TXT:1:1: error: no such file"},
      {"lint OTHER", 3, "OTHER.CFG:1:1: error: no such file"},
      {"--help", 0, "usage: vex"},
      {"quiz --help", 0, "usage: vex [-C DIR] [--json] quiz NAME..."},
      {"--version", 0, "vex (vex-tools)"},
  };
  for (const Case& c : cases) {
    RunResult r = Vex(c.args);
    EXPECT_EQ(r.exit, c.exit) << c.args << "\n" << r.out << r.err;
    EXPECT_NE((r.out + r.err).find(c.said), std::string::npos) << c.args << "\n" << r.out << r.err;
  }
}

TEST_F(Runs, ACompileWithTheStageMapMissingWritesNothing) {
  fs::remove(dir_ / "STAGE1.MAP");
  // Removed beforehand, so that its absence afterwards shows that the compile stopped before
  // writing.
  fs::remove(dir_ / "STAGE1.INX");
  RunResult r = Vex("compile stage1");
  EXPECT_EQ(r.exit, 3);
  EXPECT_NE(r.out.find("STAGE1.MAP:1:1: error: no such file"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(dir_ / "STAGE1.INX"));
}

TEST_F(Runs, ShowPrintsEachFormatReadably) {
  struct Case {
    std::string args;
    std::string part;
  };
  // A format may have several rows, each checking one part of its listing. In the icon's listing a
  // hex digit is one pixel, sixteen to a row. Korean parts are UTF-8, so they also check the
  // conversion for the terminal.
  const Case cases[] = {
      {"show hero.icn 1", "icon 1\n0000000000000000\n0000004444000000\n"},
      {"show HERO.ICN", "sheet 113 x 49"},
      {"show STAGE1.MAP", "title: 초원 마을\nstart: column 18, row 8\n"},
      {"show STAGE1.MAP", "\n  1 666666666666666666666666666666666666\n"},
      {"show STAGE1.MAP", "5,4: 촌장\n"},
      {"show DEMO.CFG", "hero sheet: HERO\n"},
      {"show DEMO.CFG", "icon sheets: 2\n  1: FIELD\n  2: CASTLE\n"},
      {"show STAGE1.INX", "2: 5 4 6 촌장\n"},
      {"show STAGE1.VEX", "1: :표지판.\n"},
      {"show START.MSG", "1: "},
      {"show QUIZ.DAT", "questions: 2\n  question 1 at byte 38\n"},
      {"show QUIZ.DAT", "7: (byte 119) :문서끝\n"},
      {"show FIELD.ATT", "3: ##동전\n"},
      {"show STAGE1.TXT", ":표지판\n[표지판]\n"},
  };
  for (const Case& c : cases) {
    RunResult r = Vex(c.args);
    EXPECT_EQ(r.exit, 0) << c.args << r.out;
    // A listing can be long, so a failure prints its first 600 bytes.
    EXPECT_NE(r.out.find(c.part), std::string::npos) << c.args << "\n" << r.out.substr(0, 600);
  }
}

TEST_F(Runs, ShowRefusesAFileThatIsNotItsFormat) {
  Write(dir_ / "BAD.ICN", std::string(100, 'x'));
  // The length is right, as GOOD.PAL below has the same 96 bytes and reads. It is the value 64
  // that is refused.
  Write(dir_ / "BAD.PAL", std::string(96, char(64)));
  for (const char* args : {"show BAD.ICN", "show BAD.PAL"}) {
    RunResult r = Vex(args);
    EXPECT_EQ(r.exit, 3) << args;
    EXPECT_NE(r.out.find("does not read as"), std::string::npos) << args << r.out;
  }
  Write(dir_ / "GOOD.PAL", std::string(96, char(0)));
  // The last row is number 15 with three values, which accounts for the size: 16 entries of 3
  // values in 2 bytes each make 96.
  EXPECT_NE(Vex("show GOOD.PAL").out.find("    15    0     0    0\n"), std::string::npos);
}

TEST_F(Runs, NeedsNoDisplayAndNoSdlLibrary) {
  // The arguments are pasted into a shell line, so a second command can follow the semicolon. The
  // version text is thrown away, which leaves readelf's list of the binary's libraries in out.
  RunResult elf = Vex("--version > /dev/null; readelf -d '" + std::string(VEX_BIN_DIR) + "/vex'");
  // Has to come first: if readelf were missing or printed nothing, the two searches below would
  // find no library and pass.
  ASSERT_NE(elf.out.find("(NEEDED)"), std::string::npos) << elf.out << elf.err;
  EXPECT_EQ(elf.out.find("SDL"), std::string::npos) << elf.out;
  EXPECT_EQ(elf.out.find("libX"), std::string::npos) << elf.out;
  // libpng is vex's own now (export and import of pictures); the screen's
  // libraries stay out.
  RunResult r = Vex("lint", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=none");
  EXPECT_EQ(r.exit, 0) << r.out << r.err;
  // The untouched demo game has no findings, so lint must print nothing at all.
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace vex::cli::testing
