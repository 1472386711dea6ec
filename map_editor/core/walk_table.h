#pragma once
// SET.WLK, the walk table of icon sheet SET: which of its 21 tiles stop the
// hero. A text file an author can also change in a text editor: three rows
// of seven marks laid out as the tiles lie on the sheet, '#' for a tile that
// stops the hero and '.' for one he walks over. A tile set without the file
// lets the hero walk over every tile (kept games never trap their hero).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/files.h"

namespace vex {

inline constexpr int kWalkTiles = 21;
inline constexpr int kWalkRows = 3;
inline constexpr int kWalkColumns = 7;
inline constexpr char kSolidMark = '#';
inline constexpr char kWalkableMark = '.';
// Longest SET.WLK read: far above any table with blanks and comments a text
// editor may leave, far below anything that costs memory.
inline constexpr size_t kWalkFileLimit = 4096;

struct WalkTable {
  std::array<bool, kWalkTiles> solid{};  // [k - 1] is tile k; all walkable
  // Tiles outside 1-21 (an empty cell 0, the start cell 22) never stop the hero.
  bool Solid(int tile) const { return tile >= 1 && tile <= kWalkTiles && solid[size_t(tile - 1)]; }
  void SetSolid(int tile, bool value) {
    if (tile >= 1 && tile <= kWalkTiles) solid[size_t(tile - 1)] = value;
  }
  bool AllWalkable() const;
  bool operator==(const WalkTable&) const = default;
};

// What is wrong with a SET.WLK, with the place it was found.
enum class WalkFault {
  kNone,
  kTooFewRows,   // fewer than three rows of marks
  kTooManyRows,  // a fourth row of marks
  kShortRow,     // a row of fewer than seven marks
  kLongRow,      // a row of more than seven marks
  kBadMark,      // a character other than '#' and '.'
  kNotText,      // a NUL byte: a binary file, not a table
  kTooLarge,     // longer than kWalkFileLimit
};

struct WalkFaultAt {
  WalkFault fault = WalkFault::kNone;
  int line = 0;    // 1-based line of the file; 0 for the whole file
  int column = 0;  // 1-based byte of the line; 0 for the whole line
};

struct DecodedWalkTable {
  WalkTable table;  // all walkable when the file is faulty
  WalkFaultAt fault;
  bool ok() const { return fault.fault == WalkFault::kNone; }
};

// The file's bytes: three lines of seven marks, CR LF.
std::vector<uint8_t> EncodeWalkTable(const WalkTable& table);
// Lines end with LF or CR LF (the last may have none); a UTF-8 byte-order
// mark, blanks and tabs at a line's end, blank lines and lines beginning
// with ';' (comments) are skipped.
DecodedWalkTable DecodeWalkTable(std::span<const uint8_t> bytes);
// The fault in words, for a message box or a diagnostic.
std::string WalkFaultText(const WalkFaultAt& fault);

// The walk table as the toolset finds it in a game folder.
enum class WalkSource { kMissing, kFile, kFaulty };
struct LoadedWalkTable {
  WalkTable table;                      // all walkable unless source is kFile
  WalkSource source = WalkSource::kMissing;
  int error = dos_error::kNone;         // a read error (source kFaulty)
  WalkFaultAt fault;                    // a format fault (source kFaulty)
};
// SET.WLK of the game folder. An empty file counts as missing, as it does
// for SET.ATT.
LoadedWalkTable LoadWalkTable(Dos& dos, std::string_view set);
[[nodiscard]] int SaveWalkTable(Dos& dos, std::string_view set, const WalkTable& table);
// SET.WLK for a tile set named SET.
std::string WalkFileName(std::string_view set);

}  // namespace vex
