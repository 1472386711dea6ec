/*
 * Reads the fonts and icon sheets of a game into one PlayArt, or takes sheets that are already in
 * memory. A sheet or font that can't be read adds a line to art.problems and the loading goes on;
 * the loaded flags tell the drawing code when to use its plain shapes. Tile sets are stored and
 * looked up by upper-case name, so the case of a name doesn't matter.
 */
#include "player/view/play_art.h"

#include <algorithm>
#include <cctype>

namespace vex::player::view {
namespace {

std::string Upper(std::string s) {
  // The unsigned char matters: std::toupper is undefined for the negative values that bytes from
  // 0x80 up have where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return s;
}

std::string FontProblem(std::string_view name, int error) {
  return std::string(name) + ": " + (error == dos_error::kFileNotFound ? "not found" : "cannot be read") +
         " (file error " + std::to_string(error) + ")";
}

bool LoadSheet(Dos& dos, const std::string& name, SheetBits& out, std::vector<std::string>& problems) {
  // No name means no sheet was asked for, so this fails without adding a problem.
  if (name.empty()) return false;
  const std::string file = Upper(name) + ".ICN";
  IconRead read = ReadIconFile(dos, file);
  if (!read.ok()) {
    problems.push_back(file + ": " + std::string(IconFaultName(read.fault)));
    return false;
  }
  out = SheetBitsOf(read.sheet);
  return true;
}

// The colour of an icon of one colour, -1 for one of several.
int OneColour(const IconBits& icon) {
  // Reads the colour of the top left pixel, then compares the whole icon with a square of that
  // colour. One differing pixel gives -1.
  int colour = 0;
  for (size_t p = 0; p < 4; ++p)
    if (icon.rows[0][p][0] & 0x80) colour |= 1 << p;
  return icon == FilledIcon(colour) ? colour : -1;
}

}  // namespace

const SheetBits* PlayArt::TileSet(const std::string& name) const {
  auto it = tile_sets.find(Upper(name));
  return it == tile_sets.end() ? nullptr : &it->second;
}

void SetBoardSheet(PlayArt& art, const IconSheet& sheet) {
  art.board = SheetBitsOf(sheet);
  art.board_loaded = true;
  art.panel_colour = OneColour(art.BoardPiece(BoardIcon::Panel));
  // Both backdrops may hold pieces of the earlier sheet. Once dropped, they are built again at the
  // next draw that needs them.
  art.cache.play_backdrop.reset();
  art.cache.page_backdrop.reset();
}

void SetHeroSheet(PlayArt& art, const IconSheet& sheet) {
  art.hero = SheetBitsOf(sheet);
  art.hero_loaded = true;
}

void LoadPlayFonts(Dos& dos, PlayArt& art, std::string_view han_font) {
  const std::string_view han = han_font.empty() ? std::string_view("han.fnt") : han_font;
  if (int e = LoadHanFont(dos, han, art.fonts)) {
    art.problems.push_back(FontProblem(han, e));
    // The standard font is a second try, made only when another one was named and failed.
    if (han != "han.fnt" && LoadHanFont(dos, "han.fnt", art.fonts) != 0) art.problems.push_back("han.fnt: not found");
  }
  if (int e = LoadEngFont(dos, "eng.fnt", art.fonts)) art.problems.push_back(FontProblem("eng.fnt", e));
  UseFonts(art.syllables, art.fonts);
}

void LoadPlayArt(Dos& dos, PlayArt& art, std::string_view han_font, const std::string& board,
                 const std::string& hero, const std::vector<std::string>& tile_sets) {
  LoadPlayFonts(dos, art, han_font);
  art.board_loaded = LoadSheet(dos, board, art.board, art.problems);
  art.hero_loaded = LoadSheet(dos, hero, art.hero, art.problems);
  // Colour 1 is what the plain frame is filled with, so text printed on it has a matching ground.
  art.panel_colour = art.board_loaded ? OneColour(art.BoardPiece(BoardIcon::Panel)) : 1;
  for (const auto& name : tile_sets) LoadTileSet(dos, art, name);
}

void LoadTileSet(Dos& dos, PlayArt& art, const std::string& name) {
  const std::string key = Upper(name);
  // Only sets that were read are stored, so a name that failed is tried again when it is asked for
  // again.
  if (key.empty() || art.tile_sets.count(key)) return;
  SheetBits bits;
  if (LoadSheet(dos, key, bits, art.problems)) art.tile_sets.emplace(key, bits);
}

}  // namespace vex::player::view
