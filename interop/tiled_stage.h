#pragma once
// A stage as the Tiled map editor holds it: one tile layer, the cell texts
// and the start as objects, the map's numbers as properties. Texts here are
// UTF-8; the conversion to and from the map files checks every one.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "map_editor/core/map_file.h"

namespace vex {

struct TiledStage {
  std::string title;  // UTF-8
  int music = 0, background = 0, tile_set = 1;
  int start_column = 1, start_row = 1;
  std::array<int, kMapRows * kMapColumns> tiles{};  // row by row, 0-22 as the map file stores them
  struct Text {
    int column = 0, row = 0;
    std::string text;  // UTF-8
  };
  std::vector<Text> texts;
  std::string sheet_image = "TILES.PNG", hero_image = "HERO.PNG";  // the tilesets' pictures
  // What an import read but could not take as it was (said, never dropped
  // in silence); export leaves it empty.
  std::vector<std::string> warnings;
};

// NAME.MAP and NAME.POS as the stage; nullopt (reason in `error`) when a
// text has no UTF-8 form (it holds bytes that are no Johab).
std::optional<TiledStage> StageOfMap(const MapFileData& map, const std::vector<CellText>& texts,
                                     std::string& error);

// The map files' bytes of a stage. Texts longer than a cell text (20
// bytes of Johab), a title over 30 bytes, or characters without a Johab
// form are refused with their cell; so are numbers outside their ranges.
struct StageFiles {
  std::vector<uint8_t> map;
  std::vector<std::string> pos;
  std::string error;
  bool ok() const { return error.empty(); }
};
StageFiles MapOfStage(const TiledStage& stage, std::string_view name);

}  // namespace vex
