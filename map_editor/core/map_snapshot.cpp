/*
 * Turns a document and its counts into one run of bytes and back, and checks a decoded snapshot
 * against the editor's limits. The bytes are a tag, the title, five header words, the counts, the
 * tiles and the texts. Nothing marks the fields, so encoder and decoder must keep the same order.
 * Decoding tests only that the bytes are whole and that tiles and start cell are in range; the
 * other limits are left to CheckMapSnapshot, which a caller must run separately.
 */
#include "map_editor/core/map_snapshot.h"

#include <algorithm>
#include <string_view>

#include "hangul/text/johab.h"

namespace vex {

namespace {

constexpr std::string_view kTag = "VEXMAP1";

// Keeps the low 16 bits, low byte first. Negative numbers survive because Word extends the sign:
// -1 is stored as FF FF and read as -1.
void PutWord(std::vector<uint8_t>& out, int v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t((v >> 8) & 0xFF));
}

// The length goes first as one word, so a text may have at most 65535 bytes.
void PutText(std::vector<uint8_t>& out, const std::string& s) {
  PutWord(out, int(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

// Reads forward through bytes it does not own. A failed read clears ok, which is never set again,
// so the decoder can read all fields and test ok once at the end.
struct Reader {
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
  bool ok = true;
  int Word() {
    if (at + 2 > bytes.size()) return ok = false, 0;
    const int v = int16_t(bytes[at] | bytes[at + 1] << 8);
    at += 2;
    return v;
  }
  std::string Text() {
    // Word gives a signed number; the cast makes lengths above 32767 positive again. A length of
    // 37000 arrives as -28536 and becomes 37000.
    const int n = uint16_t(Word());
    if (!ok || at + size_t(n) > bytes.size()) return ok = false, std::string();
    std::string s(bytes.begin() + long(at), bytes.begin() + long(at) + n);
    at += size_t(n);
    return s;
  }
};

std::string Range(int lo, int hi) { return std::to_string(lo) + "~" + std::to_string(hi); }

// The unsigned cast matters where char is signed: Johab bytes from 0x80 up would otherwise be
// negative and count as control bytes.
bool HasControlByte(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

}  // namespace

// Returns at the first fault found, so the message names one problem even when there are several.
std::string CheckMapSnapshot(const MapSnapshot& s, int music_count, int icon_count) {
  const MapDocument& d = s.doc;
  if (d.background < 0 || d.background > 15)
    return std::string("배경색 "_j) + std::to_string(d.background) + std::string(" 은 0~15 밖이에요."_j);
  // With no tile sets at all, set 1 is still accepted, the same floor LoadMap uses.
  if (d.tile_set < 1 || d.tile_set > std::max(icon_count, 1))
    return std::string("타일 세트 "_j) + std::to_string(d.tile_set) + std::string(" 은 "_j) +
           Range(1, std::max(icon_count, 1)) + std::string(" 밖이에요."_j);
  if (d.music < 0 || d.music > std::max(music_count, 0))
    return std::string("음악 "_j) + std::to_string(d.music) + std::string(" 은 "_j) + Range(0, std::max(music_count, 0)) +
           std::string(" 밖이에요."_j);
  if (d.title.size() > kTitleBytes || HasControlByte(d.title)) return std::string("맵 이름이 너무 길거나 깨졌어요."_j);
  for (int r = 1; r <= kMapRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c) {
      const std::string& text = d.Text(r, c);
      if (text.size() > kCellTextBytes || HasControlByte(text))
        return std::to_string(c) + "," + std::to_string(r) + std::string(" 칸의 글이 너무 길거나 깨졌어요."_j);
      // Comparing the two answers catches both faults: a marker on another cell and a start cell
      // without one.
      if ((d.Tile(r, c) == kStartTile) != d.IsStart(r, c)) return std::string("시작 위치 표시가 맞지 않아요."_j);
    }
  return {};
}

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
  // The size is tested first because std::equal would read past the end of a shorter vector.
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
      // A bad tile number only clears ok; the loops run on and the result is dropped at the end.
      if (tile < 0 || tile >= kTileNumbers) in.ok = false;
      d.SetTile(r, c, tile);
    }
  for (int r = 1; r <= kMapRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c) d.SetText(r, c, in.Text());
  // Bytes left over are refused like missing ones: a whole snapshot ends exactly at its last text.
  if (!in.ok || in.at != bytes.size() || !MapDocument::InGrid(d.start_row, d.start_column)) return std::nullopt;
  return s;
}

}  // namespace vex
