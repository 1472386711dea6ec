/*
 * Makes the contents of a game's two start files, as bytes for the caller to write. The shell
 * script gets the base name as one quoted word and finds its own directory when it runs; the
 * desktop entry gets a fixed absolute path to that script. Each text passes through the quoting of
 * the reader it is meant for, and Johab is turned into UTF-8 before it goes into an entry's name
 * or comment.
 */
#include "converter/core/game_launcher.h"

#include "hangul/text/johab.h"
#include "hangul/text/text_encoding.h"
#include "platform/base/text.h"

namespace vex {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A word the shell takes as it is: in single quotes, each quote as '\''.
std::string ShellQuoted(std::string_view word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A desktop entry's string value: one line, its backslashes escaped.
std::string DesktopString(std::string_view utf8) {
  std::string out;
  for (char c : utf8) {
    // Other control characters become a space each, so a line break in a title cannot start a new
    // key.
    if (c == '\\') out += "\\\\";
    else if (uint8_t(c) < 0x20 || c == 0x7F) out += ' ';
    else out += c;
  }
  return out;
}

// One argument of an Exec line: in double quotes with " ` $ \ escaped by a
// backslash, then every backslash escaped again as the string value wants.
std::string ExecArgument(std::string_view utf8) {
  std::string quoted = "\"";
  for (char c : utf8) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  std::string out;
  // The second pass doubles what the first one added: $ becomes \$ and then \\$, while a single
  // backslash ends up as four.
  for (char c : quoted) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return out;
}

bool HasControl(std::string_view text) {
  for (char c : text)
    if (uint8_t(c) < 0x20 || c == 0x7F) return true;
  return false;
}

}  // namespace

std::string LauncherScriptName(std::string_view base) { return std::string(base) + ".sh"; }
std::string DesktopEntryName(std::string_view base) { return std::string(base) + ".desktop"; }

std::vector<uint8_t> LauncherScript(std::string_view base) {
  // CDPATH is emptied so that cd prints nothing into the captured path. With exec the player takes
  // the shell's place, and its exit status is the script's.
  return Bytes(
      "#!/bin/sh\n"
      "# Plays this game with vex-play: the one in this directory if there is\n"
      "# one, else the one on PATH. Options (--scale N, ...) go to vex-play.\n"
      "name=" + ShellQuoted(base) + "\n"
      "here=$(CDPATH= cd -- \"$(dirname -- \"$0\")\" && pwd) || exit 1\n"
      "if [ -x \"$here/vex-play\" ]; then\n"
      "  exec \"$here/vex-play\" \"$@\" \"$here/$name.CFG\"\n"
      "fi\n"
      "if command -v vex-play >/dev/null 2>&1; then\n"
      "  exec vex-play \"$@\" \"$here/$name.CFG\"\n"
      "fi\n"
      "printf '%s.sh: vex-play is neither in %s nor on PATH; install vex-tools to play\\n' \"$name\" \"$here\" >&2\n"
      "exit 127\n");
}

std::optional<std::vector<uint8_t>> DesktopEntry(std::string_view base, std::string_view title,
                                                 const std::filesystem::path& game_dir) {
  const std::string script = (game_dir / LauncherScriptName(base)).string();
  // The script's name is part of this path with its bytes as stored, so a base name in Johab can
  // rule out the entry even in a plain directory.
  if (!IsUtf8(script) || HasControl(script)) return std::nullopt;
  const std::string base_text = DesktopString(JohabToUtf8(base));
  // Control characters are already spaces when Trim runs, so a title of nothing but line breaks
  // also falls back to the base name.
  std::string name = Trim(DesktopString(JohabToUtf8(title)));
  if (name.empty()) name = base_text;
  return Bytes(
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=" + name + "\n"
      "Comment=Play " + base_text + " with vex-play\n"
      "Exec=" + ExecArgument(script) + "\n"
      "Icon=vex-play\n"
      "Terminal=false\n"
      "Categories=Game;\n");
}

}  // namespace vex
