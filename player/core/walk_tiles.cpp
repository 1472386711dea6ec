#include "player/core/walk_tiles.h"

#include <string>

namespace vex::player {
namespace {

// SET.WLK: three rows of seven marks as the tiles lie on the sheet, '#'
// for a tile that stops the hero and '.' for one he walks over; blank
// lines, lines beginning with ';' and blanks at a line's end are skipped.
bool ParseWalkTable(std::string_view text, SolidTiles& solid) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int row = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (line.empty() || line.front() == ';') continue;
    if (row >= 3 || line.size() != 7) return false;
    for (size_t k = 0; k < 7; ++k) {
      if (line[k] != '#' && line[k] != '.') return false;
      solid[size_t(row * 7) + k] = line[k] == '#';
    }
    ++row;
  }
  return row == 3;
}

}  // namespace

SolidTiles ReadSolidTiles(GameFiles& files, std::string_view set, Problems& problems) {
  const std::string name = std::string(set) + ".WLK";
  Result<std::vector<uint8_t>> bytes = files.Read(name);
  if (!bytes.ok() || bytes.value.empty()) return {};
  SolidTiles solid{};
  const std::string_view text(reinterpret_cast<const char*>(bytes.value.data()), bytes.value.size());
  if (text.find('\0') != std::string_view::npos || !ParseWalkTable(text, solid)) {
    problems.push_back({ProblemKind::kBrokenFile, name, 0, "", "does not read as a walk table; nothing stops the hero"});
    return {};
  }
  return solid;
}

}  // namespace vex::player
