#pragma once
// A stage's compiled files: the position index NAME.INX (26-byte records:
// column, row, section start, a 20-byte plain text) and the script
// NAME.VEX (54-byte records of shifted lines). Reading only; the data
// compiler writes them (converter/core/stage_compiler.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vex {

inline constexpr size_t kInxRecordBytes = 26;
inline constexpr size_t kInxTextBytes = 20;
inline constexpr size_t kVexRecordBytes = 54;

struct InxRecord {
  int column = 0, row = 0;
  int section_start = 0;  // NAME.VEX record of the matching label, 0 for none
  std::string text;       // at most 20 bytes, as stored (padded)
};

// Every whole record; a cut-short last record is left out.
std::vector<InxRecord> DecodeInx(const std::vector<uint8_t>& bytes);
// Every whole record's line, unshifted and right-trimmed; [0] is record 1.
std::vector<std::string> DecodeVex(const std::vector<uint8_t>& bytes);

}  // namespace vex
