/*
 * Turns line-based text into sheets, maps, attributes, config values and Johab text. The readers
 * share one pattern: load the lines, reset the result, then parse line by line and stop at the
 * first error with its place in the file. After an error the result may be partly filled, so
 * callers must look at the returned string before using it.
 */
#include "tools/demo/demo_sources.h"

#include <fstream>
#include <map>
#include <sstream>

#include "hangul/text/johab.h"

namespace vex::demo {

namespace {

// The colour letters of the pixel art, colour index = position.
constexpr std::string_view kColourLetters = ".bgcrmywkBGCRMYW";

// Appends to lines without clearing them. A last line without a newline still counts, and a
// closing newline adds no empty line.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return true;
}

// index counts from 0, the reported line from 1.
std::string Where(const std::string& path, size_t index, const std::string& what) {
  return path + ":" + std::to_string(index + 1) + ": " + what;
}

// Only a # in the first column counts; a line of blanks is not a comment.
bool IsComment(const std::string& line) { return line.empty() || line[0] == '#'; }

// "KEY rest" -> KEY, rest
std::pair<std::string, std::string> Split(const std::string& line) {
  // Cuts at the first space only, so the rest keeps its own spaces and can be split again: "cell
  // 3,4 a b" gives "cell" and "3,4 a b", then "3,4" and "a b".
  size_t space = line.find(' ');
  if (space == std::string::npos) return {line, ""};
  return {line.substr(0, space), line.substr(space + 1)};
}

// Text after the second number is ignored, and a or b may already be changed when this returns
// false.
bool ParsePair(const std::string& text, int& a, int& b) {
  char comma = 0;
  std::istringstream in(text);
  return bool(in >> a >> comma >> b) && comma == ',';
}

}  // namespace

std::string ReadSheetSource(const std::string& path, IconSheet& sheet) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) return path + ": cannot read";
  sheet = IconSheet{};
  // row counts the pixel rows read for the current icon; 16 means it is full, and icon 0 means
  // none has begun.
  int icon = 0, row = 16;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (IsComment(l)) continue;
    if (l.rfind("icon ", 0) == 0) {
      if (icon > 0 && row != 16) return Where(path, i, "icon " + std::to_string(icon) + " has " + std::to_string(row) + " rows");
      // atoi gives 0 for text that is no number, which the range check then rejects.
      icon = std::atoi(l.c_str() + 5);
      if (icon < 1 || icon > kIconCount) return Where(path, i, "icon number outside 1-21");
      row = 0;
      continue;
    }
    if (icon == 0 || row >= 16) return Where(path, i, "pixel row outside an icon");
    if (l.size() != 16) return Where(path, i, "a pixel row has 16 letters");
    for (int u = 0; u < 16; ++u) {
      // The position is the colour: '.' is 0, 'b' is 1, 'W' is 15.
      size_t colour = kColourLetters.find(l[size_t(u)]);
      if (colour == std::string_view::npos) return Where(path, i, std::string("unknown colour letter '") + l[size_t(u)] + "'");
      sheet.Set(IconLeft(icon) + u, IconTop(icon) + row, int(colour));
    }
    ++row;
  }
  // Completeness is otherwise checked when the next icon begins, so the last one needs its own
  // check here.
  if (icon > 0 && row != 16) return path + ": the last icon is not complete";
  return {};
}

