// vex build --web: the game directory just built, as one web page.

#include <cstdio>

#include "cli/cli_state.h"
#include "cli/game_folder.h"
#include "cli/web_page.h"
#include "game/config_format.h"
#include "hangul/text/johab.h"
#include "platform/base/host_files.h"

namespace vex::cli {
namespace fs = std::filesystem;
namespace {

// The toolset's files the page's player reads: the fonts a game may name
// and the player's list of keys.
constexpr const char* kPageDataFiles[] = {"han.fnt",  "han1.fnt", "han2.fnt", "han3.fnt", "han4.fnt", "han5.fnt",
                                          "han6.fnt", "han7.fnt", "eng.fnt",  "vex-play.hlp"};

bool ReadInto(CliState& s, const fs::path& path, std::vector<uint8_t>& bytes) {
  auto read = ReadHostPath(path);
  if (!read.ok()) {
    s.report.FileFailure(path.string(), DosErrorWords(read.error) + "; the web page was not written");
    return false;
  }
  bytes = std::move(read.value);
  return true;
}

// Two games of the same config name keep their saved games apart.
std::string GameId(const std::string& base, const std::string& title) {
  uint32_t h = 2166136261u;
  for (char c : base + "\n" + title) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", h);
  return base + "-" + hex;
}

}  // namespace

void WriteWebPage(CliState& s, const std::string& base, const GameConfig& config) {
  const std::optional<fs::path> player = FindWebPlayer(ThisBuildsDataPlaces());
  if (!player) {
    s.report.FileFailure(kWebPlayerJs, "the web player is not built or installed (tools/web-build.sh builds it); "
                                       "the web page was not written");
    return;
  }
  Result<fs::path> dir = s.dos.Subfolder(base);
  if (!dir.ok()) return s.report.FileFailure(base, DosErrorWords(dir.error));
  WebPageParts parts;
  std::vector<uint8_t> page_template, js;
  if (!ReadInto(s, *player / kWebPageTemplate, page_template) || !ReadInto(s, *player / kWebPlayerJs, js) ||
      !ReadInto(s, *player / kWebPlayerWasm, parts.player_wasm))
    return;
  parts.page_template.assign(page_template.begin(), page_template.end());
  parts.player_js.assign(js.begin(), js.end());
  parts.title = config.title.empty() ? base : JohabToUtf8(config.title);
  parts.config = base + ".CFG";
  parts.game_id = GameId(base, config.title);
  Dos game(dir.value);
  for (const DirEntry& e : game.Find("*.*", 0)) {
    auto bytes = game.ReadAll(e.name);
    if (!bytes.ok()) return s.report.FileFailure(base + "/" + e.name, DosErrorWords(bytes.error));
    parts.game_files[e.name] = std::move(bytes.value);
  }
  for (const char* name : kPageDataFiles) {
    const auto file = s.dos.FindDataFile(name);
    if (!file) continue;
    if (!ReadInto(s, *file, parts.data_files[name])) return;
  }
  const std::string page = MakeWebPage(parts);
  if (page.empty())
    return s.report.FileFailure((*player / kWebPageTemplate).string(), "not the web page's template");
  const fs::path out = s.options.web_output.empty() ? dir.value / (base + ".html")
                                                    : fs::absolute(fs::path(s.options.web_output));
  HostWrite written = WriteHostFiles({{out, std::vector<uint8_t>(page.begin(), page.end())}}, s.dos.faults);
  if (!written.ok()) return s.report.FileFailure(out.string(), DosErrorWords(written.error));
  s.report.Note(out.string(), "the game as one web page (" + std::to_string(page.size() / 1024) +
                                  " KB): open it in a browser, nothing else is needed", "web-page");
}

}  // namespace vex::cli
