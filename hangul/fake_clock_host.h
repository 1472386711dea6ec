#pragma once
// Test support: a host with a virtual clock that records every presented
// palette, and a fixture with a Platform and HanLib over a fresh directory.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hangul/han_lib.h"
#include "hangul/kits_test_support.h"
#include "platform/hosts/test_host.h"

namespace vex::test {
namespace fs = std::filesystem;

// The library's start-up pause is timed on the clock's seconds: a clock
// that turns the minute over during the pause shows it is read right.
inline TestHost StartingBeforeTheMinute() {
  TestHost host;
  host.start_second = 58;
  return host;
}

class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("vex_han_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    platform_ = std::make_unique<Platform>(host_, Dos(dir_));
    han_ = std::make_unique<HanLib>(*platform_, Program::MapEditor);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::set<std::string> HostNames() {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.insert(e.path().filename().string());
    return out;
  }
  // A screen that differs in every plane and from every other `seed`.
  void Paint(int seed) {
    for (int p = 0; p < 4; ++p)
      for (int i = 0; i < kPlaneBytes; ++i) screen().planes[size_t(p)][size_t(i)] = uint8_t(seed * 31 + p * 7 + i * 13);
  }
  Screen& screen() { return platform_->screen; }

  fs::path dir_;
  TestHost host_ = StartingBeforeTheMinute();
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<HanLib> han_;
};

}  // namespace vex::test
