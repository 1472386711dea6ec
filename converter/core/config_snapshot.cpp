/*
 * Packs a config into one byte string and unpacks it again. The layout is a tag, seven texts, then
 * each list as a count followed by its names, with every text preceded by its length. Decoding
 * checks only the framing and the list lengths; whether texts and names suit a config file is left
 * to CheckConfigSnapshot, so bytes from outside need both.
 */
#include "converter/core/config_snapshot.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "hangul/text/johab.h"
#include "platform/base/files.h"

namespace vex {

namespace {

constexpr std::string_view kTag = "VEXCFG1";

// Low byte first: 300 (0x012C) is stored as 2C 01. Higher bits are dropped, so a length or count
// must stay below 65536.
void PutWord(std::vector<uint8_t>& out, size_t v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t((v >> 8) & 0xFF));
}

void PutText(std::vector<uint8_t>& out, const std::string& s) {
  PutWord(out, s.size());
  out.insert(out.end(), s.begin(), s.end());
}

// Reads on from `at`. Once a read runs past the end, ok stays false, so a caller may read several
// items and test it once at the end. The bytes are held by reference and must outlive the reader.
struct Reader {
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
  bool ok = true;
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

// The cast matters: where char is signed, Johab bytes from 0x80 up are negative and would count as
// control bytes.
bool HasControlByte(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

bool IsBaseName(std::string_view name) {
  return !name.empty() && name.size() <= kSlotBytes && name.find('.') == std::string_view::npos &&
         IsPlainFileName(name);
}

// Shows at most 16 bytes, with control bytes as "?", so that a broken name cannot spoil the
// message.
std::string BadName(std::string_view name) {
  std::string shown;
  for (char c : name.substr(0, 16)) shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  return shown + std::string(": 게임 폴더의 파일명이 아니에요."_j);
}

}  // namespace

// Stops at the first problem found.
std::string CheckConfigSnapshot(const GameConfig& c) {
  for (const std::string* t : {&c.title, &c.subtitle, &c.author})
    if (t->size() > kHeaderRecordBytes || HasControlByte(*t)) return std::string("제목이나 만든이가 너무 길거나 깨졌어요."_j);
  for (const std::string* n : {&c.board_icon, &c.hero_icon, &c.start_message, &c.ending_message})
    if (!n->empty() && !IsBaseName(*n)) return BadName(*n);
  for (const auto& list : c.lists) {
    if (list.size() > size_t(kConfigListCapacity)) return std::string("목록이 100개를 넘어요."_j);
    for (const std::string& n : list)
      if (!IsBaseName(n)) return BadName(n);
  }
  return {};
}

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
    // Refused before the loop, so a damaged count cannot make it read thousands of names.
    if (n > size_t(kConfigListCapacity)) return std::nullopt;
    for (size_t k = 0; k < n && r.ok; ++k) list.push_back(r.Text());
  }
  // Bytes left over are as wrong as missing ones: the last name must end exactly where the data
  // ends.
  if (!r.ok || r.at != bytes.size()) return std::nullopt;
  return c;
}

}  // namespace vex