std::string ReadMapSource(const std::string& path, MapDocument& doc) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) return path + ": cannot read";
  doc = MapDocument{};
  doc.ClearCells();
  std::map<char, int> legend;
  // The parts follow each other in this order and never go back, so the legend is fixed before the
  // first grid row is read.
  enum { kHeader, kGrid, kCells } part = kHeader;
  int grid_row = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    // Grid rows are exempt because # may be a legend letter there; an empty line inside the grid
    // fails the width check instead.
    if (part != kGrid && IsComment(l)) continue;
    if (part == kHeader) {
      auto [key, rest] = Split(l);
      if (key == "title") doc.title = Utf8ToJohab(rest);
      else if (key == "tileset") doc.tile_set = std::atoi(rest.c_str());
      else if (key == "music") doc.music = std::atoi(rest.c_str());
      else if (key == "background") doc.background = std::atoi(rest.c_str());
      else if (key == "start") {
        // The file gives the column first, while InGrid takes the row first.
        if (!ParsePair(rest, doc.start_column, doc.start_row) || !MapDocument::InGrid(doc.start_row, doc.start_column))
          return Where(path, i, "start needs COLUMN,ROW inside the map");
      } else if (key == "legend") {
        // rest looks like "T 5": the letter, one space, then the number from position 2. Giving a
        // letter twice keeps the later tile.
        if (rest.size() < 3 || rest[1] != ' ') return Where(path, i, "legend needs a letter and a tile number");
        int tile = std::atoi(rest.c_str() + 2);
        if (tile < 1 || tile > 21) return Where(path, i, "legend tile outside 1-21");
        legend[rest[0]] = tile;
      } else if (key == "grid") part = kGrid;
      else return Where(path, i, "unknown header line");
      continue;
    }
    if (part == kGrid) {
      // Tested before the width check, so that the line after the last row is read as the closing
      // keyword and not as a row.
      if (grid_row == kMapRows) {
        if (l != "cells") return Where(path, i, "the grid has 50 rows, then 'cells'");
        part = kCells;
        continue;
      }
      if (l.size() != size_t(kMapColumns)) return Where(path, i, "a grid row has 36 cells");
      ++grid_row;
      for (int c = 1; c <= kMapColumns; ++c) {
        char ch = l[size_t(c - 1)];
        auto it = legend.find(ch);
        // A space needs no legend entry and becomes tile 0, even if the legend names it.
        if (ch != ' ' && it == legend.end()) return Where(path, i, std::string("letter '") + ch + "' is not in the legend");
        doc.SetTile(grid_row, c, ch == ' ' ? 0 : it->second);
      }
      continue;
    }
    auto [key, rest] = Split(l);
    auto [where, text] = Split(rest);
    int column = 0, row = 0;
    if (key != "cell" || !ParsePair(where, column, row) || !MapDocument::InGrid(row, column))
      return Where(path, i, "cell needs COLUMN,ROW inside the map and a text");
    std::string johab = Utf8ToJohab(text);
    // The limit applies to the converted bytes: a Hangul syllable takes two in Johab, so ten of
    // them fill a cell.
    if (johab.size() > kCellTextBytes) return Where(path, i, "a cell text has at most 20 bytes");
    doc.SetText(row, column, johab);
  }
  // Also reached when all rows are there but the 'cells' line is not; a map without cell texts
  // still needs it.
  if (part != kCells) return path + ": the grid is not complete";
  // Done last, so that the grid's own tile at the start position cannot replace the start tile.
  doc.SetTile(doc.start_row, doc.start_column, kStartTile);
  return {};
}

std::string ReadAttributeSource(const std::string& path, AutoAttributes& attributes) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) return path + ": cannot read";
  attributes = AutoAttributes{};
  for (size_t i = 0; i < lines.size(); ++i) {
    if (IsComment(lines[i])) continue;
    auto [number, text] = Split(lines[i]);
    int tile = std::atoi(number.c_str());
    if (tile < 1 || tile > kAttributeTiles) return Where(path, i, "tile number outside 1-21");
    // Tiles count from 1 and the array from 0. Tiles without a line keep the default, and a
    // repeated tile keeps its last text.
    attributes[size_t(tile - 1)] = Utf8ToJohab(text);
  }
  return {};
}

std::string ReadConfigSource(const std::string& path, GameConfig& config) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) return path + ": cannot read";
  config = GameConfig{};
  for (size_t i = 0; i < lines.size(); ++i) {
    if (IsComment(lines[i])) continue;
    auto [key, rest] = Split(lines[i]);
    std::string value = Utf8ToJohab(rest);
    // Single values keep the last line given, while map, icon and music lines add up in file
    // order.
    if (key == "title") config.title = value;
    else if (key == "subtitle") config.subtitle = value;
    else if (key == "author") config.author = value;
    else if (key == "board") config.board_icon = value;
    else if (key == "hero") config.hero_icon = value;
    else if (key == "start") config.start_message = value;
    else if (key == "ending") config.ending_message = value;
    else if (key == "map") config.lists[kStageMapList].push_back(value);
    else if (key == "icon") config.lists[kIconSheetList].push_back(value);
    else if (key == "music") config.lists[kMusicList].push_back(value);
    else return Where(path, i, "unknown config line");
  }
  return {};
}

// Nothing is skipped here: empty lines and lines starting with # are part of the text.
std::string ReadTextSource(const std::string& path, std::vector<std::string>& johab_lines) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) return path + ": cannot read";
  johab_lines.clear();
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string j = Utf8ToJohab(lines[i]);
    // Measured after conversion, so 27 Hangul syllables just fit.
    if (j.size() > 54) return Where(path, i, "a line has at most 54 bytes in Johab");
    johab_lines.push_back(j);
  }
  return {};
}

}  // namespace vex::demo
