#pragma once
// A whole map as one picture: 36 x 50 cells of 16 x 16 pixels (576 x 800),
// drawn as the map editor draws its cells: the tiles of the map's sheet,
// empty cells in the background colour, the start marker of the hero sheet
// and, with marks, the frame of each cell that holds a text in its
// attribute's colour.

#include <cstdint>
#include <vector>

#include "icon_editor/core/icon_file.h"
#include "map_editor/core/map_document.h"
#include "platform/base/palette16.h"

namespace vex {

inline constexpr int kMapPngWidth = kMapColumns * kIconSize;  // 576
inline constexpr int kMapPngHeight = kMapRows * kIconSize;    // 800

// The colour indexes, row by row.
std::vector<uint8_t> MapPixels(const MapDocument& doc, const IconSheet& tiles, const IconSheet& hero,
                               bool marks);
std::vector<uint8_t> MapPng(const MapDocument& doc, const IconSheet& tiles, const IconSheet& hero, bool marks,
                            const Palette16& palette);

}  // namespace vex
