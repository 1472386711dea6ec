/*
 * Turns a walk table into its text form and back, and moves that text to and from a game folder.
 * Decoding splits the bytes into lines, skips those without marks and passes each remaining line
 * to ReadRow, which sets the tiles of that row. The first fault ends the reading and puts back an
 * all-walkable table, so a half-read one never gets out. Loading adds the cases of a missing file
 * and a failed read on top of the format faults.
 */
#include "map_editor/core/walk_table.h"

#include <algorithm>

namespace vex {
namespace {

// Counting '\r' as a blank is what lets CR LF files pass, since lines are split at '\n' alone.
bool IsBlank(uint8_t c) { return c == ' ' || c == '\t' || c == '\r'; }

// One line of the file without its line end and trailing blanks.
std::string_view TrimmedLine(std::string_view line) {
  // Only the end is trimmed. A leading blank stays and is reported as a bad mark, because dropping
  // it would shift the columns.
  size_t n = line.size();
  while (n > 0 && IsBlank(uint8_t(line[n - 1]))) --n;
  return line.substr(0, n);
}

// Reads one row of marks into the table; the fault's line is filled in by
// the caller.
WalkFaultAt ReadRow(std::string_view row, int row_index, WalkTable& table) {
  for (size_t i = 0; i < row.size(); ++i) {
    const char c = row[i];
    if (c != kSolidMark && c != kWalkableMark) return {WalkFault::kBadMark, 0, int(i) + 1};
    // This must come before SetSolid: an eighth mark in the first row would otherwise be stored as
    // tile 8, the first tile of the second row.
    if (i >= size_t(kWalkColumns)) return {WalkFault::kLongRow, 0, int(i) + 1};
    // Tiles count from 1: the second mark of the second row is 1 * 7 + 1 + 1 = tile 9.
    table.SetSolid(row_index * kWalkColumns + int(i) + 1, c == kSolidMark);
  }
  // The column points just past the last mark, so a row of 6 reports column 7.
  if (row.size() < size_t(kWalkColumns)) return {WalkFault::kShortRow, 0, int(row.size()) + 1};
  return {};
}

}  // namespace

bool WalkTable::AllWalkable() const {
  return std::none_of(solid.begin(), solid.end(), [](bool s) { return s; });
}

std::vector<uint8_t> EncodeWalkTable(const WalkTable& table) {
  std::vector<uint8_t> out;
  out.reserve(size_t(kWalkRows) * (kWalkColumns + 2));
  for (int r = 0; r < kWalkRows; ++r) {
    for (int c = 0; c < kWalkColumns; ++c)
      out.push_back(uint8_t(table.Solid(r * kWalkColumns + c + 1) ? kSolidMark : kWalkableMark));
    out.push_back('\r');
    out.push_back('\n');
  }
  return out;
}

DecodedWalkTable DecodeWalkTable(std::span<const uint8_t> bytes) {
  DecodedWalkTable out;
  // ReadRow writes marks before it meets a fault, so the table is reset here and not left partly
  // filled.
  auto fail = [&out](WalkFaultAt fault) {
    out.table = WalkTable{};
    out.fault = fault;
    return out;
  };
  if (bytes.size() > kWalkFileLimit) return fail({WalkFault::kTooLarge, 0, 0});
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Just one byte-order mark is taken off, and before columns are counted; a second one is a bad
  // mark at column 1.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int rows = 0;
  int line_number = 0;
  int last_row_line = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    // Without a final '\n', end + 1 would wrap round to 0 and the loop would never finish.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++line_number;
    // Looked for before comments are skipped, so a NUL inside a comment also marks the file as not
    // text.
    if (raw.find('\0') != std::string_view::npos)
      return fail({WalkFault::kNotText, line_number, int(raw.find('\0')) + 1});
    const std::string_view line = TrimmedLine(raw);
    if (line.empty() || line.front() == ';') continue;
    // Needed before ReadRow: a fourth row would map to tiles from 22 up, which SetSolid ignores,
    // and the extra row would pass unnoticed.
    if (rows == kWalkRows) return fail({WalkFault::kTooManyRows, line_number, 0});
    WalkFaultAt fault = ReadRow(line, rows, out.table);
    if (fault.fault != WalkFault::kNone) {
      fault.line = line_number;
      return fail(fault);
    }
    ++rows;
    last_row_line = line_number;
  }
  // Names the last row of marks, not the last line, so comments after it do not move the place.
  if (rows < kWalkRows) return fail({WalkFault::kTooFewRows, rows == 0 ? 0 : last_row_line, 0});
  return out;
}

// The row and tile numbers are spelled out in the messages and must be changed along with the
// constants; the byte limit follows by itself.
std::string WalkFaultText(const WalkFaultAt& fault) {
  switch (fault.fault) {
    case WalkFault::kNone: return "no fault";
    case WalkFault::kTooFewRows: return "fewer than 3 rows of 7 marks (one for each of the 21 tiles)";
    case WalkFault::kTooManyRows: return "more than 3 rows of marks (a tile set has 21 tiles, 7 to a row)";
    case WalkFault::kShortRow: return "a row of fewer than 7 marks";
    case WalkFault::kLongRow: return "a row of more than 7 marks";
    case WalkFault::kBadMark: return "a mark other than '#' (stops the hero) and '.' (walkable)";
    case WalkFault::kNotText: return "not a text file";
    case WalkFault::kTooLarge: return "longer than " + std::to_string(kWalkFileLimit) + " bytes";
  }
  return "unknown fault";
}

std::string WalkFileName(std::string_view set) { return std::string(set) + ".WLK"; }

LoadedWalkTable LoadWalkTable(Dos& dos, std::string_view set) {
  LoadedWalkTable out;
  const std::string name = WalkFileName(set);
  if (!dos.Exists(name)) return out;
  auto bytes = dos.ReadAll(name, kWalkFileLimit);
  if (!bytes.ok()) {
    out.source = WalkSource::kFaulty;
    // A file over the limit is stopped while reading, yet is reported as the same format fault
    // DecodeWalkTable gives, leaving error for real read errors.
    if (bytes.error == dos_error::kTooLarge)
      out.fault = {WalkFault::kTooLarge, 0, 0};
    else
      out.error = bytes.error;
    return out;
  }
  DecodedWalkTable decoded = DecodeWalkTable(bytes.value);
  if (!decoded.ok()) {
    out.source = WalkSource::kFaulty;
    out.fault = decoded.fault;
    return out;
  }
  out.table = decoded.table;
  out.source = WalkSource::kFile;
  return out;
}

int SaveWalkTable(Dos& dos, std::string_view set, const WalkTable& table) {
  return dos.WriteAll(WalkFileName(set), EncodeWalkTable(table));
}

}  // namespace vex
