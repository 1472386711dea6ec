#pragma once
// A map document and its tile counts as one string of bytes, exactly as
// they are in memory: what the undo history and the recovery copy keep.
// The file name is not part of it (undo never renames a map).

#include <cstdint>
#include <optional>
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

}  // namespace vex
