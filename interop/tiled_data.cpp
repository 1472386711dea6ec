/*
 * Converts between Tiled's layer and object data and a stage's cells. Layer text goes through
 * DecodeLayerData, which parses CSV or undoes base64 and compression and insists on a full map of
 * cells; TilesOfGids then turns the numbers into tiles, relying on that count as it writes
 * straight into the stage. The rest places objects in cells, chooses between an object's name and
 * its text property, and words refusals. The three functions that take an `error` fill it when
 * they refuse.
 */
#include "interop/tiled_data.h"

#include <zlib.h>

#include <charconv>
#include <cmath>

namespace vex {
namespace {

constexpr size_t kCells = size_t(kMapRows * kMapColumns);

// Shifts in six bits a digit and emits a byte once eight are waiting. Padding and whitespace are
// skipped wherever they stand, and spare bits at the end are dropped: "TWE=" brings 18 bits, which
// give the two bytes of "Ma" and leave 2 over.
std::optional<std::vector<uint8_t>> Base64(std::string_view text) {
  std::vector<uint8_t> out;
  uint32_t buffer = 0;
  int bits = 0;
  for (char ch : text) {
    int v;
    if (ch >= 'A' && ch <= 'Z')
      v = ch - 'A';
    else if (ch >= 'a' && ch <= 'z')
      v = ch - 'a' + 26;
    else if (ch >= '0' && ch <= '9')
      v = ch - '0' + 52;
    else if (ch == '+')
      v = 62;
    else if (ch == '/')
      v = 63;
    else if (ch == '=' || ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t')
      continue;
    else
      return std::nullopt;
    buffer = (buffer << 6) | uint32_t(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // Bits already emitted are still above these eight; the cast cuts them off.
      out.push_back(uint8_t(buffer >> bits));
    }
  }
  return out;
}

// zlib or gzip, told by the header; never more than one layer's bytes.
std::optional<std::vector<uint8_t>> Inflate(const std::vector<uint8_t>& in) {
  // Room for 1800 cells of 4 bytes and one byte more. A layer of 7201 bytes then fails the
  // caller's multiple-of-4 check, and a longer one fills the buffer before Z_STREAM_END, so a
  // small input cannot grow without limit.
  std::vector<uint8_t> out(kCells * 4 + 1);
  z_stream z{};
  // 15 is the largest window; adding 32 lets zlib detect the header itself, so gzip data labelled
  // zlib still reads.
  if (inflateInit2(&z, 15 + 32) != Z_OK) return std::nullopt;
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = uInt(in.size());
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  // All input and output space is given at once, so a cut-off stream also ends in something other
  // than Z_STREAM_END.
  int r = inflate(&z, Z_FINISH);
  size_t produced = out.size() - z.avail_out;
  inflateEnd(&z);
  if (r != Z_STREAM_END) return std::nullopt;
  out.resize(produced);
  return out;
}

// Commas and whitespace separate alike, and a run of them counts once: "1,,2" gives two numbers,
// not an empty cell between. A minus sign or a value over 32 bits makes from_chars fail, which
// refuses the whole text.
std::optional<std::vector<uint32_t>> Csv(std::string_view text) {
  std::vector<uint32_t> out;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t' || *p == ',')) ++p;
    if (p == end) break;
    uint32_t v = 0;
    auto r = std::from_chars(p, end, v);
    if (r.ec != std::errc()) return std::nullopt;
    out.push_back(v);
    p = r.ptr;
    // One number too many is enough for the caller's count check to refuse, so the rest is not
    // read; the message then says 1801 whatever the true count.
    if (out.size() > kCells) break;
  }
  return out;
}

}  // namespace

std::optional<std::vector<uint32_t>> DecodeLayerData(std::string_view text, std::string_view encoding,
                                                     std::string_view compression, std::string& error) {
  std::optional<std::vector<uint32_t>> gids;
  if (encoding == "csv") {
    gids = Csv(text);
    if (!gids) error = "the layer's CSV holds something other than numbers";
  } else if (encoding == "base64") {
    auto bytes = Base64(text);
    if (bytes && (compression == "zlib" || compression == "gzip"))
      bytes = Inflate(*bytes);
    else if (bytes && !compression.empty()) {
      error = "layer compression " + std::string(compression) + " is not read (use CSV, zlib or gzip)";
      return std::nullopt;
    }
    // Catches three failures at once: a character outside base64, a stream that did not inflate,
    // and bytes that do not make whole cells.
    if (!bytes || bytes->size() % 4 != 0) {
      error = "the layer's base64 data does not decode";
      return std::nullopt;
    }
    gids.emplace();
    // The low byte comes first: 0x05, 0, 0, 0x80 make 0x80000005, tile 5 with a flip bit.
    for (size_t k = 0; k + 3 < bytes->size(); k += 4)
      gids->push_back(uint32_t((*bytes)[k]) | uint32_t((*bytes)[k + 1]) << 8 |
                      uint32_t((*bytes)[k + 2]) << 16 | uint32_t((*bytes)[k + 3]) << 24);
  } else {
    error = "layer encoding '" + std::string(encoding) + "' is not read (use CSV or base64)";
    return std::nullopt;
  }
  // An empty layer arrives here as 0 cells and is refused too.
  if (gids && gids->size() != kCells) {
    error = "the layer holds " + std::to_string(gids->size()) + " cells; a map has 36 x 50";
    return std::nullopt;
  }
  return gids;
}

// Only the map's very last cell goes without a comma, so the other rows end in a comma before
// their line break.
std::string LayerCsv(const TiledStage& stage) {
  std::string out = "\n";
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      out += std::to_string(stage.tiles[size_t(row * kMapColumns + column)]);
      if (row + 1 < kMapRows || column + 1 < kMapColumns) out += ',';
    }
    out += '\n';
  }
  return out;
}

