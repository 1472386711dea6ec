// vex-appicons DATA_DIR OUT_DIR: writes OUT_DIR/NxN/apps/PROGRAM.png for
// every program and size, the layout of an icon theme folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/appicons/app_icons.h"

namespace fs = std::filesystem;

namespace {

// Reads and decodes the sheet once, then renders it at each size. Returns 0, or 1 after the first
// failure, which is reported on stderr; images already written stay in place.
int DrawProgram(const fs::path& data, const fs::path& out, const vex::AppIconSource& source) {
  const fs::path sheet_path = data / source.sheet;
  std::ifstream in(sheet_path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const vex::IconRead read = vex::DecodeIconFile(bytes);
  // An unopened file yields an empty byte vector, which still goes through the decoder, so
  // read.fault exists for the message either way.
  if (!in.is_open() || !read.ok()) {
    std::fprintf(stderr, "vex-appicons: %s: %s\n", sheet_path.c_str(),
                 std::string(vex::IconFaultName(read.fault)).c_str());
    return 1;
  }
  for (int size : vex::kAppIconSizes) {
    const fs::path folder = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code ec;
    // The error_code form does not throw. ec is not inspected: a folder that could not be made
    // shows up as a failed write below.
    fs::create_directories(folder, ec);
    const auto image = vex::RenderAppIcon(read.sheet, source, size, vex::StandardPalette());
    if (std::string err =
            vex::WriteRgbaPng((folder / (std::string(source.program) + ".png")).string(), image);
        !err.empty()) {
      std::fprintf(stderr, "vex-appicons: %s\n", err.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vex-appicons DATA_DIR OUT_DIR\n");
    return 2;
  }
  // The first program that fails ends the run with its code 1, distinct from 2 for wrong usage.
  for (const auto& source : vex::kAppIcons)
    if (int code = DrawProgram(argv[1], argv[2], source)) return code;
  return 0;
}
