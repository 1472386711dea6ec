#pragma once
// Reading GNU Unifont's .hex format: one glyph per line, "XXXX:" code point
// then 32 hex digits (8 x 16) or 64 hex digits (16 x 16), rows top to bottom.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace fontgen {

// 16 rows of two bytes; an 8-pixel-wide glyph has its pixels in the left byte.
struct HexGlyph {
  int width = 0;  // 8 or 16
  uint8_t rows[32] = {};
};

using HexFont = std::map<uint32_t, HexGlyph>;

// Reads every glyph of the Basic Multilingual Plane; nullopt when the file
// cannot be read. Malformed lines are skipped.
std::optional<HexFont> ReadHexFont(const std::filesystem::path& path);

}  // namespace fontgen
