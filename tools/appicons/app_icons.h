#pragma once
// Each program's desktop icon is one tile of our own sheets, enlarged pixel
// for pixel so the 16-colour art stays sharp at every size.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "icon_editor/core/icon_file.h"
#include "platform/base/palette16.h"

namespace vex {

struct AppIconSource {
  std::string_view program;
  std::string_view sheet;  // under the data folder
  int icon;                // 1..21
  int mask;                // 0: opaque; else the icon whose white pixels are see-through
};

inline constexpr AppIconSource kAppIcons[] = {
    {"vex-icon", "vex-icon.icn", 3, 0},   // the spray tool
    {"vex-map", "demo/FIELD.ICN", 6, 0},  // a tree of the demo's meadow
    {"vex-conv", "demo/HERO.ICN", 1, 8},  // the hero the converter's games are played with
    {"vex-play", "demo/HERO.ICN", 4, 11}, // the hero on his way, facing right
};

inline constexpr std::array<int, 5> kAppIconSizes = {16, 32, 48, 64, 128};

// Rows of RGBA pixels, top row first.
struct RgbaImage {
  int size = 0;
  std::vector<uint8_t> rgba;  // size * size * 4
  std::array<uint8_t, 4> At(int x, int y) const;
};

// size must be a multiple of 16.
RgbaImage RenderAppIcon(const IconSheet& sheet, const AppIconSource& source, int size,
                        const Palette16& palette);

// Empty or why the file could not be written.
std::string WriteRgbaPng(const std::string& path, const RgbaImage& image);

}  // namespace vex
