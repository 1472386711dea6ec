/*
 * Turns typed names into upper-case base names, looks up files of the game folder and puts
 * failures into words for the subcommands. The helpers build on each other: ModTime and
 * ReadGameConfig ask HasFile first, and MissingFileWords resolves a name before NotAFileWords
 * looks at what stands there. Failures come back as empty optionals or error texts, so reporting
 * is left to the caller.
 */
#include "cli/game_folder.h"

#include <unistd.h>

#include "platform/base/data_dirs.h"
#include "platform/base/text.h"


namespace vex::cli {

namespace fs = std::filesystem;

void AddDataDirs(Dos& dos) { AddToolsetDataDirs(dos); }

std::optional<std::string> BaseNameOf(std::string_view typed) {
  std::string base = UpperAscii(TypedBaseName(typed));
  // The plain-name check gets a whole file name, so .TXT is added for the test only: "stage1.txt"
  // is tested as STAGE1.TXT and returned as STAGE1.
  if (base.empty() || !IsPlainFileName(base + ".TXT")) return std::nullopt;
  return base;
}

bool HasFile(const Dos& dos, std::string_view name) {
  if (!IsPlainFileName(name)) return false;
  auto path = dos.Resolve(name);
  std::error_code ec;
  // symlink_status does not follow links, so a link counts as no file even when it points to a
  // regular one.
  if (!path || !fs::is_regular_file(fs::symlink_status(*path, ec))) return false;
  auto size = fs::file_size(*path, ec);
  return !ec && size > 0;
}

std::optional<fs::file_time_type> ModTime(const Dos& dos, std::string_view name) {
  if (!HasFile(dos, name)) return std::nullopt;
  std::error_code ec;
  // The resolved path can be used directly because HasFile has just resolved the same name. A
  // failure of the time lookup itself arrives in ec, not as an exception.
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
    case dos_error::kFolderBusy: return "another program kept the game folder locked";
    default: return "file error " + std::to_string(code);
  }
}

std::string NotAFileWords(const fs::path& path) {
  std::error_code ec;
  switch (fs::symlink_status(path, ec).type()) {
    case fs::file_type::fifo: return "a named pipe (FIFO), not a file";
    case fs::file_type::socket: return "a socket, not a file";
    case fs::file_type::block:
    case fs::file_type::character: return "a device, not a file";
    case fs::file_type::directory: return "a folder, not a file";
    case fs::file_type::symlink: return "a symbolic link, not a file of the folder";
    default: return "no such file";
  }
}

std::string MissingFileWords(const Dos& dos, std::string_view name) {
  auto path = IsPlainFileName(name) ? dos.Resolve(name) : std::nullopt;
  return path ? NotAFileWords(*path) : "no such file";
}

// An empty error means a choice was made. A named config is checked only as a name here; whether
// its file exists comes out in ReadGameConfig.
ConfigChoice ChooseConfig(const Dos& dos, const std::vector<std::string>& operands) {
  if (operands.size() > 1) return {"", "give at most one config"};
  if (operands.size() == 1) {
    auto base = BaseNameOf(operands[0]);
    if (!base) return {"", "not a config name: " + operands[0]};
    return {*base, ""};
  }
  std::vector<DirEntry> configs = dos.Find("*.CFG", 0);
  if (configs.empty()) return {"", "no NAME.CFG in the game folder; name the config"};
  if (configs.size() > 1) return {"", "several configs in the game folder; name the one to use"};
  return {UpperAscii(TypedBaseName(configs[0].name)), ""};
}

// The signature is tested before the fields are read. With a non-empty error the returned config
// is only a default one, so callers must look at error first.
ConfigRead ReadGameConfig(Dos& dos, std::string_view base) {
  std::string name = std::string(base) + ".CFG";
  if (!HasFile(dos, name)) return {{}, "no such file"};
  auto bytes = dos.ReadAll(name);
  if (!bytes.ok()) return {{}, DosErrorWords(bytes.error)};
  if (!HasConfigSignature(bytes.value)) return {{}, "not a game config (its signature is missing)"};
  return {ReadConfigFields(bytes.value), ""};
}

}  // namespace vex::cli
