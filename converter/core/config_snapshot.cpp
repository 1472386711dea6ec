/*
 * Packs a config into a tag, seven texts and three lists, and unpacks it again. Lengths and counts
 * are 16-bit words, low byte first. Both directions walk the texts through the same pointer array,
 * and decoding accepts the bytes only if they end exactly where the last list does.
 */
#include "converter/core/config_snapshot.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace vex {

namespace {

constexpr std::string_view kTag = "VEXCFG1";

// Keeps the low 16 bits, so v must be below 65536; 258 is stored as 02 01.
void PutWord(std::vector<uint8_t>& out, size_t v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t((v >> 8) & 0xFF));
}

void PutText(std::vector<uint8_t>& out, const std::string& s) {
  PutWord(out, s.size());
  out.insert(out.end(), s.begin(), s.end());
}

struct Reader {
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
  bool ok = true;
  // A failed read returns 0 and clears ok, which nothing sets again, so callers can test it once
  // at the end.
  size_t Word() {
    if (at + 2 > bytes.size()) return ok = false, 0;
    const size_t v = size_t(bytes[at] | bytes[at + 1] << 8);
    at += 2;
    return v;
  }
  std::string Text() {
    const size_t n = Word();
    if (!ok || at + n > bytes.size()) return ok = false, std::string();
    std::string s(bytes.begin() + long(at), bytes.begin() + long(at + n));
    at += n;
    return s;
  }
};

// The seven texts in field order, so encoding and decoding cannot disagree.
template <class Config>
auto Texts(Config& c) {
  return std::array{&c.title,     &c.subtitle,      &c.author,        &c.board_icon,
                    &c.hero_icon, &c.start_message, &c.ending_message};
}

}  // namespace

std::vector<uint8_t> EncodeConfigSnapshot(const GameConfig& config) {
  std::vector<uint8_t> out(kTag.begin(), kTag.end());
  for (const std::string* t : Texts(config)) PutText(out, *t);
  for (const auto& list : config.lists) {
    PutWord(out, list.size());
    for (const std::string& name : list) PutText(out, name);
  }
  return out;
}

std::optional<GameConfig> DecodeConfigSnapshot(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < kTag.size() || !std::equal(kTag.begin(), kTag.end(), bytes.begin())) return std::nullopt;
  Reader r{bytes, kTag.size()};
  GameConfig c;
  for (std::string* t : Texts(c)) *t = r.Text();
  for (auto& list : c.lists) {
    const size_t n = r.Word();
    // Checked before the loop, so a damaged count cannot grow the list past 100 names.
    if (n > size_t(kConfigListCapacity)) return std::nullopt;
    for (size_t k = 0; k < n && r.ok; ++k) list.push_back(r.Text());
  }
  if (!r.ok || r.at != bytes.size()) return std::nullopt;
  return c;
}

}  // namespace vex
