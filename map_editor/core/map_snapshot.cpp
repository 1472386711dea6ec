/*
 * Packs a map document and its tile counts into one run of bytes and reads it back. Encoding
 * writes a tag, the title, five numbers, the counts, the tiles and the texts with no field names,
 * so decoding must read the same fields in the same order. A failed read sets a flag that stays
 * set, which lets decoding run on and judge the whole snapshot once at its end.
 */
#include "map_editor/core/map_snapshot.h"

#include <string_view>

namespace vex {

namespace {

constexpr std::string_view kTag = "VEXMAP1";

// Low byte first: 300 becomes 44, 1. Bits above the lowest 16 are dropped.
void PutWord(std::vector<uint8_t>& out, int v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t((v >> 8) & 0xFF));
}

void PutText(std::vector<uint8_t>& out, const std::string& s) {
  PutWord(out, int(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

struct Reader {
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
  bool ok = true;
  int Word() {
    if (at + 2 > bytes.size()) return ok = false, 0;
    // The 16-bit cast brings the sign back: 255, 255 reads as -1.
    const int v = int16_t(bytes[at] | bytes[at + 1] << 8);
    at += 2;
    return v;
  }
  std::string Text() {
    // Lengths are unsigned: 40000 comes out of Word as -25536 and is turned back here.
    const int n = uint16_t(Word());
    if (!ok || at + size_t(n) > bytes.size()) return ok = false, std::string();
    std::string s(bytes.begin() + long(at), bytes.begin() + long(at) + n);
    at += size_t(n);
    return s;
  }
};

}  // namespace

std::vector<uint8_t> EncodeMapSnapshot(const MapDocument& doc, const TileCounts& counts) {
  std::vector<uint8_t> out(kTag.begin(), kTag.end());
  PutText(out, doc.title);
  for (int v : {doc.start_column, doc.start_row, doc.tile_set, doc.music, doc.background}) PutWord(out, v);
  for (int c : counts) PutWord(out, c);
  // Tiles first, then texts: a change of one cell stays one short run of bytes.
  for (int r = 1; r <= kMapRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c) PutWord(out, doc.Tile(r, c));
  for (int r = 1; r <= kMapRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c) PutText(out, doc.Text(r, c));
  return out;
}

std::optional<MapSnapshot> DecodeMapSnapshot(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < kTag.size() || !std::equal(kTag.begin(), kTag.end(), bytes.begin())) return std::nullopt;
  Reader in{bytes, kTag.size()};
  MapSnapshot s;
  MapDocument& d = s.doc;
  d.title = in.Text();
  d.start_column = in.Word();
  d.start_row = in.Word();
  d.tile_set = in.Word();
  d.music = in.Word();
  d.background = in.Word();
  for (int& c : s.counts) c = in.Word();
  for (int r = 1; r <= kMapRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c) {
      const int tile = in.Word();
      if (tile < 0 || tile >= kTileNumbers) in.ok = false;
      d.SetTile(r, c, tile);
    }
  for (int r = 1; r <= kMapRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c) d.SetText(r, c, in.Text());
  // Leftover bytes are refused as well as missing ones.
  if (!in.ok || in.at != bytes.size() || !MapDocument::InGrid(d.start_row, d.start_column)) return std::nullopt;
  return s;
}

}  // namespace vex