// `gids` must not be longer than stage.tiles. On a refusal the cells before the bad one are
// already written.
bool TilesOfGids(const std::vector<uint32_t>& gids, const std::vector<uint32_t>& firsts, TiledStage& stage,
                 std::string& error) {
  // With a first number missing, the numbering falls back to 1 for the sheet and kStartGid for the
  // marker.
  uint32_t sheet = firsts.empty() ? 1 : firsts[0];
  uint32_t marker = firsts.size() > 1 ? firsts[1] : uint32_t(kStartGid);
  for (size_t k = 0; k < gids.size(); ++k) {
    uint32_t gid = gids[k] & ~kTiledFlipBits;
    int tile = -1;
    // The marker is tested before the sheet's range, so it wins if the two overlap. Tile 0 is the
    // empty cell, hence the + 1: with the sheet starting at 2, number 6 becomes tile 5.
    if (gid == 0)
      tile = 0;
    else if (gid == marker)
      tile = kStartTile;
    else if (gid >= sheet && gid < sheet + uint32_t(kAttributeTiles))
      tile = int(gid - sheet) + 1;
    if (tile < 0) {
      error = "cell (" + std::to_string(k % kMapColumns + 1) + ", " + std::to_string(k / kMapColumns + 1) +
              "): tile " + std::to_string(gid) + " is none of the sheet's 21 tiles or the start marker";
      return false;
    }
    stage.tiles[k] = tile;
  }
  return true;
}

// NaN needs the isfinite test, because comparing it with the limit is false and would let it
// through.
bool BoxNearMap(const ObjectBox& box) {
  for (double v : {box.x, box.y, box.width, box.height})
    if (!std::isfinite(v) || std::fabs(v) > kMaxCoordinate) return false;
  return true;
}

// `column` and `row` serve only the message.
std::optional<std::string> TextOfObject(const ObjectTexts& o, int column, int row, std::string& error) {
  if (!o.text || *o.text == o.name) return o.name;
  std::string where = "the object at cell (" + std::to_string(column) + ", " + std::to_string(row) + ")";
  std::string both = "its name \"" + o.name + "\" and its text property \"" + *o.text + "\"";
  // Name and text differ by now, so at most one of them equals `exported` and the order of these
  // two tests does not matter.
  if (o.exported && *o.exported == o.name) return *o.text;  // the property was edited
  if (o.exported && *o.exported == *o.text) return o.name;  // the name was edited
  if (o.exported)
    error = where + ": " + both + " were both changed since export (it held \"" + *o.exported +
            "\"); make them the same";
  else
    error = where + ": " + both + " disagree and nothing tells which was edited; make them the same";
  return std::nullopt;
}

std::string MapSizeWords(long long width, long long height, long long tile_width, long long tile_height) {
  return "the map is " + std::to_string(width) + " x " + std::to_string(height) + " cells of " +
         std::to_string(tile_width) + " x " + std::to_string(tile_height) +
         " pixels; a stage is 36 x 50 cells of 16 x 16";
}

std::string LayerCountWords(int tile_layers) {
  return "the map has " + std::to_string(tile_layers) +
         " tile layers; a stage has one (merge them in Tiled: Layer, Merge Layer Down)";
}

std::string TilesetCountWords(int tilesets) {
  return "the map has " + std::to_string(tilesets) +
         " tilesets; a stage has two, the sheet's 21 tiles and the start marker, as export wrote them";
}

std::string TileSizeWords(const std::string& tileset, long long width, long long height) {
  return "tileset " + tileset + " has tiles of " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels; a stage's tiles are 16 x 16";
}

void WarnMissingTitle(TiledStage& stage) {
  stage.warnings.push_back("the map has no property title: the stage's title is left empty");
}

// Cells are 16 pixels wide and count from 1. A tile object of 16 x 16 at x 560, y 800 has its
// middle at (568, 792), which is column 36, row 50. Floor, unlike a plain cast, sends -8 to cell 0
// rather than 1, so objects just off the map stay outside. Nothing is clamped, and the box should
// have passed BoxNearMap first.
void CellOfObject(const ObjectBox& box, int& column, int& row) {
  double middle_y = box.tile ? box.y - box.height / 2 : box.y + box.height / 2;
  column = int(std::floor((box.x + box.width / 2) / 16)) + 1;
  row = int(std::floor(middle_y / 16)) + 1;
}

}  // namespace vex
