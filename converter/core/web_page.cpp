/*
 * Builds a single HTML page out of a player, a game directory and the toolset's fonts.
 * WriteWebPage drives it: it takes the folder lock, has GatherWebPageParts read the input into a
 * WebPageParts, lets MakeWebPage fill the template's marks, and writes the result. Each part is
 * encoded for the place it lands in: HTML text, a script string, Base64 or script code. A failure
 * travels back as a WebPageWrite naming the file, and the first one ends the work. FindWebPlayer,
 * which locates the player's folder, is a separate step for the caller.
 */
#include "converter/core/web_page.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "game/config_format.h"
#include "hangul/text/johab.h"
#include "platform/base/host_files.h"
#include "platform/base/text.h"

namespace vex {
namespace fs = std::filesystem;
namespace {

// The error_code overload does not throw, so a missing or unreachable folder simply counts as one
// without a player.
bool HoldsPlayer(const fs::path& dir) {
  std::error_code ec;
  for (const char* name : {kWebPlayerJs, kWebPlayerWasm, kWebPageTemplate})
    if (!fs::is_regular_file(dir / name, ec)) return false;
  return true;
}

// {"NAME": "base64", ...}; names are the game folder's plain 8.3 names,
// escaped all the same.
std::string FilesObject(const std::map<std::string, std::vector<uint8_t>>& files) {
  std::string out = "{";
  for (const auto& [name, bytes] : files) {
    // Just the opening brace means no entry yet, so the first one gets no comma before it.
    if (out.size() > 1) out += ",\n";
    out += '"';
    for (char c : name) {
      if (c == '"' || c == '\\') out += '\\';
      // Control characters and '<' are left out, not escaped, so a key can hold neither a raw line
      // break nor the start of "</script". The Base64 values need no escaping.
      if (static_cast<unsigned char>(c) >= 0x20 && c != '<') out += c;
    }
    out += "\":\"" + Base64(bytes) + '"';
  }
  return out + "}";
}

// A script inlined into the page ends at the first "</script": such text
// in the player's own code is written "<\/script", which means the same.
std::string InlineScript(const std::string& js) {
  std::string out;
  out.reserve(js.size());
  for (size_t i = 0; i < js.size(); ++i) {
    // Each "</" is rewritten whatever follows, so the letter case of "script" does not matter. A
    // '<' before anything else, as in "1 < 2", or at the very end is copied below.
    if (js[i] == '<' && i + 1 < js.size() && js[i + 1] == '/') {
      out += "<\\/";
      ++i;
      continue;
    }
    out += js[i];
  }
  return out;
}

// The marks stand in the template in the order they are replaced; each is
// looked for after the text put in for the one before.
bool Replace(std::string& text, size_t& from, const std::string& mark, const std::string& with) {
  // Searching from `from` also enforces the order: a mark standing before its predecessor in the
  // template counts as missing. Just the first occurrence is filled.
  const size_t at = text.find(mark, from);
  if (at == std::string::npos) return false;
  text.replace(at, mark.size(), with);
  from = at + with.size();
  return true;
}

// Gives the inside of a double-quoted script string; the quotes themselves must stand in the
// template. '<' becomes \x3c so that no tag can begin within the string, and control characters
// are dropped.
std::string JsString(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '<') out += "\\x3c";
    else if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out;
}

// The toolset's files the page's player reads: the fonts a game may name
// and the player's list of keys.
constexpr const char* kPageDataFiles[] = {"han.fnt",  "han1.fnt", "han2.fnt", "han3.fnt", "han4.fnt", "han5.fnt",
                                          "han6.fnt", "han7.fnt", "eng.fnt",  "vex-play.hlp"};

// Two games of the same config name keep their saved games apart.
std::string GameId(const std::string& base, const std::string& title) {
  // 32-bit FNV-1a. The line break between the two parts keeps "AB" + "C" apart from "A" + "BC".
  // The result is part of the key saved games are kept under, so a changed hash or input would no
  // longer find the old ones.
  uint32_t h = 2166136261u;
  for (char c : base + "\n" + title) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // Eight hex digits and the terminating zero.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", h);
  return base + "-" + hex;
}

WebPageWrite FileFailure(int error, fs::path file) {
  WebPageWrite w;
  w.outcome = WebPageOutcome::FileError;
  w.error = error;
  w.file = std::move(file);
  return w;
}

// One of the player's files, read whole.
bool ReadPlayerFile(const fs::path& path, std::vector<uint8_t>& bytes, WebPageWrite& failure) {
  auto read = ReadHostPath(path);
  if (!read.ok()) {
    failure = FileFailure(read.error, path);
    return false;
  }
  bytes = std::move(read.value);
  return true;
}

}  // namespace

std::optional<fs::path> FindWebPlayer(const DataDirPlaces& places, const char* chosen) {
  // Null and empty differ: null means no choice was made and starts the search, while a choice
  // that fails ends it here.
  if (chosen) {
    // An empty value names no folder (never the current one).
    if (*chosen && HoldsPlayer(chosen)) return fs::path(chosen);
    return std::nullopt;
  }
  for (const fs::path& dir : ToolsetDataDirs(places))
    if (HoldsPlayer(dir / "web")) return dir / "web";
  // Without the check, an empty source_data would give the relative path "build-web", looked up in
  // the current folder. With /src/data the place is /src/build-web.
  if (!places.source_data.empty() && HoldsPlayer(places.source_data.parent_path() / "build-web"))
    return places.source_data.parent_path() / "build-web";
  return std::nullopt;
}

// getenv gives null for an unset variable, which leads to the search, but "" for one set to
// nothing, which finds no player.
std::optional<fs::path> FindThisBuildsWebPlayer() {
  return FindWebPlayer(ThisBuildsDataPlaces(), std::getenv(kWebPlayerVariable));
}

