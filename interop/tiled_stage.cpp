/*
 * Converts between map data with Johab texts and a stage with UTF-8 texts. StageOfMap copies the
 * numbers and converts the title and the cell texts. MapOfStage goes back and checks more, since a
 * stage may have been edited: first the numbers, then the title, then the texts one by one, and
 * only when all pass does it build the document and encode both files. Either direction stops at
 * the first fault and puts its reason in `error`.
 */
#include "interop/tiled_stage.h"

#include <cstdio>
#include <set>

#include "hangul/text/text_encoding.h"

namespace vex {
namespace {

std::string CellWords(int column, int row) {
  return "cell (" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

// Strips spaces only, and works on the title while it is still Johab bytes.
std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Returns the words for the first number out of range, or an empty string when all fit. MapOfStage
// runs it before it narrows any tile to 16 bits.
std::string CheckNumbers(const TiledStage& stage) {
  if (!MapDocument::InGrid(stage.start_row, stage.start_column))
    return "the start " + CellWords(stage.start_column, stage.start_row) + " is outside the map";
  if (stage.background < 0 || stage.background > 15)
    return "background " + std::to_string(stage.background) + " is not 0-15";
  if (stage.music < 0 || stage.music > 32767)
    return "music " + std::to_string(stage.music) + " is no music number";
  if (stage.tile_set < 1 || stage.tile_set > 32767)
    return "tileset " + std::to_string(stage.tile_set) + " is no sheet number";
  // Cells are stored row by row and named from 1: k = 37 is cell (2, 2).
  for (int k = 0; k < kMapRows * kMapColumns; ++k)
    if (stage.tiles[size_t(k)] < 0 || stage.tiles[size_t(k)] > kStartTile)
      return CellWords(k % kMapColumns + 1, k / kMapColumns + 1) + ": tile " +
             std::to_string(stage.tiles[size_t(k)]) + " is not 0-22";
  return "";
}

// The first control character of a UTF-8 text (a line break, a tab, NUL,
// DEL): a cell text is one line of the POS file and a title one field of
// the map, so none may hold one. Its column counts characters from 1.
struct ControlAt {
  int column = 0;
  unsigned code = 0;
};
std::optional<ControlAt> FirstControl(std::string_view text) {
  int column = 0;
  for (unsigned char c : text) {
    // Continuation bytes of a UTF-8 character do not advance the column, so in "가\n" the break is
    // at column 2 although it is the fourth byte.
    if ((c & 0xC0) != 0x80) ++column;
    if (c < 0x20 || c == 0x7F) return ControlAt{column, c};
  }
  return std::nullopt;
}

std::string ControlWords(const ControlAt& at) {
  // Codes found here are at most 0x7F, so "U+007F" and its NUL take 7 of the 8 bytes.
  char code[8];
  std::snprintf(code, sizeof code, "U+%04X", at.code);
  std::string what = at.code == '\n' || at.code == '\r' ? "a line break"
                     : at.code == '\t'                  ? "a tab"
                                                        : "a control character";
  return "holds " + what + " (" + code + ") at column " + std::to_string(at.column);
}

}  // namespace

std::optional<TiledStage> StageOfMap(const MapFileData& map, const std::vector<CellText>& texts,
                                     std::string& error) {
  TextConverter converter;
  TiledStage stage;
  TextFault fault;
  auto title = converter.ToUtf8(TrimRight(map.title), fault);
  if (!title) {
    error = "the title: " + fault.what;
    return std::nullopt;
  }
  stage.title = *title;
  stage.music = map.music;
  stage.background = map.background;
  stage.tile_set = map.tile_set;
  stage.start_column = map.start_column;
  stage.start_row = map.start_row;
  for (size_t k = 0; k < stage.tiles.size(); ++k) stage.tiles[k] = map.tiles[k];
  for (const CellText& t : texts) {
    // A text outside the grid has no cell and an empty one has nothing to show, so both are
    // skipped here, while MapOfStage refuses one outside the grid.
    if (!MapDocument::InGrid(t.row, t.column) || t.text.empty()) continue;
    auto utf8 = converter.ToUtf8(t.text, fault);
    if (!utf8) {
      error = CellWords(t.column, t.row) + ": " + fault.what;
      return std::nullopt;
    }
    stage.texts.push_back({t.column, t.row, *utf8});
  }
  return stage;
}

StageFiles MapOfStage(const TiledStage& stage, std::string_view name) {
  StageFiles out;
  out.error = CheckNumbers(stage);
  if (!out.ok()) return out;
  // Looked for in the UTF-8 text, before conversion, because FirstControl counts its columns by
  // UTF-8 lead bytes.
  if (auto control = FirstControl(stage.title)) {
    out.error = "the title " + ControlWords(*control) + "; a title is one line of plain characters";
    return out;
  }
  TextConverter converter;
  TextFault fault;
  auto title = converter.ToJohab(stage.title, fault);
  if (!title) {
    out.error = "the title, column " + std::to_string(fault.column) + ": " + fault.what;
    return out;
  }
  // The limit is in Johab bytes, not characters: a Hangul syllable takes two, so 15 of them fill a
  // title.
  if (title->size() > kTitleBytes) {
    out.error = "the title is " + std::to_string(title->size()) + " bytes in Johab; a title holds 30";
    return out;
  }
  MapFileData map;
  map.title = *title;
  map.start_column = stage.start_column;
  map.start_row = stage.start_row;
  map.tile_set = stage.tile_set;
  map.music = stage.music;
  map.background = stage.background;
  // The cast loses nothing, as CheckNumbers has held the tiles to 0-22.
  for (size_t k = 0; k < map.tiles.size(); ++k) map.tiles[k] = int16_t(stage.tiles[k]);
  std::vector<CellText> texts;
  std::set<std::pair<int, int>> cells;
  for (const TiledStage::Text& t : stage.texts) {
    std::string where = CellWords(t.column, t.row);
    if (!MapDocument::InGrid(t.row, t.column)) {
      out.error = "a text at " + where + " is outside the map";
      return out;
    }
    // insert gives false in `second` when the cell is already taken. An empty text takes its cell
    // as well, so it clashes with another text there.
    if (!cells.insert({t.row, t.column}).second) {
      out.error = where + " holds two texts; a cell holds one";
      return out;
    }
    if (auto control = FirstControl(t.text)) {
      out.error = where + ": its text " + ControlWords(*control) + "; a cell text is one line of plain characters";
      return out;
    }
    auto johab = converter.ToJohab(t.text, fault);
    if (!johab) {
      out.error = where + ", column " + std::to_string(fault.column) + " of its text: " + fault.what;
      return out;
    }
    if (johab->size() > kCellTextBytes) {
      out.error =
          where + ": the text is " + std::to_string(johab->size()) + " bytes in Johab; a cell text holds 20";
      return out;
    }
    texts.push_back({t.column, t.row, *johab});
  }
  // Nothing is encoded before this point, so a refused stage leaves `map` and `pos` empty.
  MapDocument doc = BuildDocument(map, texts, name);
  out.map = EncodeMap(doc);
  out.pos = EncodePos(doc);
  return out;
}

}  // namespace vex
