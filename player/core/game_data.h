#pragma once
// A game as the player loads it: the config, the three fixed sheets (board,
// hero) and the tile sets, every stage's map, index and script. Loading
// never stops at a broken file: what cannot be read is reported and left
// empty, so the game starts where it can. Message, quiz and voice files are
// read when a script line asks for them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/config_format.h"
#include "game/stage_records.h"
#include "icon_editor/core/icon_file.h"
#include "map_editor/core/map_document.h"
#include "player/core/game_files.h"
#include "player/core/problems.h"

namespace vex::player {

inline constexpr int kCells = kMapRows * kMapColumns;  // 50 x 36
inline constexpr int kTileKinds = 21;

// Which tiles of a tile set stop the hero ([k - 1] is tile k).
using SolidTiles = std::array<bool, kTileKinds>;

struct TileSet {
  std::string name;                 // e.g. "FIELD"
  std::optional<IconSheet> sheet;   // nullopt when NAME.ICN did not read
  SolidTiles solid{};               // all walkable without a walk table
};

struct Section {
  std::string name;  // the label's name
  int first = 0;     // index into Stage::lines of the label line
};

// One cell's text from NAME.INX.
struct CellEntry {
  int column = 0, row = 0;  // 1-based, inside the grid
  std::string text;         // right-trimmed
  int section = 0;          // NAME.VEX record of its section's label, 0 for none
};

struct Stage {
  std::string name;                  // e.g. "STAGE1"
  bool loaded = false;               // NAME.MAP read
  std::string title;                 // right-trimmed
  int start_column = 1, start_row = 1;
  int tile_set = 1;                  // 1-based into Game::tile_sets
  int music = 0;                     // 0 silence, else 1-based into the music list
  int background = 0;                // colour 0-15
  std::array<int16_t, kCells> tiles{};  // row by row, 0-21 (the start cell as stored)
  std::vector<CellEntry> cells;      // index records with a cell, in file order
  std::vector<std::string> lines;    // NAME.VEX, unshifted; [0] is record 1
  std::vector<Section> sections;     // label lines in record order

  int Tile(int column, int row) const { return tiles[size_t((row - 1) * kMapColumns + column - 1)]; }
  // The section a name runs: the last label of that name (as the compiler
  // matches cells to labels); nullptr when there is none.
  const Section* FindSection(std::string_view name) const;
};

struct Game {
  GameConfig config;
  bool config_loaded = false;
  std::optional<IconSheet> hero_sheet, board_sheet;
  std::vector<TileSet> tile_sets;  // the config's icon sheet list
  std::vector<Stage> stages;       // the config's stage map list
  std::vector<std::string> start_message, ending_message;  // MSG lines
};

// Reads NAME.CFG and everything it names. `problems` gets every file that is
// missing or broken.
Game LoadGame(GameFiles& files, std::string_view config_name, Problems& problems);
// One stage's files again (a reload after an edit).
Stage LoadStage(GameFiles& files, std::string_view name, Problems& problems);

// The config a game folder plays: NAME.CFG given, or the only .CFG there.
// (The folder's listing belongs to the caller; this picks from names.)
std::optional<std::string> ChooseConfig(const std::vector<std::string>& file_names);

}  // namespace vex::player
