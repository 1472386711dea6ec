// RunProgram in-process with the headless host: options, the argument text,
// exit codes, and screenshots whose pixels are palette indices.

#include "platform/hosts/run_program.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/screen/png_read.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

using Png = PngImage;

// Gives each test its own folder, named after the process and the test so that parallel runs do
// not meet, and calls RunProgram in this process with stdout and stderr captured. The captured
// text of the latest Run is in out_ and err_; a further Run replaces it.
class RunProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("vex_run_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The temporary stream is closed at the end of the statement, so the script is complete on disk
  // before Run reads it.
  void Keys(const std::string& text) { std::ofstream(dir_ / "keys.txt", std::ios::binary) << text; }

  // The program name goes in as argv[0] before the pointers are taken: argv points into the
  // strings of args, and a later insert would leave those pointers dangling. The closing null
  // matches what main receives.
  int Run(std::vector<std::string> args, const ProgramBody& body, std::string_view program = "vex-test") {
    args.insert(args.begin(), std::string(program));
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = RunProgram(int(args.size()), argv.data(), program, body);
    out_ = testing::internal::GetCapturedStdout();
    err_ = testing::internal::GetCapturedStderr();
    return code;
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
  std::string out_, err_;
};

// The two arguments are joined by a blank: "  game " and "x1" make "  game  x1". Only the outer
// blanks are trimmed, so the two inner ones stay in "GAME  X1".
TEST_F(RunProgramTest, TheArgumentIsUpperCasedAndTrimmedWithoutHostOptions) {
  Keys("");
  std::string seen;
  const int code = Run({"--headless", "  game ", "--keys", Path("keys.txt"), "x1"}, [&](Platform&, const std::string& a) {
    seen = a;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(seen, "GAME  X1");
}

// The script holds one key. The first WaitKey returns and the box is drawn; the second finds the
// script used up and ends the run, so keys_read stays 1 and the pixel at 150, 120 inside the box
// has colour 12.
TEST_F(RunProgramTest, AUsedUpScriptEndsWithCodeThreeAndAScreenshot) {
  Keys("Enter\n");
  int keys_read = 0;
  const int code = Run({"--headless", "--keys", Path("keys.txt"), "--screenshot", Path("end.png")},
                       [&](Platform& p, const std::string&) {
                         p.SetGraphicsMode();
                         p.screen.FillBox(0, 0, 639, 479, 1);
                         for (;;) {
                           p.WaitKey();
                           ++keys_read;
                           p.screen.FillBox(100, 100, 199, 149, 12);
                         }
                         // Not reached, but it gives the lambda the int result that ProgramBody
                         // needs.
                         return 0;
                       });
  EXPECT_EQ(code, 3);
  EXPECT_EQ(keys_read, 1);
  const Png png = ReadPng(dir_ / "end.png");
  ASSERT_EQ(png.width, 640);
  EXPECT_EQ(png.At(150, 120), 12) << "the screenshot shows the screen as it was left";
}

TEST_F(RunProgramTest, ScreenshotPixelsArePaletteIndicesOfTheCurrentPalette) {
  // The shot is taken before Esc is delivered, so mid.png shows the screen before the Plot that
  // follows WaitKey, and end.png the screen after it.
  Keys("shot " + Path("mid.png") + " Esc\n");
  const int code = Run({"--headless", "--keys", Path("keys.txt"), "--screenshot", Path("end.png")},
                       [&](Platform& p, const std::string&) {
                         p.SetGraphicsMode();
                         // Sixteen stripes of 40 pixels fill the 640 columns, one per colour; the
                         // check below reads the middle of each, at 40 * c + 20.
                         for (int c = 0; c < 16; ++c) p.screen.FillBox(40 * c, 0, 40 * c + 39, 479, c);
                         p.screen.SetPalette(3, {63, 32, 1});
                         p.screen.SetPalette(0, {10, 20, 30});
                         p.WaitKey();
                         p.screen.Plot(5, 5, 9);
                         return 0;
                       });
  EXPECT_EQ(code, 0);
  for (const char* name : {"mid.png", "end.png"}) {
    const Png png = ReadPng(dir_ / name);
    ASSERT_EQ(png.width, 640) << name;
    ASSERT_EQ(png.height, 480);
    EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_PALETTE);
    ASSERT_EQ(png.palette.size(), 16u);
    for (int c = 0; c < 16; ++c) EXPECT_EQ(png.At(40 * c + 20, 300), c) << name;
    // 0-63 scaled to 0-255, rounded.
    EXPECT_EQ(png.palette[3].red, 255);
    // 32 * 255 / 63 is 129.5, which rounds to 130; in the same way 1 gives 4, 10 gives 40, 20
    // gives 81 and 30 gives 121.
    EXPECT_EQ(png.palette[3].green, 130);
    EXPECT_EQ(png.palette[3].blue, 4);
    EXPECT_EQ(png.palette[0].red, 40);
    EXPECT_EQ(png.palette[0].green, 81);
    EXPECT_EQ(png.palette[0].blue, 121);
    EXPECT_EQ(png.palette[1].blue, 170);  // 42 of the start palette
  }
  // The point 5, 5 lies in the stripe of colour 0, so 0 means that the Plot had not happened yet.
  EXPECT_EQ(ReadPng(dir_ / "mid.png").At(5, 5), 0) << "a shot shows the screen as it was at that point";
  EXPECT_EQ(ReadPng(dir_ / "end.png").At(5, 5), 9);
}

// The empty script makes the first WaitKey end the run with code 3, and the failed screenshot must
// not change that code. Its folder does not exist; the error has to name the path, and no ".part"
// file may be left.
TEST_F(RunProgramTest, AScreenshotThatCannotBeWrittenIsReportedAndKeepsTheExitCode) {
  Keys("");
  const std::string shot = (dir_ / "no" / "such" / "dir.png").string();
  const int code = Run({"--headless", "--screenshot", shot}, [](Platform& p, const std::string&) {
    p.WaitKey();
    return 0;
  });
  EXPECT_EQ(code, 3);
  EXPECT_NE(err_.find(shot), std::string::npos) << err_;
  EXPECT_FALSE(fs::exists(shot + ".part"));
}

// Console text goes both to the terminal, with a line break added at the end, and to the screen.
// The message has 19 characters in cells 8 pixels wide, so its lit pixels must stay left of x =
// 152.
TEST_F(RunProgramTest, OnTheTextScreenTheScreenshotShowsTheText) {
  Keys("");
  const int code = Run({"--headless", "--screenshot", Path("text.png")}, [&](Platform& p, const std::string&) {
    p.console.SetColour(12);
    p.console.Print("Cannot find han.fnt");
    return 1;
  });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(out_, "Cannot find han.fnt\n");
  const Png png = ReadPng(dir_ / "text.png");
  ASSERT_EQ(png.width, 640);
  int lit = 0, other = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const int c = png.At(x, y);
      if (c == 12) {
        ++lit;
        EXPECT_LT(x, 19 * 8);
      } else if (c != 0) {
        ++other;
      }
    }
  EXPECT_GT(lit, 19 * 8) << "every character draws some pixels";
  EXPECT_EQ(other, 0);
  EXPECT_EQ(png.palette[12].red, 255);
  // Level 21 of 63 scales to 85.
  EXPECT_EQ(png.palette[12].green, 85);
}

// The wrong key name stands on the third line, after usable ones. The body must not run at all, so
// the script has to be checked as a whole before the start, and the message gives file and line.
TEST_F(RunProgramTest, ScriptErrorsStopBeforeTheProgramWithCodeTwo) {
  Keys("Enter\n\"ok\"\nF13\n");
  bool ran = false;
  const int code = Run({"--headless", "--keys", Path("keys.txt")}, [&](Platform&, const std::string&) {
    ran = true;
    return 0;
  });
  EXPECT_EQ(code, 2);
  EXPECT_FALSE(ran);
  EXPECT_NE(err_.find("keys.txt:3: "), std::string::npos) << err_;
  EXPECT_NE(err_.find("F13"), std::string::npos) << err_;
}

// The body returns 0, so a run that got past a bad option would show as 0 instead of 2. "3x"
// checks that a number with text after it is refused, not read as 3.
TEST_F(RunProgramTest, BadOptionsAndAMissingScriptAreErrors) {
  auto never = [](Platform&, const std::string&) { return 0; };
  EXPECT_EQ(Run({"--headless", "--keys", Path("none.txt")}, never), 2);
  EXPECT_NE(err_.find("none.txt"), std::string::npos);
  EXPECT_EQ(Run({"--headless", "--keys"}, never), 2);
  EXPECT_EQ(Run({"--scale", "0"}, never), 2);
  EXPECT_EQ(Run({"--scale", "two"}, never), 2);
  EXPECT_EQ(Run({"--scale", "3x"}, never), 2);
  EXPECT_EQ(Run({"--headles"}, never), 2);
  EXPECT_NE(err_.find("--headles"), std::string::npos);
  EXPECT_EQ(Run({"--keys", Path("keys.txt")}, never), 2) << "a script without --headless";
}

// The variables are copied into strings before any is unset, because the pointers from getenv may
// not outlive that. They are put back right after the run for the tests that follow in this
// process.
TEST_F(RunProgramTest, NoDisplayAndNoHeadlessIsAClearError) {
  const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  std::vector<std::pair<std::string, std::string>> saved;
  for (const char* n : names)
    if (const char* v = std::getenv(n)) saved.emplace_back(n, v);
  for (const char* n : names) ::unsetenv(n);
  bool ran = false;
  const int code = Run({}, [&](Platform&, const std::string&) {
    ran = true;
    return 0;
  });
  for (const auto& [n, v] : saved) ::setenv(n.c_str(), v.c_str(), 1);
  EXPECT_EQ(code, 1);
  EXPECT_FALSE(ran);
  EXPECT_NE(err_.find("--headless"), std::string::npos) << err_;
}

TEST_F(RunProgramTest, HelpAndVersionAnswerOnTheTerminalWithoutStartingTheProgram) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> said;
  };
  // The last case checks that help wins when it comes together with another option.
  const Case cases[] = {
      {{"--version"}, {"vex-map (vex-tools) "}},
      {{"--help"},
       {"Usage: vex-map", "NAME [MAP]", "--scale", "--headless", "--keys", "--screenshot", "vex-map.hlp",
        "Data (fonts, help files, default sheet): "}},
      {{"-h", "--headless"}, {"Usage: vex-map"}},
  };
  for (const Case& c : cases) {
    bool ran = false;
    const int code = Run(
        c.args, [&](Platform&, const std::string&) { return ran = true, 0; }, "vex-map");
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(ran);
    for (const auto& text : c.said) EXPECT_NE(out_.find(text), std::string::npos) << text << " in: " << out_;
  }
}

