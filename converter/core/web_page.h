#pragma once
// The game as one web page: one HTML file that plays a built game directory
// in a browser, from file:// as well as from a web server: the page
// template, the player as JavaScript and WebAssembly (built by
// tools/web-build.sh) and every file of the game directory and the
// toolset's fonts, inlined. Written by `vex build --web` and by vex-conv
// after a game disk; both write the same bytes for the same folder.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/data_dirs.h"
#include "platform/base/files.h"

namespace vex {

struct GameConfig;

inline constexpr const char* kWebPlayerJs = "vex-web-player.js";
inline constexpr const char* kWebPlayerWasm = "vex-web-player.wasm";
inline constexpr const char* kWebPageTemplate = "vex-web-page.html";
// A folder named by this variable is the only place the player is taken
// from (a player built elsewhere; a folder without it means no player).
inline constexpr const char* kWebPlayerVariable = "VEX_WEB_PLAYER";

// The folder holding the three files above. With `chosen` (the variable's
// value), that folder alone; else web/ in each of the toolset's data
// folders (share/vex-tools/web when installed), then build-web/ beside the
// source tree's data/ (a build tree). nullopt when none holds all three.
std::optional<std::filesystem::path> FindWebPlayer(const DataDirPlaces& places, const char* chosen = nullptr);
// The same for this binary, the variable read from the environment.
std::optional<std::filesystem::path> FindThisBuildsWebPlayer();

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

// The page's name inside the game directory: BASE.html, the base upper-cased
// as the game directory is named by both writers.
std::string WebPageName(std::string_view base);

// A page's size as both writers tell it: kilobytes, rounded up.
size_t PageKilobytes(size_t bytes);

enum class WebPageOutcome {
  Written,
  FileError,    // `error` is the file layer's code, `file` the file it happened to
  NotATemplate, // the player's page template lacks one of its marks
};

struct WebPageWrite {
  WebPageOutcome outcome = WebPageOutcome::Written;
  int error = dos_error::kNone;
  // The file a failure happened to: a host path for the player's files and
  // the page, BASE/NAME for a file of the game directory.
  std::filesystem::path file;
  std::filesystem::path page;  // where the page went
  size_t bytes = 0;            // its size
  bool ok() const { return outcome == WebPageOutcome::Written; }
};

// Gathers the parts of the page of game directory BASE (built from the
// config `config`) with the player in folder `player`.
struct WebPageGather {
  WebPageParts parts;
  WebPageWrite failure;  // ok() when every part was read
};
WebPageGather GatherWebPageParts(Dos& dos, const std::filesystem::path& player, std::string_view base,
                                 const GameConfig& config);

// Writes the page of game directory BASE to `out`, or to BASE.html inside
// the game directory when `out` is empty. The game folder's lock is held
// from the first read to the write, so the page is one state of the game
// directory. A failed write leaves whatever stood at `out` as it was.
WebPageWrite WriteWebPage(Dos& dos, const std::filesystem::path& player, std::string_view base,
                          const GameConfig& config, const std::filesystem::path& out = {});

}  // namespace vex
