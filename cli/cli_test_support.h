/*
 * Gives each test its own copy of the demo game and runs the real vex binary in it through the
 * shell. SetUp empties and refills the folder and then sets the file times, so that freshness
 * checks start from a known state. A test changes files with Write and Append, calls Vex, and
 * compares the result with the files or with the shipped originals, which are only read.
 */
#pragma once
// A copy of the demo game in a scratch folder, with the outputs newer than
// their inputs as a build leaves them, and the vex binary run in it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vex::cli::testing {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so two missing files compare equal.
inline std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
inline void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
inline void Append(const fs::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary | std::ios::app) << bytes;
}

struct RunResult {
  int exit = -1;
  std::string out, err;
};

class DemoFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Names of parameterized tests contain slashes, which would turn into nested folders here.
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = fs::path(VEX_BINARY_DIR) / "cli_test_dirs" / name;
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& e : fs::directory_iterator(shipped_))
      if (e.is_regular_file()) fs::copy_file(e.path(), dir_ / e.path().filename());
    SettleTimes();
  }

  // Inputs an hour ago, the converter's outputs a minute later.
  void SettleTimes() {
    auto base = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& e : fs::directory_iterator(dir_)) {
      if (!e.is_regular_file()) continue;
      std::string ext = e.path().extension().string();
      // Only these extensions count as outputs. Everything else, an .ERR file included, gets the
      // time of the inputs.
      bool output = ext == ".INX" || ext == ".VEX" || ext == ".MSG" || ext == ".DAT";
      fs::last_write_time(e.path(), base + std::chrono::minutes(output ? 1 : 0));
    }
  }

  RunResult Vex(const std::string& args, const std::string& env = "") const {
    // Beside the test folder and not inside it, so the captured streams never appear among the
    // game's files.
    fs::path out = dir_.string() + ".out", err = dir_.string() + ".err";
    std::string command = "cd '" + dir_.string() + "' && " + env + " '" + std::string(VEX_BIN_DIR) + "/vex' " +
                          args + " > '" + out.string() + "' 2> '" + err.string() + "'";
    int status = std::system(command.c_str());
    RunResult r;
    // Stays -1 when the shell did not end normally, a value that no exit code can equal.
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Read(out);
    r.err = Read(err);
    return r;
  }

  fs::path shipped_ = fs::path(VEX_SOURCE_DIR) / "data" / "demo";
  fs::path dir_;
};

}  // namespace vex::cli::testing
