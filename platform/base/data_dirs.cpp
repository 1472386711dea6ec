#include "platform/base/data_dirs.h"

#include <filesystem>
#include <system_error>

#ifndef VEX_DATA_DIR
#define VEX_DATA_DIR ""
#endif
#ifndef VEX_INSTALL_DATA_DIR
#define VEX_INSTALL_DATA_DIR ""
#endif

namespace vex {

void AddToolsetDataDirs(Dos& dos) {
  if (*VEX_DATA_DIR) dos.AddDataDir(VEX_DATA_DIR);
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) dos.AddDataDir(exe.parent_path().parent_path() / "share" / "vex-tools");
  if (*VEX_INSTALL_DATA_DIR) dos.AddDataDir(VEX_INSTALL_DATA_DIR);
}

}  // namespace vex
