/*
 * Reads icon pictures from text into a sheet. The text is cut into lines, then one index walks
 * them, skipping blanks and comments, taking a heading and consuming the picture below it. The
 * first mistake ends the parse with a blank sheet and a line number; icons the text does not
 * mention keep their default pixels.
 */
#include "icon_editor/core/sheet_text.h"

#include <vector>

namespace vex {

namespace {

// The lines are views into text, valid while its buffer lives. A final newline adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

int PixelColour(char ch) {
  if (ch == '.') return 7;
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// "icon K ..." -> K, or 0 when the line is not an icon heading.
int IconHeading(std::string_view line) {
  if (line.substr(0, 5) != "icon ") return 0;
  int k = 0;
  size_t i = 5;
  while (i < line.size() && line[i] == ' ') ++i;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) k = 10 * k + (line[i] - '0');
  // Rejects a number with something stuck to it, such as "icon 3x". Here -1 marks a heading with a
  // bad number, 0 a line that is no heading.
  if (i < line.size() && line[i] != ' ') return -1;
  return k >= 1 && k <= kIconCount ? k : -1;
}

}  // namespace

SheetText ParseSheetText(std::string_view text) {
  SheetText out;
  const auto lines = SplitLines(text);
  auto fail = [&](size_t at, std::string_view why) {
    out.sheet = IconSheet{};
    out.error = "line " + std::to_string(at + 1) + ": " + std::string(why);
    return out;
  };
  size_t i = 0;
  while (i < lines.size()) {
    std::string_view line = lines[i];
    if (line.empty() || line[0] == '#') {
      ++i;
      continue;
    }
    const int k = IconHeading(line);
    if (k <= 0) return fail(i, "expected \"icon K\" with K 1-21");
    for (int v = 0; v < kIconSize; ++v) {
      const size_t at = i + 1 + size_t(v);
      if (at >= lines.size()) return fail(at, "icon ends early");
      // Rows are taken as they come, so a blank or comment line inside a picture is an error.
      if (lines[at].size() != size_t(kIconSize)) return fail(at, "a picture line has 16 characters");
      for (int u = 0; u < kIconSize; ++u) {
        const int c = PixelColour(lines[at][size_t(u)]);
        if (c < 0) return fail(at, "pixels are hex digits or \".\"");
        out.sheet.Set(IconLeft(k) + u, IconTop(k) + v, c);
      }
    }
    i += 1 + kIconSize;
  }
  return out;
}

}  // namespace vex
