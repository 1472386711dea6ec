/*
 * Answers questions about the game folder for the subcommands: what a typed name means, whether a
 * file is there and how old it is, and which config to use. ModTime and ReadGameConfig build on
 * HasFile, so a file it does not count has no time and is not read. Problems come back as words or
 * empty optionals, and nothing is reported from here.
 */
#include "cli/game_folder.h"

#include <unistd.h>

#include "platform/text.h"

#ifndef VEX_DATA_DIR
#define VEX_DATA_DIR ""
#endif
#ifndef VEX_INSTALL_DATA_DIR
#define VEX_INSTALL_DATA_DIR ""
#endif

namespace vex::cli {

namespace fs = std::filesystem;

void AddDataDirs(Dos& dos) {
  if (*VEX_DATA_DIR) dos.AddDataDir(VEX_DATA_DIR);
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Goes up two levels from the running program: /usr/bin/vex gives /usr/share/vex-tools. When the
  // link cannot be read, this folder is left out.
  if (!ec) dos.AddDataDir(exe.parent_path().parent_path() / "share" / "vex-tools");
  if (*VEX_INSTALL_DATA_DIR) dos.AddDataDir(VEX_INSTALL_DATA_DIR);
}

std::optional<std::string> BaseNameOf(std::string_view typed) {
  std::string base = UpperAscii(TypedBaseName(typed));
  // The name is tested with an extension added, since the base is used to form file names such as
  // NAME.TXT.
  if (base.empty() || !IsPlainFileName(base + ".TXT")) return std::nullopt;
  return base;
}

bool HasFile(const Dos& dos, std::string_view name) {
  if (!IsPlainFileName(name)) return false;
  auto path = dos.Resolve(name);
  std::error_code ec;
  // symlink_status does not follow links, so a path that is itself a symbolic link does not count
  // as a file here.
  if (!path || !fs::is_regular_file(fs::symlink_status(*path, ec))) return false;
  auto size = fs::file_size(*path, ec);
  // On an error file_size returns the largest value, which would pass as non-empty without the
  // test of ec.
  return !ec && size > 0;
}

std::optional<fs::file_time_type> ModTime(const Dos& dos, std::string_view name) {
  // An empty file has no time, so FreshnessOf sees an empty output as missing and skips an empty
  // input.
  if (!HasFile(dos, name)) return std::nullopt;
  std::error_code ec;
  auto t = fs::last_write_time(*dos.Resolve(name), ec);
  if (ec) return std::nullopt;
  return t;
}

std::string DosErrorWords(int code) {
  switch (code) {
    case dos_error::kFileNotFound: return "no such file";
    case dos_error::kBadFileMode: return "not a file of this kind";
    case dos_error::kDeviceIo: return "the device reported an input/output error";
    case dos_error::kFileExists: return "the file already exists";
    case dos_error::kDiskFull: return "the disk is full";
    case dos_error::kInputPastEnd: return "the file ends too early";
    case dos_error::kBadFileName: return "not a plain file name of the game folder";
    case dos_error::kTooManyFiles: return "too many files are open";
    case dos_error::kPermissionDenied: return "permission denied";
    case dos_error::kPathFileAccess: return "the path cannot be used for this file";
    case dos_error::kPathNotFound: return "no such folder";
    case dos_error::kIsDirectory: return "a folder stands where a file was expected";
    case dos_error::kSpecialFile: return "not a regular file (a device, pipe or socket)";
    case dos_error::kTooLarge: return "the file is larger than a file of its kind can be";
    case dos_error::kLinkRefused: return "a symbolic link that may lead outside the game folder";
    default: return "file error " + std::to_string(code);
  }
}

ConfigChoice ChooseConfig(const Dos& dos, const std::vector<std::string>& operands) {
  if (operands.size() > 1) return {"", "give at most one config"};
  if (operands.size() == 1) {
    auto base = BaseNameOf(operands[0]);
    if (!base) return {"", "not a config name: " + operands[0]};
    return {*base, ""};
  }
  // Without an operand the folder has to settle it: exactly one match is taken, while none or
  // several is a usage error.
  std::vector<DirEntry> configs = dos.Find("*.CFG", 0);
  if (configs.empty()) return {"", "no NAME.CFG in the game folder; name the config"};
  if (configs.size() > 1) return {"", "several configs in the game folder; name the one to use"};
  return {UpperAscii(TypedBaseName(configs[0].name)), ""};
}

ConfigRead ReadGameConfig(Dos& dos, std::string_view base) {
  std::string name = std::string(base) + ".CFG";
  if (!HasFile(dos, name)) return {{}, "no such file"};
  auto bytes = dos.ReadAll(name);
  if (!bytes.ok()) return {{}, DosErrorWords(bytes.error)};
  if (!HasConfigSignature(bytes.value)) return {{}, "not a game config (its signature is missing)"};
  return {ReadConfigFields(bytes.value), ""};
}

}  // namespace vex::cli
