#pragma once
// A fresh game directory under the build tree for one test, with helpers to
// put files there and read them back. Used by the converter's tests only.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/files.h"

namespace vex::testing_dir {

inline std::filesystem::path FreshDir(const std::string& name) {
  auto dir = std::filesystem::path(VEX_BINARY_DIR) / "conv_test_dirs" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string TestName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  return name;
}

inline void Put(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}
inline void Put(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  Put(file, std::string(bytes.begin(), bytes.end()));
}
inline std::string Get(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
inline std::vector<uint8_t> GetBytes(const std::filesystem::path& file) {
  std::string s = Get(file);
  return {s.begin(), s.end()};
}
// Lines joined with CR LF, as the text files of the toolset are.
inline std::string CrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

struct GameDir {
  std::filesystem::path path = FreshDir(TestName());
  Dos dos{path};
};

}  // namespace vex::testing_dir