std::string Base64(const std::vector<uint8_t>& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for fewer than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    // "foo" is 0x666F6F, cut from the top into 25, 38, 61, 47: "Zm9v".
    for (int k = 18; k >= 0; k -= 6) out += kDigits[v >> k & 63];
  }
  // One or two bytes are left, filled up with zero bits: "f" gives 25, 32 and two '=' ("Zg=="),
  // "fo" gives 25, 38, 60 and one ("Zm8=").
  if (i < bytes.size()) {
    const bool two = i + 1 < bytes.size();
    const uint32_t v = uint32_t(bytes[i]) << 16 | (two ? uint32_t(bytes[i + 1]) << 8 : 0);
    out += kDigits[v >> 18 & 63];
    out += kDigits[v >> 12 & 63];
    out += two ? kDigits[v >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::string HtmlEscape(const std::string& text) {
  std::string out;
  // One pass over the input, so the '&' of an entity just written is not escaped again. UTF-8
  // bytes pass through unchanged.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string MakeWebPage(const WebPageParts& parts) {
  std::string page = parts.page_template;
  size_t from = 0;
  // && evaluates left to right and stops at the first missing mark; this order must match the
  // template's.
  const bool whole = Replace(page, from, "@@TITLE@@", HtmlEscape(parts.title)) &&
                     Replace(page, from, "@@CONFIG@@", JsString(parts.config)) &&
                     Replace(page, from, "@@GAME_ID@@", JsString(parts.game_id)) &&
                     Replace(page, from, "@@GAME_FILES@@", FilesObject(parts.game_files)) &&
                     Replace(page, from, "@@DATA_FILES@@", FilesObject(parts.data_files)) &&
                     Replace(page, from, "@@PLAYER_WASM@@", Base64(parts.player_wasm)) &&
                     Replace(page, from, "@@PLAYER_JS@@", InlineScript(parts.player_js));
  return whole ? page : std::string();
}

// 1 and 1024 bytes both give 1, 1025 gives 2, and 0 stays 0.
size_t PageKilobytes(size_t bytes) { return (bytes + 1023) / 1024; }

std::string WebPageName(std::string_view base) { return UpperAscii(base) + ".html"; }

// Takes no lock itself. After a failure the parts hold just what was read so far, so check
// failure.ok() before using them.
WebPageGather GatherWebPageParts(Dos& dos, const fs::path& player, std::string_view base_name,
                                 const GameConfig& config) {
  WebPageGather g;
  WebPageParts& parts = g.parts;
  const std::string base = UpperAscii(base_name);
  std::vector<uint8_t> page_template, js;
  if (!ReadPlayerFile(player / kWebPageTemplate, page_template, g.failure) ||
      !ReadPlayerFile(player / kWebPlayerJs, js, g.failure) ||
      !ReadPlayerFile(player / kWebPlayerWasm, parts.player_wasm, g.failure))
    return g;
  parts.page_template.assign(page_template.begin(), page_template.end());
  parts.player_js.assign(js.begin(), js.end());
  parts.title = config.title.empty() ? base : JohabToUtf8(config.title);
  parts.config = base + ".CFG";
  // Hashes the upper-cased base and the title's Johab bytes as configured, so "game1" and "GAME1"
  // share one id.
  parts.game_id = GameId(base, config.title);
  Result<fs::path> dir = dos.Subfolder(base);
  if (!dir.ok()) {
    g.failure = FileFailure(dir.error, base);
    return g;
  }
  Dos game(dir.value);
  for (const DirEntry& e : game.Find("*.*", 0)) {
    auto bytes = game.ReadAll(e.name);
    if (!bytes.ok()) {
      // Named as BASE/NAME, not by the host path.
      g.failure = FileFailure(bytes.error, fs::path(base) / e.name);
      return g;
    }
    parts.game_files[e.name] = std::move(bytes.value);
  }
  for (const char* name : kPageDataFiles) {
    const auto file = dos.FindDataFile(name);
    // A font that is not found is skipped; one that is found but cannot be read fails the whole
    // page.
    if (file && !ReadPlayerFile(*file, parts.data_files[name], g.failure)) return g;
  }
  return g;
}

WebPageWrite WriteWebPage(Dos& dos, const fs::path& player, std::string_view base, const GameConfig& config,
                          const fs::path& out) {
  // Held from the first read to the write: no save of an editor between.
  auto lock = dos.LockFolder(LockMode::Write);
  if (!lock.ok()) return FileFailure(lock.error, UpperAscii(base));
  WebPageGather g = GatherWebPageParts(dos, player, base, config);
  if (!g.failure.ok()) return g.failure;
  const std::string page = MakeWebPage(g.parts);
  // MakeWebPage returns an empty page for a missing mark; this is no file error, so the error code
  // stays kNone.
  if (page.empty()) {
    WebPageWrite w;
    w.outcome = WebPageOutcome::NotATemplate;
    w.file = player / kWebPageTemplate;
    return w;
  }
  fs::path target = out;
  if (target.empty()) {
    Result<fs::path> dir = dos.Subfolder(UpperAscii(base));
    if (!dir.ok()) return FileFailure(dir.error, UpperAscii(base));
    target = dir.value / WebPageName(base);
  }
  // Passing dos.faults lets a test make this write fail.
  HostWrite written = WriteHostFiles({{target, std::vector<uint8_t>(page.begin(), page.end())}}, dos.faults);
  if (!written.ok()) return FileFailure(written.error, target);
  WebPageWrite w;
  w.page = target;
  w.bytes = page.size();
  return w;
}

}  // namespace vex
