#pragma once
// Shared pieces of the fuzz targets: a scratch game directory per process,
// splitting one input into several files, and a host that feeds a fixed
// list of keys and then ends the program.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/files.h"
#include "platform/screen/host.h"

namespace vex::fuzz {
namespace fs = std::filesystem;

// Stops the run loudly: libFuzzer and the plain driver both report abort.
#define FUZZ_CHECK(cond)                                                      \
  do {                                                                        \
    if (!(cond)) {                                                            \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                           \
    }                                                                         \
  } while (0)

// An empty directory of this process, emptied again on every call.
inline fs::path FreshDir(std::string_view target) {
  static const fs::path dir =
      fs::temp_directory_path() / ("vex_fuzz_" + std::string(target) + "_" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  return dir;
}

inline void PutFile(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string GetFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Inputs that stand for several files hold them one after the other,
// separated by this line. Seeds are made the same way.
inline constexpr std::string_view kPartMark = "\n--8<--\n";

inline std::vector<std::string> SplitParts(const uint8_t* data, size_t size, size_t parts) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> out;
  while (out.size() + 1 < parts) {
    size_t at = all.find(kPartMark);
    if (at == std::string_view::npos) break;
    out.emplace_back(all.substr(0, at));
    all.remove_prefix(at + kPartMark.size());
  }
  out.emplace_back(all);
  out.resize(parts);
  return out;
}

// The lines of a file just written, as the file layer reads them.
inline std::vector<std::string> LinesOf(Dos& dos, std::string_view name) {
  auto lines = dos.ReadLines(name);
  return lines.ok() ? lines.value : std::vector<std::string>{};
}

// Right-trimmed, for comparing config texts whose trailing blanks a save
// drops: a blank, and the byte 1D hex that the shift stores as a blank.
inline std::string Trim(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\x1d')) text.pop_back();
  return text;
}
inline std::vector<std::string> Trim(std::vector<std::string> texts) {
  for (auto& t : texts) t = Trim(t);
  return texts;
}

}  // namespace vex::fuzz
