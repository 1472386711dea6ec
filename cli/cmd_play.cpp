// vex play: the folder handed to vex-play with its watch on, so that any
// editor (a text editor, Tiled's custom commands) can start a play-test
// and see its saves. No shell: vex-play is run by its path, the folder and
// the stage as plain arguments.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/findings.h"

namespace vex::cli {
namespace {

namespace fs = std::filesystem;

// vex-play beside this program, else the first on PATH.
std::optional<fs::path> FindPlayer() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path beside = self.parent_path() / "vex-play";
    if (::access(beside.c_str(), X_OK) == 0) return beside;
  }
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "";
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string dir = rest.substr(0, colon);
    rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    if (dir.empty()) continue;
    const fs::path candidate = fs::path(dir) / "vex-play";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

}  // namespace

int RunPlay(const Options& options, const fs::path& folder) {
  if (options.operands.size() > 1) {
    std::fprintf(stderr, "vex: play takes at most one STAGE\nusage: vex [-C DIR] play [STAGE]\n");
    return kExitUsage;
  }
  const auto player = FindPlayer();
  if (!player) {
    std::fprintf(stderr, "vex: vex-play was found neither beside vex nor on PATH\n");
    return kExitFiles;
  }
  std::error_code ec;
  fs::path dir = fs::absolute(folder, ec);
  if (ec) dir = folder;
  std::vector<std::string> args = {player->string(), "--watch"};
  if (!options.operands.empty()) args.insert(args.end(), {"--stage", options.operands[0]});
  // A path with a "/" is opened as the game folder, kept as spelt.
  args.push_back(dir.string() + "/");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::fflush(stdout);
  ::execv(player->c_str(), argv.data());
  std::fprintf(stderr, "vex: cannot start %s: %s\n", player->c_str(), std::strerror(errno));
  return kExitFiles;
}

}  // namespace vex::cli
