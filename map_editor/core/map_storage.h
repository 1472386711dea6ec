#pragma once
// The map files on disk: saving and loading a map, the exports, a tile
// set's automatic attributes and the mini text editor's files. Every
// operation reports a DOS error code and leaves the old files (and the
// caller's document) as they were when it fails.

#include <string>
#include <string_view>

#include "hangul/text/johab.h"
#include "map_editor/core/map_document.h"
#include "map_editor/core/map_file.h"
#include "map_editor/core/work_file.h"
#include "platform/base/files.h"

namespace vex {

// Error code for a map file too short to be a map.
inline constexpr int kBadMapFile = dos_error::kInputPastEnd;

// Writes NAME.POS and NAME.MAP as one set: both new or, on an error, both
// as they were.
[[nodiscard]] int SaveMap(Dos& dos, const MapDocument& doc, std::string_view name);

struct LoadedMap {
  MapDocument doc;
  TileCounts counts{};
  bool pos_missing = false;
  bool music_lowered = false;     // stored music number beyond the config's list
  bool tile_set_lowered = false;  // stored tile set outside 1..icon count
};
// Reads NAME.MAP and NAME.POS (missing NAME.POS: empty texts). The music
// number is kept within 0..music_count and the tile set within
// 1..icon_count (icon_count at least 1).
[[nodiscard]] Result<LoadedMap> LoadMap(Dos& dos, std::string_view name, int music_count, int icon_count);

[[nodiscard]] int WriteInf(Dos& dos, const MapDocument& doc);  // NAME.INF, NAME = doc.file_name
[[nodiscard]] int WriteAsc(Dos& dos, const MapDocument& doc);  // NAME.ASC

// SET.ATT; a missing file gives 21 empty texts.
AutoAttributes LoadAttributes(Dos& dos, std::string_view set);
[[nodiscard]] int SaveAttributes(Dos& dos, std::string_view set, const AutoAttributes& attributes);

// The mini text editor's files.
// The one line of a new script.
inline constexpr std::string_view kNewScriptLine = ":문서끝"_j;
[[nodiscard]] Result<WorkText> LoadWorkFile(Dos& dos, std::string_view name);  // NAME.$$$, empty when missing
[[nodiscard]] int SaveWorkFile(Dos& dos, std::string_view name, const WorkText& work);
// NAME.$$$ back to NAME.TXT: lines 1..line count, right-trimmed, in the
// encoding NAME.TXT has now (UTF-8, with its byte-order mark if it had one,
// or Johab), so a script kept in a UTF-8 editor stays readable there.
[[nodiscard]] int SaveMapTextFile(Dos& dos, std::string_view name);
// A NAME.TXT that is neither Johab nor UTF-8, or a line with no UTF-8 form.
inline constexpr int kBadTextFile = dos_error::kBadFileMode;
// NAME.TXT as Johab lines, whichever of the two it was saved in.
[[nodiscard]] Result<std::vector<std::string>> ReadMapTextFile(Dos& dos, std::string_view name);

}  // namespace vex
