#pragma once
// Readable text of each file format of the toolset, for vex show. The
// texts are Johab (the caller prints them as UTF-8); a file that does not
// read as its format gives the reason in `error` instead.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

namespace vex::cli {

struct Shown {
  std::string text;
  std::string error;
};

using Bytes = std::vector<uint8_t>;

// Icon sheets: the whole sheet, or icon 1-21 alone (icon 0: the sheet).
Shown ShowIconSheet(const Bytes& bytes, int icon);
Shown ShowPalette(const Bytes& bytes);
// A map with the cell texts of its NAME.POS (pos_lines may be empty).
Shown ShowMap(const Bytes& bytes, const std::vector<std::string>& pos_lines);
Shown ShowAttributes(const Bytes& bytes);
Shown ShowConfig(const Bytes& bytes);
Shown ShowIndex(const Bytes& bytes);
// NAME.VEX and NAME.MSG: 54-byte shifted records.
Shown ShowShiftedRecords(const Bytes& bytes);
Shown ShowQuiz(const Bytes& bytes);

}  // namespace vex::cli
