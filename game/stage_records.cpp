/*
 * Cuts the raw bytes of a stage's index and script into fixed-size records, front to back. The two
 * decoders share no state and need the whole file loaded first.
 */
#include "game/stage_records.h"

#include <string_view>

#include "hangul/text/config_text.h"
#include "platform/base/files.h"

namespace vex {

std::vector<InxRecord> DecodeInx(const std::vector<uint8_t>& bytes) {
  std::vector<InxRecord> out;
  out.reserve(bytes.size() / kInxRecordBytes);
  // Testing the record's end drops a partial one: 60 bytes give records at 0 and 26, and 8 bytes
  // are left.
  for (size_t at = 0; at + kInxRecordBytes <= bytes.size(); at += kInxRecordBytes) {
    const uint8_t* p = bytes.data() + at;
    out.push_back({GetI16(p), GetI16(p + 2), GetI16(p + 4), GetField(p + 6, kInxTextBytes)});
  }
  return out;
}

std::vector<std::string> DecodeVex(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> out;
  out.reserve(bytes.size() / kVexRecordBytes);
  for (size_t at = 0; at + kVexRecordBytes <= bytes.size(); at += kVexRecordBytes)
    out.push_back(DecodeText(std::string_view(reinterpret_cast<const char*>(bytes.data() + at), kVexRecordBytes)));
  return out;
}

}  // namespace vex
