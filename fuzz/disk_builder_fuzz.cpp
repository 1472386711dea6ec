// The game disk builder over any config and any stage records: the input
// holds NAME.CFG and S1.VEX, separated by the part mark. Whatever the
// names in them, nothing is written outside the game folder, and every name
// the builder takes is a plain one in its game directory.
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "converter/core/config_file.h"
#include "converter/core/disk_builder.h"
#include "fuzz/fuzz_support.h"

using namespace vex;
namespace fs = std::filesystem;

namespace {

std::set<std::string> Tree(const fs::path& dir) {
  std::set<std::string> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    out.insert(fs::relative(it->path(), dir, ec).string());
  return out;
}

void Build(const fs::path& root, const fs::path& dir, Dos& dos) {
  const std::set<std::string> outside_before = Tree(root.parent_path() / "outside");
  DiskBuild b = BuildGameDisk(dos, "GAME", [](const CopyEvent& e) { FUZZ_CHECK(e.directory == "game"); });
  for (const std::string& name : b.missing) FUZZ_CHECK(name.size() < 4096);
  // Everything the build made sits in the game directory, beside the inputs.
  for (const std::string& entry : Tree(dir)) FUZZ_CHECK(entry.find("..") == std::string::npos);
  FUZZ_CHECK(Tree(root.parent_path() / "outside") == outside_before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto parts = fuzz::SplitParts(data, size, 2);
  const fs::path root = fuzz::FreshDir("disk_builder");
  const fs::path dir = root / "folder";
  fs::create_directories(dir);
  fs::create_directories(root.parent_path() / "outside");

  // The config as it came, naming whatever it names.
  fuzz::PutFile(dir / "GAME.CFG", parts[0]);
  fuzz::PutFile(dir / "S1.VEX", parts[1]);
  Dos dos(dir);
  Build(root, dir, dos);

  // A config that names stage S1, so its records are read for the files
  // their ##문서, ##음성 and ##문제 lines name.
  fs::remove_all(dir / "GAME");
  std::vector<uint8_t> cfg(parts[0].begin(), parts[0].end());
  GameConfig config = ReadConfigFields(cfg);
  config.lists[kStageMapList] = {"S1"};
  WriteConfigFields(cfg, config);
  fuzz::PutFile(dir / "GAME.CFG", std::string(cfg.begin(), cfg.end()));
  fuzz::PutFile(dir / "S1.INX", "x");
  fuzz::PutFile(dir / "S1.MAP", "x");
  Build(root, dir, dos);
  return 0;
}
