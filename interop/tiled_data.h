#pragma once
// The pieces both Tiled formats share: the tile numbers of a layer in any
// of the encodings Tiled writes (CSV, base64, base64 with zlib or gzip),
// the tilesets' first numbers, and where an object lies.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interop/tiled_stage.h"

namespace vex {

// Tiled keeps flips in the top bits of a tile number.
inline constexpr uint32_t kTiledFlipBits = 0xF0000000u;
inline constexpr int kStartGid = 22;  // the second tileset: the start marker

std::optional<std::vector<uint32_t>> DecodeLayerData(std::string_view text, std::string_view encoding,
                                                     std::string_view compression, std::string& error);
std::string LayerCsv(const TiledStage& stage);

// Layer numbers to tile numbers: 0 empty, the first tileset's 21 tiles
// 1-21, the marker tileset 22. `firsts` are the tilesets' first numbers in
// file order (the sheet first, then the marker).
bool TilesOfGids(const std::vector<uint32_t>& gids, const std::vector<uint32_t>& firsts, TiledStage& stage,
                 std::string& error);

// The cell under an object's middle; a tile object stands on its y.
struct ObjectBox {
  double x = 0, y = 0, width = 0, height = 0;
  bool tile = false;
};
void CellOfObject(const ObjectBox& box, int& column, int& row);
// Is every number of the box finite and near enough to the map to name a
// cell? (1e300 or inf would overflow the cell's int.)
inline constexpr double kMaxCoordinate = 1e6;
bool BoxNearMap(const ObjectBox& box);

// An object's text. Export writes it three times: as the name (what Tiled
// shows), as the property `text`, and as the property `exported`, which
// only says what the other two held then. When name and text disagree the
// one still equal to `exported` is the one left alone and the other wins;
// when neither is (both edited) or there is no `exported` to tell, the
// object is refused in words (nullopt, `error` set).
struct ObjectTexts {
  std::string name;
  std::optional<std::string> text, exported;
};
std::optional<std::string> TextOfObject(const ObjectTexts& o, int column, int row, std::string& error);

// The words for a map of another size than a stage's.
std::string MapSizeWords(long long width, long long height, long long tile_width, long long tile_height);
// A stage has one tile layer and two tilesets (the sheet, the start marker).
std::string LayerCountWords(int tile_layers);
std::string TilesetCountWords(int tilesets);
std::string TileSizeWords(const std::string& tileset, long long width, long long height);
// Warnings for what the map lacks that a stage has: the title property.
void WarnMissingTitle(TiledStage& stage);

}  // namespace vex
