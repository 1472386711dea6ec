#include "converter/core/game_launcher.h"

#include "hangul/text/johab.h"
#include "platform/base/text.h"

namespace vex {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A desktop entry's string value: one line, its backslashes escaped.
std::string DesktopString(std::string_view utf8) {
  std::string out;
  for (char c : utf8) {
    if (c == '\\') out += "\\\\";
    else if (uint8_t(c) < 0x20 || c == 0x7F) out += ' ';
    else out += c;
  }
  return out;
}

}  // namespace

std::string LauncherScriptName(std::string_view base) { return std::string(base) + ".sh"; }
std::string DesktopEntryName(std::string_view base) { return std::string(base) + ".desktop"; }

std::vector<uint8_t> LauncherScript(std::string_view base) {
  const std::string b(base);
  return Bytes(
      "#!/bin/sh\n"
      "# Plays the game " + b + " with vex-play: the one in this directory if there\n"
      "# is one, else the one on PATH. Options (--scale N, ...) go to vex-play.\n"
      "here=$(CDPATH= cd -- \"$(dirname -- \"$0\")\" && pwd) || exit 1\n"
      "if [ -x \"$here/vex-play\" ]; then\n"
      "  exec \"$here/vex-play\" \"$@\" \"$here/" + b + ".CFG\"\n"
      "fi\n"
      "if command -v vex-play >/dev/null 2>&1; then\n"
      "  exec vex-play \"$@\" \"$here/" + b + ".CFG\"\n"
      "fi\n"
      "echo \"" + b + ".sh: vex-play is neither in $here nor on PATH; install vex-tools to play\" >&2\n"
      "exit 127\n");
}

std::vector<uint8_t> DesktopEntry(std::string_view base, std::string_view title) {
  const std::string b(base);
  std::string name = Trim(DesktopString(JohabToUtf8(title)));
  if (name.empty()) name = b;
  // %k is this entry's own file: NAME.sh is found beside it however the
  // directory was moved. The Exec line's quotes and dollars are escaped
  // twice, once for the value and once for the argument.
  return Bytes(
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=" + name + "\n"
      "Comment=Play " + b + " with vex-play\n"
      "Exec=sh -c \"exec \\\\\"\\\\$(dirname \\\\\"\\\\$0\\\\\")/" + b + ".sh\\\\\"\" %k\n"
      "Icon=vex-play\n"
      "Terminal=false\n"
      "Categories=Game;\n");
}

}  // namespace vex
