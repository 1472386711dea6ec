/*
 * Turns a PlayState into a block of bytes and back again. Numbers go out low byte first and texts
 * behind a length byte. The encoder and the decoder walk the same fields in the same order with no
 * tags between them, so a field added to one must be added to the other at the same place. Reader
 * notes running out of bytes in a flag and reads on; the decoder turns that flag, or a value
 * outside its range, into an empty result.
 */
#include <cstring>

#include "player/core/play_state.h"

namespace vex::player {
namespace {

constexpr std::string_view kSaveSignature = "VEXSAVE1";
// One bit per cell, rounded up to whole bytes: 1800 cells would take 225 bytes, 1801 would take
// 226.
constexpr size_t kGoneBytes = (kCells + 7) / 8;
constexpr size_t kNameLimit = 255;

class Writer {
 public:
  void U8(int v) { bytes.push_back(uint8_t(v)); }
  // Keeps the low 16 bits: -2 goes out as FE FF, and the int16_t cast in Reader makes it -2 again.
  void I16(int v) {
    U8(v & 0xFF);
    U8((v >> 8) & 0xFF);
  }
  void U64(uint64_t v) {
    for (int k = 0; k < 8; ++k) U8(int((v >> (8 * k)) & 0xFF));
  }
  void I32(int32_t v) { U64Part(uint32_t(v), 4); }
  void Text(const std::string& s) {
    // The length has one byte, so a longer text is cut to 255 bytes. A length of 300 would wrap to
    // 44, and the reader would take the remaining bytes for the next fields.
    const size_t n = std::min(s.size(), kNameLimit);
    U8(int(n));
    bytes.insert(bytes.end(), s.begin(), s.begin() + long(n));
  }
  std::vector<uint8_t> bytes;

 private:
  void U64Part(uint64_t v, int n) {
    for (int k = 0; k < n; ++k) U8(int((v >> (8 * k)) & 0xFF));
  }
};

class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& b) : b_(b) {}
  // Goes false at the first read past the end and is not set back, so several fields can be read
  // before one test.
  bool ok = true;
  int U8() {
    if (at_ >= b_.size()) {
      ok = false;
      return 0;
    }
    return b_[at_++];
  }
  int I16() {
    // Separate declarators fix the order of the two reads; inside one expression the order of the
    // calls would be open.
    const int lo = U8(), hi = U8();
    return int16_t(uint16_t(lo | (hi << 8)));
  }
  uint64_t U64() {
    uint64_t v = 0;
    for (int k = 0; k < 8; ++k) v |= uint64_t(U8()) << (8 * k);
    return v;
  }
  int32_t I32() {
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= uint32_t(U8()) << (8 * k);
    return int32_t(v);
  }
  std::string Text() {
    const size_t n = size_t(U8());
    if (!ok || at_ + n > b_.size()) {
      ok = false;
      return {};
    }
    std::string s(b_.begin() + long(at_), b_.begin() + long(at_ + n));
    at_ += n;
    return s;
  }
  bool AtEnd() const { return at_ == b_.size(); }

 private:
  // Held by reference: the bytes must outlive the reader.
  const std::vector<uint8_t>& b_;
  size_t at_ = 0;
};

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

std::vector<uint8_t> EncodeSave(const PlayState& st) {
  Writer w;
  for (char c : kSaveSignature) w.U8(c);
  w.I16(int(st.changes.size()));
  w.I16(st.stage);
  w.I16(st.column);
  w.I16(st.row);
  w.I16(int(st.facing));
  const Variables& v = st.vars;
  for (int x : {v.temp, v.use, v.coins, v.strength, v.maximum, v.stake}) w.I16(x);
  for (int x : v.numbers) w.I16(x);
  int shown = 0;
  // One bit per variable: with numbers 0 and 3 shown the word is 1 + 8 = 9.
  for (int k = 0; k < kNumberVariables; ++k) shown |= v.shown[size_t(k)] ? 1 << k : 0;
  w.I16(shown);
  w.U8(st.ending_reached);
  w.U8(st.game_over);
  w.U64(st.random);
  w.U64(uint64_t(st.ticks_ms));
  w.I32(st.steps);
  w.I16(int(st.items.size()));
  for (const std::string& item : st.items) w.Text(item);
  w.I16(int(st.sections_run.size()));
  for (const std::string& s : st.sections_run) w.Text(s);
  for (const StageChanges& ch : st.changes) {
    w.U8(ch.touched);
    // An untouched stage costs this one byte; the decoder skips its tiles and texts in the same
    // way.
    if (!ch.touched) continue;
    for (int16_t t : ch.tiles) w.I16(t);
    // Cell b * 8 + bit sits in bit `bit` of byte b, so cell 10 is bit 2 of byte 1. The bound on
    // kCells keeps the last byte from reaching past the array.
    for (size_t b = 0; b < kGoneBytes; ++b) {
      int byte = 0;
      for (size_t bit = 0; bit < 8 && b * 8 + bit < size_t(kCells); ++bit)
        byte |= ch.text_gone[b * 8 + bit] ? 1 << bit : 0;
      w.U8(byte);
    }
  }
  return w.bytes;
}

