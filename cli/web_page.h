#pragma once
// vex build --web: one HTML file that plays the game in a browser, from
// file:// as well as from a web server: the page template, the player as
// JavaScript and WebAssembly (built by tools/web-build.sh) and every file
// of the game directory and the toolset's fonts, inlined.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/data_dirs.h"

namespace vex::cli {

inline constexpr const char* kWebPlayerJs = "vex-web-player.js";
inline constexpr const char* kWebPlayerWasm = "vex-web-player.wasm";
inline constexpr const char* kWebPageTemplate = "vex-web-page.html";

// The folder holding the three files above: web/ in each of the toolset's
// data folders (share/vex-tools/web when installed), then build-web/ beside
// the source tree's data/ (a build tree). nullopt when none holds all three.
std::optional<std::filesystem::path> FindWebPlayer(const DataDirPlaces& places);

struct WebPageParts {
  std::string page_template, player_js;
  std::vector<uint8_t> player_wasm;
  std::string title;   // UTF-8
  std::string config;  // "DEMO.CFG"
  std::string game_id; // the saved game's key in the browser's storage
  std::map<std::string, std::vector<uint8_t>> game_files, data_files;
};

// The page; "" when the template lacks one of its marks.
std::string MakeWebPage(const WebPageParts& parts);

std::string Base64(const std::vector<uint8_t>& bytes);
std::string HtmlEscape(const std::string& text);

}  // namespace vex::cli

namespace vex {
struct GameConfig;
}
namespace vex::cli {
struct CliState;
// Writes the page of the game directory `base` just built: OUT.html when
// --web named one, else BASE.html inside it. Its failures are the run's
// findings (a missing web player is an I/O failure: exit 3).
void WriteWebPage(CliState& s, const std::string& base, const GameConfig& config);
}  // namespace vex::cli
