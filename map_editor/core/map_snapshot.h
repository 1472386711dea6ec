#pragma once
// A map document and its tile counts as one string of bytes, exactly as
// they are in memory: what the undo history and the recovery copy keep.
// The file name is not part of it (undo never renames a map).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "map_editor/core/map_document.h"

namespace vex {

struct MapSnapshot {
  MapDocument doc;
  TileCounts counts{};
};

std::vector<uint8_t> EncodeMapSnapshot(const MapDocument& doc, const TileCounts& counts);
// nullopt for bytes that are not a whole snapshot. The document's file
// name is left as the default.
std::optional<MapSnapshot> DecodeMapSnapshot(const std::vector<uint8_t>& bytes);

// What is wrong, in words, with a snapshot read from outside (a recovery
// copy) as NAME.MAP and NAME.POS would hold it for a game of
// `music_count` music files and `icon_count` tile sets; "" when nothing.
// The same limits the editor keeps while it edits: background 0-15, tile
// set 1-icon_count, music 0-music_count, a title of 30 bytes and cell
// texts of 20 without control bytes, the start marker on its cell and
// nowhere else. The counts are not checked: the taker counts the grid.
std::string CheckMapSnapshot(const MapSnapshot& snapshot, int music_count, int icon_count);

}  // namespace vex