std::optional<PlayState> DecodeSave(const std::vector<uint8_t>& bytes, size_t stage_count) {
  // The size test comes first, so that memcmp does not read past a short input.
  if (bytes.size() < kSaveSignature.size() ||
      std::memcmp(bytes.data(), kSaveSignature.data(), kSaveSignature.size()) != 0)
    return std::nullopt;
  Reader r(bytes);
  for (size_t k = 0; k < kSaveSignature.size(); ++k) r.U8();
  PlayState st;
  if (size_t(r.I16()) != stage_count || stage_count == 0) return std::nullopt;
  st.stage = r.I16();
  st.column = r.I16();
  st.row = r.I16();
  const int facing = r.I16();
  if (!InRange(st.stage, 1, int(stage_count)) || !InRange(st.column, 1, kMapColumns) ||
      !InRange(st.row, 1, kMapRows) || !InRange(facing, 1, 4))
    return std::nullopt;
  st.facing = Facing(facing);
  Variables& v = st.vars;
  for (int* x : {&v.temp, &v.use, &v.coins, &v.strength, &v.maximum, &v.stake}) *x = r.I16();
  for (int& x : v.numbers) x = r.I16();
  const int shown = r.I16();
  if (shown & ~((1 << kNumberVariables) - 1)) return std::nullopt;  // no such variable
  for (int k = 0; k < kNumberVariables; ++k) v.shown[size_t(k)] = (shown >> k) & 1;
  if (v.coins < 0 || v.maximum < 0 || !InRange(v.strength, 0, v.maximum) || v.stake < 0) return std::nullopt;
  const int ending = r.U8(), lost = r.U8();
  if (ending > 1 || lost > 1) return std::nullopt;
  st.ending_reached = ending;
  st.game_over = lost;
  st.random = r.U64();
  st.ticks_ms = int64_t(r.U64());
  st.steps = r.I32();
  const int items = r.I16();
  if (!InRange(items, 0, kMaxItems)) return std::nullopt;
  // Testing ok ends the loop on a cut-off file instead of running through a large count.
  for (int k = 0; k < items && r.ok; ++k) {
    std::string item = r.Text();
    if (item.empty()) return std::nullopt;
    st.items.push_back(std::move(item));
  }
  const int sections = r.I16();
  if (sections < 0) return std::nullopt;
  for (int k = 0; k < sections && r.ok; ++k) st.sections_run.push_back(r.Text());
  st.changes.resize(stage_count);
  for (StageChanges& ch : st.changes) {
    const int touched = r.U8();
    if (touched > 1) return std::nullopt;
    ch.touched = touched;
    if (!ch.touched) continue;
    for (int16_t& t : ch.tiles) {
      t = int16_t(r.I16());
      if (!InRange(t, 0, 21)) return std::nullopt;
    }
    for (size_t b = 0; b < kGoneBytes; ++b) {
      const int byte = r.U8();
      for (size_t bit = 0; bit < 8 && b * 8 + bit < size_t(kCells); ++bit) ch.text_gone[b * 8 + bit] = (byte >> bit) & 1;
    }
    if (!r.ok) return std::nullopt;
  }
  // Bytes left over after the last stage refuse the save just as missing ones do.
  if (!r.ok || !r.AtEnd()) return std::nullopt;
  return st;
}

}  // namespace vex::player
