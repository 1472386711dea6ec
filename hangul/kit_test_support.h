#pragma once
// Test support for the UI kit: a host that hands over scripted keys only
// when the program waits or idles for one (and keeps the screen the user saw at
// that moment), and a fixture with a Platform and HanLib over a fresh
// directory, with the toolset's real fonts loaded.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hangul/fonts.h"
#include "hangul/han_lib.h"
#include "hangul/kits_test_support.h"
#include "platform/hosts/test_host.h"
#include "platform/screen/png_write.h"

namespace vex::kit_test {
namespace fs = std::filesystem;

using test::Planes;

// Thrown (as a HostExit code) when the program waits for a key the script
// does not have: a dialog that did not close when it should have.
inline constexpr int kOutOfKeys = test::TestHost::kOutOfKeys;

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(Program::MapEditor); }
  void TearDown() override { fs::remove_all(dir_); }

  // A fresh platform and library for `program` over an empty directory.
  void Start(Program program) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (dir_.empty()) {
      dir_ = fs::temp_directory_path() /
             ("vex_kit_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
      fs::remove_all(dir_);
      fs::create_directories(dir_);
    }
    han_.reset();
    platform_ = std::make_unique<Platform>(host_, Dos(dir_));
    platform_->dos.AddDataDir(fs::path(VEX_SOURCE_DIR) / "data");
    host_.screen = &platform_->screen;
    han_ = std::make_unique<HanLib>(*platform_, program);
    ASSERT_EQ(LoadHanFont(platform_->dos, "han.fnt", han_->fonts), 0);
    ASSERT_EQ(LoadEngFont(platform_->dos, "eng.fnt", han_->fonts), 0);
  }

  void Keys(std::initializer_list<std::string> keys) {
    for (const auto& k : keys) host_.script.push_back(k);
  }

  // Writes a screenshot next to the test binary for looking at by eye.
  void Shot(const std::string& name, const Screen& s) {
    fs::path dir = fs::path(VEX_BINARY_DIR) / "kit_shots";
    fs::create_directories(dir);
    EXPECT_EQ(WriteScreenPng((dir / (name + ".png")).string(), s), "");
  }
  void Shot(const std::string& name, const Planes& planes) {
    Screen s;
    s.planes = planes;
    Shot(name, s);
  }

  Screen& screen() { return platform_->screen; }
  HanLib& han() { return *han_; }
  Platform& p() { return *platform_; }

  fs::path dir_;
  test::TestHost host_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<HanLib> han_;
};

// Colour of a pixel of a saved screen.
inline int PixelOf(const Planes& planes, int x, int y) {
  int colour = 0;
  size_t at = size_t(y * kBytesPerRow + x / 8);
  for (int p = 0; p < 4; ++p)
    if (planes[size_t(p)][at] & (0x80 >> (x % 8))) colour |= 1 << p;
  return colour;
}

// True when every pixel of the cell rectangle (inclusive) is the same in both.
inline bool SameCells(const Planes& a, const Planes& b, int col1, int row1, int col2, int row2) {
  for (int y = row1 * 16; y <= row2 * 16 + 15; ++y)
    for (int x = col1 * 8; x <= col2 * 8 + 7; ++x)
      if (PixelOf(a, x, y) != PixelOf(b, x, y)) return false;
  return true;
}

}  // namespace vex::kit_test