// The folder the run starts in, put back afterwards: a path argument moves it.
class StartPlaceTest : public RunProgramTest {
 protected:
  // The starting folder has to be noted before a run moves the process away from it.
  void SetUp() override {
    RunProgramTest::SetUp();
    start_ = fs::current_path();
    fs::create_directories(dir_ / "game");
  }
  // The process leaves the test folder before the base class deletes it; otherwise later tests
  // would start in a folder that is gone.
  void TearDown() override {
    fs::current_path(start_);
    RunProgramTest::TearDown();
  }
  void Put(const char* name) { std::ofstream(dir_ / "game" / name, std::ios::binary) << "x"; }

  fs::path start_;
};

TEST_F(StartPlaceTest, AFileOrFolderOpensInItsFolderWithWhatTheProgramTakes) {
  struct Case {
    const char* program;
    const char* path;  // under dir_
    std::vector<const char*> files;
    const char* argument;
  };
  // A stage file needs a single config beside it to give both names: stage1.map next to DEMO.CFG
  // becomes "DEMO STAGE1", but with OTHER.cfg there too the choice is open and the argument stays
  // empty. A folder, or a file whose kind the program does not take as an argument, also gives an
  // empty one.
  const Case cases[] = {
      {"vex-map", "game/DEMO.CFG", {"DEMO.CFG"}, "DEMO"},
      {"vex-map", "game/stage1.map", {"DEMO.CFG", "stage1.map"}, "DEMO STAGE1"},
      {"vex-map", "game/STAGE1.TXT", {"DEMO.CFG", "STAGE1.TXT"}, "DEMO STAGE1"},
      {"vex-map", "game/STAGE1.MAP", {"DEMO.CFG", "OTHER.cfg", "STAGE1.MAP"}, ""},
      {"vex-map", "game/", {}, ""},
      {"vex-icon", "game/FIELD.ICN", {"FIELD.ICN"}, "FIELD"},
      {"vex-icon", "game/notes.txt", {"notes.txt"}, ""},
      {"vex-conv", "game/DEMO.CFG", {"DEMO.CFG"}, ""},
      {"vex-play", "game/demo.cfg", {"demo.cfg"}, "DEMO"},
      {"vex-play", "game/", {"DEMO.CFG"}, ""},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir_ / "game");
    fs::create_directories(dir_ / "game");
    for (const char* f : c.files) Put(f);
    // The case before moved the process into the game folder, which has just been deleted and made
    // anew.
    fs::current_path(start_);
    // Tells a body that was not called from one that was given an empty argument.
    std::string seen = "not run";
    fs::path folder;
    const int code = Run(
        {"--headless", Path(c.path)},
        [&](Platform& p, const std::string& a) {
          seen = a;
          folder = p.dos.GameDir();
          return 0;
        },
        c.program);
    EXPECT_EQ(code, 0) << c.path << ": " << err_;
    EXPECT_EQ(seen, c.argument) << c.program << " " << c.path;
    // Compares the folders themselves, not their spelling, so a symbolic link in the temporary
    // path does no harm.
    EXPECT_TRUE(fs::equivalent(folder, dir_ / "game")) << folder;
  }
}

// Names without a slash leave the current folder alone; a path into a folder that does not exist
// ends with code 2 before the body runs.
TEST_F(StartPlaceTest, WordsWithoutASlashAreNamesAndAMissingPathIsAnError) {
  std::string seen;
  EXPECT_EQ(Run(
                {"--headless", "demo", "stage1"},
                [&](Platform&, const std::string& a) { return seen = a, 0; }, "vex-map"),
            0);
  EXPECT_EQ(seen, "DEMO STAGE1");
  EXPECT_TRUE(fs::equivalent(fs::current_path(), start_));

  bool ran = false;
  EXPECT_EQ(Run(
                {"--headless", Path("gone/DEMO.CFG")},
                [&](Platform&, const std::string&) { return ran = true, 0; }, "vex-map"),
            2);
  EXPECT_FALSE(ran);
  EXPECT_NE(err_.find("no such file or folder"), std::string::npos) << err_;
}

}  // namespace
}  // namespace vex
