/*
 * Builds one HTML page by filling the marks of a template with the game's files, the player's
 * binary and its script. MakeWebPage passes each part through the encoder its place in the page
 * needs, then lets Replace put it in, moving one shared position forward from mark to mark.
 * FindWebPlayer serves the step before that: it looks for a directory holding the files a page is
 * made from.
 */
#include "cli/web_page.h"

#include <system_error>

namespace vex::cli {
namespace fs = std::filesystem;
namespace {

// With an error_code, a path that cannot be queried counts as a plain no, so the search goes on to
// the next place instead of throwing.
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
    if (out.size() > 1) out += ",\n";
    out += '"';
    for (char c : name) {
      if (c == '"' || c == '\\') out += '\\';
      // The cast keeps bytes from 0x80 up, which are negative where char is signed. Control
      // characters and '<' are dropped from the name, not escaped.
      if (static_cast<unsigned char>(c) >= 0x20 && c != '<') out += c;
    }
    // Base64 digits include no quote, backslash or '<', so the data goes in without escaping.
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
  const size_t at = text.find(mark, from);
  if (at == std::string::npos) return false;
  text.replace(at, mark.size(), with);
  from = at + with.size();
  return true;
}

std::string JsString(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '<') out += "\\x3c";
    else if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out;
}

}  // namespace

// The toolset's data directories are tried first, in their own order; build-web beside the source
// data counts only when none of them holds the whole player.
std::optional<fs::path> FindWebPlayer(const DataDirPlaces& places) {
  for (const fs::path& dir : ToolsetDataDirs(places))
    if (HoldsPlayer(dir / "web")) return dir / "web";
  if (!places.source_data.empty() && HoldsPlayer(places.source_data.parent_path() / "build-web"))
    return places.source_data.parent_path() / "build-web";
  return std::nullopt;
}

std::string Base64(const std::vector<uint8_t>& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    for (int k = 18; k >= 0; k -= 6) out += kDigits[v >> k & 63];
  }
  // One or two bytes are left over. A lone 'f' (0x66) gives the digits 25 and 32, Z and g, and two
  // '=' fill the group: "Zg==".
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
  // The && chain stops at the first mark not found behind the one before it, and the half-filled
  // page is then given up for an empty string.
  const bool whole = Replace(page, from, "@@TITLE@@", HtmlEscape(parts.title)) &&
                     Replace(page, from, "@@CONFIG@@", JsString(parts.config)) &&
                     Replace(page, from, "@@GAME_ID@@", JsString(parts.game_id)) &&
                     Replace(page, from, "@@GAME_FILES@@", FilesObject(parts.game_files)) &&
                     Replace(page, from, "@@DATA_FILES@@", FilesObject(parts.data_files)) &&
                     Replace(page, from, "@@PLAYER_WASM@@", Base64(parts.player_wasm)) &&
                     Replace(page, from, "@@PLAYER_JS@@", InlineScript(parts.player_js));
  return whole ? page : std::string();
}

}  // namespace vex::cli
