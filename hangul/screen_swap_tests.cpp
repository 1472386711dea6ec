/*
 * Tests screen saves, swap files and palette fades against real files in a test folder and a host
 * with a fake clock. The screen tests paint a numbered pattern, save, paint another and restore,
 * so that a restore that did nothing would show. File names are compared as whole sets, which
 * catches files left over as well as files missing. The name and image tests need no library
 * object and call the swap file functions directly. The fade tests compute the expected palettes
 * on their own and compare them with what the host was shown.
 */
#include "hangul/screen_swap.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "hangul/fake_clock_host.h"
#include "hangul/kits_test_support.h"
#include "hangul/swap_files.h"
#include "hangul/text/johab.h"

namespace vex {
namespace {
namespace fs = std::filesystem;
using SwapTest = test::LibraryTest;

// The names this test process's map editor writes, "swap" plane depth.
std::string Mine(int plane, int depth, Program program = Program::MapEditor) {
  // Planes count from 1 here, as in the names, while SwapFileName takes them from 0 and adds 1.
  // Mine(3, 1) therefore passes 2, ends in "swap31" and names the file of planes[2].
  return SwapFileName(program.kit().swap_tag, CurrentProcessId(), plane - 1, depth);
}

// Four names for each depth given; depth 0 stands for the converter's single set, whose names end
// after the plane.
std::set<std::string> DepthNames(std::initializer_list<int> depths, Program program = Program::MapEditor) {
  std::set<std::string> out;
  for (int d : depths)
    for (int plane = 1; plane <= 4; ++plane) out.insert(Mine(plane, d, program));
  return out;
}

// A process number that no process has any more: a child that has ended.
int DeadPid() {
  pid_t child = ::fork();
  // _exit skips the exit handlers and the buffered output inherited from the test process, which
  // would otherwise run or be printed twice.
  if (child == 0) ::_exit(0);
  // An ended child keeps its process number until it is waited for, so the number counts as gone
  // only after waitpid.
  int status = 0;
  ::waitpid(child, &status, 0);
  return int(child);
}

TEST_F(SwapTest, NestedSavesAndRestores) {
  Paint(1);
  auto first = screen().planes;
  ASSERT_EQ(ScreenSwap(*han_, SwapOp::Save), 0);
  EXPECT_EQ(han_->swap_depth, 1);
  Paint(2);
  auto second = screen().planes;
  ASSERT_EQ(ScreenSwap(*han_, SwapOp::Save), 0);
  EXPECT_EQ(han_->swap_depth, 2);
  EXPECT_EQ(HostNames(), DepthNames({1, 2}));

  // A third pattern makes sure the next comparison sees the restored planes and not what was
  // already on the screen.
  Paint(3);
  ASSERT_EQ(ScreenSwap(*han_, SwapOp::Restore), 0);
  EXPECT_EQ(screen().planes, second);
  EXPECT_EQ(han_->swap_depth, 1);
  ASSERT_EQ(ScreenSwap(*han_, SwapOp::Restore), 0);
  EXPECT_EQ(screen().planes, first);
  EXPECT_EQ(han_->swap_depth, 0);
  EXPECT_EQ(HostNames().size(), 8u);  // restore keeps its files
}

TEST_F(SwapTest, SwapFileIsAMemoryImageOfOnePlane) {
  Paint(4);
  ASSERT_EQ(ScreenSwap(*han_, SwapOp::Save), 0);
  // Plane 3 in the name is planes[2] in memory.
  std::ifstream in(dir_ / Mine(3, 1), std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_EQ(bytes.size(), 7u + kPlaneBytes);
  // Plain char may be signed, and 0xFD would then read as -3, hence the casts. The length follows
  // in bytes 5 and 6, low byte first.
  EXPECT_EQ(uint8_t(bytes[0]), 0xFD);
  EXPECT_EQ(uint8_t(bytes[5]) | (uint8_t(bytes[6]) << 8), kPlaneBytes);
  EXPECT_TRUE(std::equal(screen().planes[2].begin(), screen().planes[2].end(), bytes.begin() + 7,
                         [](uint8_t a, char b) { return a == uint8_t(b); }));
}

TEST_F(SwapTest, ConverterUsesFixedNames) {
  // This second library object shares the platform, and so the screen and the folder, with han_;
  // only its kit and its depth counter are its own.
  HanLib conv(*platform_, Program::Converter);
  Paint(1);
  ASSERT_EQ(ScreenSwap(conv, SwapOp::Save), 0);
  Paint(2);
  auto inner = screen().planes;
  ASSERT_EQ(ScreenSwap(conv, SwapOp::Save), 0);  // overwrites the outer save
  EXPECT_EQ(HostNames(), DepthNames({0}, Program::Converter));
  Paint(3);
  // The depth counter went to 2, but both saves wrote the same four files, so the inner screen is
  // the only one left to restore.
  ASSERT_EQ(ScreenSwap(conv, SwapOp::Restore), 0);
  EXPECT_EQ(screen().planes, inner);
}

TEST_F(SwapTest, RestoreWithoutSaveKeepsScreenAndDepth) {
  Paint(5);
  auto shown = screen().planes;
  // At depth 0 the restore reports the error without opening a file, and the counter is held at 0
  // instead of going to -1.
  EXPECT_EQ(ScreenSwap(*han_, SwapOp::Restore), dos_error::kFileNotFound);
  EXPECT_EQ(screen().planes, shown);
  EXPECT_EQ(han_->swap_depth, 0);
  // The next save is at depth 1 as usual.
  ASSERT_EQ(ScreenSwap(*han_, SwapOp::Save), 0);
  EXPECT_TRUE(fs::exists(dir_ / Mine(1, 1)));
  EXPECT_EQ(ScreenSwap(*han_, SwapOp(SwapOp(SwapOp(7)))), 0);  // unknown operations do nothing
  EXPECT_EQ(han_->swap_depth, 1);
}

TEST_F(SwapTest, FailedSaveNeverRestoresAnOlderScreen) {
  Paint(1);
  ASSERT_EQ(ScreenSwap(*han_, SwapOp::Save), 0);
  ASSERT_EQ(ScreenSwap(*han_, SwapOp::Restore), 0);
  Paint(2);
  // The restore above left its four files at depth 1, and the next save uses depth 1 again. If it
  // fails and any old file stayed, the following restore would mix in the screen of seed 1.
  platform_->dos.faults.fail_write_at = 3;
  EXPECT_EQ(ScreenSwap(*han_, SwapOp::Save), dos_error::kDiskFull);
  Paint(3);  // the dialog draws
  auto dialog = screen().planes;
  EXPECT_NE(ScreenSwap(*han_, SwapOp::Restore), 0);
  EXPECT_EQ(screen().planes, dialog);  // not the stale screen of seed 1
  // A failed save still raises the depth, so it needs its restore like any other; the pair ends at
  // 0 again.
  EXPECT_EQ(han_->swap_depth, 0);
}

TEST(SwapFileNames, HoldProgramAndProcessAndAreHidden) {
  EXPECT_EQ(SwapFileName(Program::MapEditor.kit().swap_tag, 1234, 0, 1), ".vex-map-1234.swap11");
  // Plane index 3 gives the 4 and depth 12 follows directly, hence "swap412".
  EXPECT_EQ(SwapFileName(Program::IconEditor.kit().swap_tag, 1234, 3, 12), ".vex-icon-1234.swap412");
  EXPECT_EQ(SwapFileName(Program::Converter.kit().swap_tag, 99, 2, 0), ".vex-conv-99.swap3");
  for (Program a : {Program::IconEditor, Program::MapEditor, Program::Converter})
    for (Program b : {Program::IconEditor, Program::MapEditor, Program::Converter})
      if (a != b) {
        EXPECT_NE(SwapFileName(a.kit().swap_tag, 7, 0, 1), SwapFileName(b.kit().swap_tag, 7, 0, 1));
      }
  EXPECT_FALSE(Dos::IsValid83(SwapFileName(Program::MapEditor.kit().swap_tag, 1234, 0, 1)));
  // An owner of 0 marks a name that is not a swap file. The refused ones lack the prefix, have a
  // process number that is empty or not all digits, or have no plain digits after ".swap".
  struct Case {
    const char* name;
    int owner;
  } cases[] = {
      {".vex-map-1234.swap11", 1234}, {".vex-conv-5.swap1", 5},    {"SWAP11.$$$", 0},
      {".vex-map-12x.swap1", 0},      {".vex-map-.swap1", 0},      {".vex-map-1.swapx", 0},
      {".vex-map-1.swap", 0},         {".HERO.ICN.1234.0.tmp", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SwapFileOwner(c.name), c.owner) << c.name;
}

TEST(SwapImages, OnlyAWholePlaneIsTaken) {
  PlaneBytes plane;
  // Multiplying by 3 gives a pattern that repeats only after 256 bytes, so a copy shifted by the 7
  // header bytes would not compare equal.
  for (size_t i = 0; i < plane.size(); ++i) plane[i] = uint8_t(i * 3);
  const std::vector<uint8_t> good = EncodeSwapImage(plane);
  PlaneBytes back{};
  ASSERT_EQ(DecodeSwapImage(good, back), 0);
  EXPECT_EQ(back, plane);
  auto with = [&](auto change) {
    std::vector<uint8_t> b = good;
    change(b);
    return b;
  };
  // Each case spoils one thing in a good image, except the empty one. In the two cut files the
  // header still promises a whole plane, so the shortage of data is what is reported: 20000 bytes
  // leave 19993 after the header.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int error;
  } cases[] = {
      {"empty", {}, dos_error::kFileNotFound},
      {"wrong mark", with([](auto& b) { b[0] = 0; }), dos_error::kBadFileMode},
      {"header only", with([](auto& b) { b.resize(7); }), dos_error::kInputPastEnd},
      {"cut in the data", with([](auto& b) { b.resize(20000); }), dos_error::kInputPastEnd},
      {"length of half a plane", with([](auto& b) {
         // 0x4B00 is 19200 bytes, half of a plane's 38400. The data behind the header is still
         // complete, so only the length field can cause the refusal.
         b[5] = 0;
         b[6] = 0x4B;
       }),
       dos_error::kBadFileMode},
      {"length beyond a plane", with([](auto& b) {
         b[5] = 0xFF;
         b[6] = 0xFF;
       }),
       dos_error::kBadFileMode},
      {"bytes after the plane", with([](auto& b) { b.push_back(0); }), dos_error::kTooLarge},
  };
  for (const Case& c : cases) {
    PlaneBytes untouched;
    // The filler shows that a refused image leaves the caller's plane alone.
    untouched.fill(0xAB);
    EXPECT_EQ(DecodeSwapImage(c.bytes, untouched), c.error) << c.what;
    EXPECT_EQ(untouched[0], 0xAB) << c.what;
  }
}

TEST_F(SwapTest, RestoreReadsOnlyPlainFilesOfThisRun) {
  Paint(1);
  ASSERT_EQ(ScreenSwap(*han_, SwapOp::Save), 0);
  // Someone replaces plane 2's file by a link to another screen's file.
  std::ofstream(dir_ / "OTHER.SCR", std::ios::binary)
      << std::string(reinterpret_cast<const char*>(EncodeSwapImage(PlaneBytes{}).data()), 7 + kPlaneBytes);
  // The link's target is itself a valid image, so nothing but the refusal to follow links keeps
  // its zeros off the screen.
  fs::remove(dir_ / Mine(2, 1));
  fs::create_symlink(dir_ / "OTHER.SCR", dir_ / Mine(2, 1));
  Paint(2);
  auto shown = screen().planes;
  EXPECT_NE(ScreenSwap(*han_, SwapOp::Restore), 0);
  // Only this plane is compared with the shown screen: the restore carries on after an error, so
  // the other three planes do come back.
  EXPECT_EQ(screen().planes[1], shown[1]);  // not the linked file's zeros
}

TEST_F(SwapTest, StaleFilesOfEndedRunsGoAndLiveOnesStay) {
  const int dead = DeadPid();
  const std::set<std::string> stale = {SwapFileName(Program::IconEditor.kit().swap_tag, dead, 0, 1),
                                       SwapFileName(Program::Converter.kit().swap_tag, dead, 3, 0)};
  // This process and its parent stand for running owners; the two "$$$" names have no owner at all
  // and must be passed over.
  const std::set<std::string> live = {
      SwapFileName(Program::IconEditor.kit().swap_tag, CurrentProcessId(), 0, 1),
      SwapFileName(Program::MapEditor.kit().swap_tag, ::getppid(), 1, 2), "SWAP11.$$$", "NAME.$$$"};
  for (const auto& n : stale) std::ofstream(dir_ / n) << "x";
  for (const auto& n : live) std::ofstream(dir_ / n) << "x";
  EXPECT_EQ(RemoveStaleSwapFiles(dir_), 2);
  EXPECT_EQ(HostNames(), live);
}

TEST_F(SwapTest, ExitRemovesOnlyThisRunsFiles) {
  Paint(1);
  ASSERT_EQ(ScreenSwap(*han_, SwapOp::Save), 0);
  ASSERT_EQ(ScreenSwap(*han_, SwapOp::Save), 0);
  // Both objects belong to the same process, so the process number cannot tell their files apart;
  // only the program's tag can.
  HanLib icon(*platform_, Program::IconEditor);
  ASSERT_EQ(ScreenSwap(icon, SwapOp::Save), 0);
  std::ofstream(dir_ / "STAGE1.$$$") << "work";
  std::ofstream(dir_ / "SWAP11.$$$") << "old";
  RemoveOwnSwapFiles(*han_);
  std::set<std::string> left = DepthNames({1}, Program::IconEditor);
  left.insert({"STAGE1.$$$", "SWAP11.$$$"});
  EXPECT_EQ(HostNames(), left);
}

// The palettes of one fade, step by step: every entry at s percent of the
// saved colour, rounded down.
std::vector<Palette16> FadeSteps(const PaletteCopy& copy, bool in) {
  std::vector<Palette16> out;
  for (int k = 0; k <= 100; ++k) {
    // Either direction gives 101 palettes: fading in runs from 0 to 100 percent, fading out from
    // 100 to 0.
    int s = in ? k : 100 - k;
    Palette16 p;
    for (size_t i = 0; i < 16; ++i)
      p[i] = Rgb6{uint8_t(copy[i].r * s / 100), uint8_t(copy[i].g * s / 100), uint8_t(copy[i].b * s / 100)};
    out.push_back(p);
  }
  return out;
}

// Every step was shown, in order (the host may be shown a step more than once).
bool ShownInOrder(const std::vector<Palette16>& presented, const std::vector<Palette16>& steps) {
  // Palettes that don't match the awaited step are skipped, and one shown palette counts for one
  // step at most. Equal neighbours must therefore be shown twice: at 0 and at 1 percent even 63
  // rounds down to 0, so two black palettes are expected.
  size_t k = 0;
  for (const auto& p : presented)
    if (k < steps.size() && p == steps[k]) ++k;
  return k == steps.size();
}

TEST_F(SwapTest, FadeOutAndInRoundDownAndEndOnTheSavedPalette) {
  Palette16 start = StandardPalette();
  // An odd maximum, a 1 and a 50 make rounding visible; the 1 stays at 0 until the step of 100
  // percent.
  start[3] = {63, 1, 50};
  screen().palette = start;
  PaletteCopy copy{};
  PaletteFade(*han_, Fade::SaveAndBlank, copy);
  EXPECT_EQ(copy, start);
  EXPECT_EQ(screen().palette[0], start[0]);
  // Entry 0 keeps its colour here, unlike at the end of a fade out, where it turns black with the
  // rest.
  for (int i = 1; i < 16; ++i) EXPECT_EQ(screen().palette[size_t(i)], Rgb6{}) << i;

  auto fade_in = FadeSteps(copy, true);
  // At 50 percent 63 gives 31.5 and is cut to 31; at 99 percent 62.37 becomes 62 and 49.5 becomes
  // 49.
  EXPECT_EQ(fade_in[50][3], (Rgb6{31, 0, 25}));  // the rounding the steps must show
  EXPECT_EQ(fade_in[99][3], (Rgb6{62, 0, 49}));
  host_.presented.clear();
  // 101 steps with a sleep of 5 ms each come to about 505 ms, between the two bounds below.
  uint64_t before = host_.now_ms;
  PaletteFade(*han_, Fade::In, copy);
  EXPECT_TRUE(ShownInOrder(host_.presented, fade_in));
  EXPECT_EQ(screen().palette, start);
  // Paced so it can be seen, but short.
  EXPECT_GE(host_.now_ms - before, 101u);
  EXPECT_LE(host_.now_ms - before, 1000u);

  host_.presented.clear();
  PaletteFade(*han_, Fade::Out, copy);
  EXPECT_TRUE(ShownInOrder(host_.presented, FadeSteps(copy, false)));
  for (const auto& c : screen().palette) EXPECT_EQ(c, Rgb6{});
  // The screen is black by now, so the colours can only come from the copy.
  PaletteFade(*han_, Fade::In, copy);
  EXPECT_EQ(screen().palette, start);

  host_.presented.clear();
  PaletteFade(*han_, Fade(Fade(Fade(Fade(3)))), copy);
  EXPECT_EQ(screen().palette, start);
}

TEST_F(SwapTest, DacArgumentOrderIsGreenBlueRed) {
  // The arguments run green, blue, red, but Rgb6 holds red, green, blue: 10, 20, 30 is stored as
  // {30, 10, 20}.
  SetDac(*han_, 5, 10, 20, 30);
  EXPECT_EQ(screen().palette[5], (Rgb6{30, 10, 20}));
  // -1 is no DAC value, so an output that GetDac failed to write would show.
  int g = -1, b = -1, r = -1;
  GetDac(*han_, 5, g, b, r);
  EXPECT_EQ(g, 10);
  EXPECT_EQ(b, 20);
  EXPECT_EQ(r, 30);
  // 70 is held to 63 and -4 to 0 before the cast to a byte, which would turn -4 into 252.
  SetDac(*han_, 6, 70, -4, 63);  // values stay in the DAC's range
  EXPECT_EQ(screen().palette[6], (Rgb6{63, 63, 0}));
  Palette16 before = screen().palette;
  // 16 and -1 lie just outside the entries 0 to 15, and both calls must change nothing.
  SetDac(*han_, 16, 1, 1, 1);
  SetDac(*han_, -1, 1, 1, 1);
  EXPECT_EQ(screen().palette, before);
}

}  // namespace
}  // namespace vex
