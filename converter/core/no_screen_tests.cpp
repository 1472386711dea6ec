// The program cores are plain code: their test binary (which holds all
// three cores) runs without the SDL library anywhere in the process.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace vex {
namespace {

TEST(CoreLayer, NoSdlLibraryIsLoaded) {
  std::ifstream maps("/proc/self/maps");
  ASSERT_TRUE(maps) << "no /proc on this host";
  std::string line;
  bool saw_libc = false;
  while (std::getline(maps, line)) {
    EXPECT_EQ(line.find("libSDL2"), std::string::npos) << line;
    if (line.find("libc.so") != std::string::npos) saw_libc = true;
  }
  EXPECT_TRUE(saw_libc) << "the map of loaded libraries was not read";
}

}  // namespace
}  // namespace vex
