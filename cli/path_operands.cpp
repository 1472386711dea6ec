/*
 * Lets a command name game files by path: the folder part moves into options.directory and the
 * operand keeps the bare file name. GameFileOperands picks the operands this applies to, and
 * TakePathOperands rewrites them in place, so it has to run before the game folder is opened.
 */
#include "cli/path_operands.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace vex::cli {
namespace {

namespace fs = std::filesystem;

// Which operands of a subcommand name files of the game folder (the others
// are host paths already: what import reads, what text converts, icon
// numbers).
std::vector<size_t> GameFileOperands(const Options& o) {
  std::vector<size_t> k;
  if (o.command == "check" || o.command == "compile" || o.command == "message" || o.command == "quiz") {
    for (size_t i = 0; i < o.operands.size(); ++i) k.push_back(i);
  } else if (o.command == "lint" || o.command == "build" || o.command == "show" || o.command == "export") {
    if (!o.operands.empty()) k.push_back(0);
  } else if (o.command == "import") {
    // The first operand of import is the host file it reads, so its path must stay whole.
    if (o.operands.size() > 1) k.push_back(1);
  }
  return k;
}

}  // namespace

std::string TakePathOperands(Options& o) {
  std::optional<fs::path> folder;
  for (size_t k : GameFileOperands(o)) {
    std::string& operand = o.operands[k];
    // A plain name is left alone and later looked up in the folder the other operands give.
    if (operand.find('/') == std::string::npos) continue;
    fs::path path(operand);
    fs::path parent = path.parent_path().empty() ? fs::path("/") : path.parent_path();
    std::error_code ec;
    // Resolves links and "..", so that two spellings of one folder compare equal.
    fs::path absolute = fs::weakly_canonical(fs::absolute(parent), ec);
    if (ec) return "cannot find the folder of " + operand;
    if (!folder) folder = absolute;
    if (absolute != *folder) return "the files named must lie in one game folder: " + operand;
    operand = path.filename().string();
    if (operand.empty()) return "name a file, not a folder: " + o.operands[k];
  }
  if (!folder) return "";
  if (!o.directory.empty()) {
    std::error_code ec;
    if (fs::weakly_canonical(fs::absolute(o.directory), ec) != *folder)
      return "-C " + o.directory + " and the path's folder " + folder->string() + " differ";
  }
  o.directory = folder->string();
  return "";
}

}  // namespace vex::cli
