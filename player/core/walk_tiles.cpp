/*
 * Reads a tile set's walk table into flags of solid tiles; whatever goes wrong, the result has no
 * solid tile, so the game can go on.
 */
#include "player/core/walk_tiles.h"

#include <string>

#include "map_editor/core/walk_table.h"

namespace vex::player {

SolidTiles ReadSolidTiles(GameFiles& files, std::string_view set, Problems& problems) {
  const std::string name = WalkFileName(set);
  Result<std::vector<uint8_t>> bytes = files.Read(name);
  // A missing or empty file adds no problem, unlike the two cases below.
  if (!bytes.ok() || bytes.value.empty()) return {};
  if (bytes.value.size() > kWalkFileLimit) {
    problems.push_back({ProblemKind::kBrokenFile, name, 0, "", "is too large for a walk table; nothing stops the hero"});
    return {};
  }
  const DecodedWalkTable table = DecodeWalkTable(bytes.value);
  if (!table.ok()) {
    problems.push_back({ProblemKind::kBrokenFile, name, 0, "",
                        "does not read as a walk table (" + WalkFaultText(table.fault) + "); nothing stops the hero"});
    return {};
  }
  SolidTiles solid{};
  // Tiles count from 1 and the array from 0: tile 8 is solid[7].
  for (int tile = 1; tile <= kTileKinds; ++tile) solid[size_t(tile - 1)] = table.table.Solid(tile);
  return solid;
}

}  // namespace vex::player
