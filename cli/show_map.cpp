// Maps as a grid of tile characters with their cell texts, and a tile
// set's automatic attributes.

#include "cli/show.h"
#include "map_editor/core/map_file.h"
#include "platform/text.h"

namespace vex::cli {
namespace {

// One character a cell: "." empty, 1-9 and A-L for tiles 1-21, "@" start.
char TileChar(int tile) {
  if (tile == 0) return '.';
  if (tile == kStartTile) return '@';
  // The tile number is the index: 9 gives "9", 10 gives "A" and 21 gives "L". Tiles other than 0
  // and the start tile must lie in 1-21.
  return "0123456789ABCDEFGHIJKL"[tile];
}

std::string Header(const MapFileData& m) {
  return "title: " + RightTrim(m.title) + "\nstart: column " + std::to_string(m.start_column) + ", row " +
         std::to_string(m.start_row) + "\ntile set: " + std::to_string(m.tile_set) +
         "\nmusic: " + std::to_string(m.music) + "\nbackground: " + std::to_string(m.background) + "\n";
}

std::string Grid(const MapFileData& m) {
  std::string out = "\ntiles (. empty, 1-9 A-L tiles 1-21, @ start), columns 1-36:\n    ";
  // The ruler shows the last digit of each column, so column 10 reads 0 and column 36 reads 6. The
  // four blanks before it match the width of the row labels.
  for (int c = 1; c <= kMapColumns; ++c) out += char('0' + c % 10);
  out += '\n';
  for (int r = 1; r <= kMapRows; ++r) {
    char label[8];
    std::snprintf(label, sizeof label, "%3d ", r);
    out += label;
    for (int c = 1; c <= kMapColumns; ++c) {
      // The header's start position wins over the tile stored in that cell, which is then not
      // shown. A start tile elsewhere in the grid prints as "@" too.
      bool start = c == m.start_column && r == m.start_row;
      out += start ? '@' : TileChar(m.Tile(r, c));
    }
    out += '\n';
  }
  return out;
}

}  // namespace

Shown ShowMap(const Bytes& bytes, const std::vector<std::string>& pos_lines) {
  std::optional<MapFileData> map = DecodeMap(bytes);
  if (!map) return {"", "does not read as a map (shorter than 3800 bytes)"};
  std::string out = Header(*map) + Grid(*map);
  std::vector<CellText> texts = DecodePos(pos_lines);
  out += "\ncell texts (column,row: text): " + std::to_string(texts.size()) + "\n";
  for (const CellText& t : texts) out += std::to_string(t.column) + "," + std::to_string(t.row) + ": " + t.text + "\n";
  return {out, ""};
}

// Gives no error of its own: the text is whatever DecodeAttributes makes of the bytes.
Shown ShowAttributes(const Bytes& bytes) {
  AutoAttributes attributes = DecodeAttributes(bytes);
  std::string out = "automatic attributes of tiles 1-21:\n";
  // Tiles count from 1 but the array from 0, so tile 21 reads element 20.
  for (int k = 1; k <= kAttributeTiles; ++k) out += std::to_string(k) + ": " + attributes[size_t(k - 1)] + "\n";
  return {out, ""};
}

}  // namespace vex::cli
