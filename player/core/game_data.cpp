/*
 * Turns the bytes of a game's files into the Game structure the player works from. LoadGame reads
 * the config first, since it names the sheets, tile sets, stages and messages to read next, and
 * hands each stage name to LoadStage. The loaders share one Problems list: a failed read or decode
 * adds an entry there and returns an empty value, so the caller carries on. Within a stage the
 * script must come before the index, whose section numbers are checked against the script's lines.
 */
#include "player/core/game_data.h"

#include <algorithm>

#include "game/text_records.h"
#include "map_editor/core/map_file.h"
#include "platform/base/text.h"
#include "player/core/walk_tiles.h"

namespace vex::player {
namespace {

std::string ReadWords(int error) {
  switch (error) {
    case dos_error::kFileNotFound: return "is missing";
    case dos_error::kIsDirectory: return "is a folder, not a file";
    case dos_error::kSpecialFile: return "is not a plain file";
    case dos_error::kTooLarge: return "is too large";
    case dos_error::kLinkRefused: return "is a link that may lead outside the game folder";
    case dos_error::kBadFileName: return "is not a plain 8.3 name";
    default: return "cannot be read (error " + std::to_string(error) + ")";
  }
}

// The file's bytes, or nullopt with the problem noted.
// An empty file counts as missing unless `may_be_empty` (a stage without
// cell texts or without a script).
std::optional<std::vector<uint8_t>> ReadNeeded(GameFiles& files, const std::string& name, Problems& problems,
                                               bool may_be_empty = false) {
  Result<std::vector<uint8_t>> r = files.Read(name);
  if (r.ok() && (may_be_empty || !r.value.empty())) return std::move(r.value);
  // Only an empty file that had to have content gets here with an ok result; it is then reported
  // exactly like a file that is not there.
  const int error = r.ok() ? dos_error::kFileNotFound : r.error;
  problems.push_back({error == dos_error::kFileNotFound ? ProblemKind::kMissingFile : ProblemKind::kBrokenFile,
                      name, 0, "", ReadWords(error)});
  return std::nullopt;
}

void Broken(Problems& problems, const std::string& name, std::string words) {
  problems.push_back({ProblemKind::kBrokenFile, name, 0, "", std::move(words)});
}

std::optional<IconSheet> LoadSheet(GameFiles& files, const std::string& base, Problems& problems) {
  if (base.empty()) return std::nullopt;
  const std::string name = base + ".ICN";
  std::optional<std::vector<uint8_t>> bytes = ReadNeeded(files, name, problems);
  if (!bytes) return std::nullopt;
  IconRead read = DecodeIconFile(*bytes);
  if (!read.ok()) {
    Broken(problems, name, "does not read as an icon sheet: " + std::string(IconFaultName(read.fault)));
    return std::nullopt;
  }
  return read.sheet;
}

std::vector<std::string> LoadMessage(GameFiles& files, const std::string& base, Problems& problems) {
  if (base.empty()) return {};
  const std::string name = base + ".MSG";
  std::optional<std::vector<uint8_t>> bytes = ReadNeeded(files, name, problems);
  if (!bytes) return {};
  if (bytes->size() % kMsgRecordBytes) Broken(problems, name, "its last record is cut short");
  return DecodeMessages(*bytes);
}

void LoadIndex(GameFiles& files, Stage& stage, Problems& problems) {
  const std::string name = stage.name + ".INX";
  std::optional<std::vector<uint8_t>> bytes = ReadNeeded(files, name, problems, true);
  if (!bytes) return;
  if (bytes->size() % kInxRecordBytes) Broken(problems, name, "its last record is cut short");
  bool past = false;
  for (InxRecord& r : DecodeInx(*bytes)) {
    // Records that name no cell of the grid are dropped without a report, so later code can turn
    // every stored column and row into an array index.
    if (r.column < 1 || r.column > kMapColumns || r.row < 1 || r.row > kMapRows) continue;
    int section = r.section_start;
    // Section numbers count script records from 1, with 0 for none, so the line count itself is
    // still valid: with 40 lines, 40 means lines[39] and 41 falls back to 0.
    if (section < 0 || section > int(stage.lines.size())) {
      past = true;
      section = 0;
    }
    stage.cells.push_back({r.column, r.row, RightTrim(r.text), section});
  }
  if (past) Broken(problems, name, "names sections past the end of " + stage.name + ".VEX");
}

void LoadScript(GameFiles& files, Stage& stage, Problems& problems) {
  const std::string name = stage.name + ".VEX";
  std::optional<std::vector<uint8_t>> bytes = ReadNeeded(files, name, problems, true);
  if (!bytes) return;
  if (bytes->size() % kVexRecordBytes) Broken(problems, name, "its last record is cut short");
  stage.lines = DecodeVex(*bytes);
  for (size_t k = 0; k < stage.lines.size(); ++k) {
    const std::string& line = stage.lines[k];
    if (!line.starts_with(':')) continue;
    std::string_view label(line);
    label.remove_prefix(1);
    if (label.ends_with('.')) label.remove_suffix(1);
    stage.sections.push_back({std::string(label), int(k)});
  }
}

}  // namespace

// Scans to the end instead of stopping at the first match, which is what lets a later label win.
// The pointer goes into this stage's own list and dies with it.
const Section* Stage::FindSection(std::string_view name) const {
  const Section* found = nullptr;
  for (const Section& s : sections)
    if (s.name == name) found = &s;
  return found;
}

// A map that fails leaves `loaded` false and the defaults in place, but the script and index are
// still read and their problems still reported.
Stage LoadStage(GameFiles& files, std::string_view base, Problems& problems) {
  Stage stage;
  stage.name = std::string(base);
  const std::string map_name = stage.name + ".MAP";
  if (std::optional<std::vector<uint8_t>> bytes = ReadNeeded(files, map_name, problems)) {
    if (std::optional<MapFileData> map = DecodeMap(*bytes)) {
      stage.loaded = true;
      stage.title = RightTrim(map->title);
      // The clamped start also keeps the index into `tiles` below within the array.
      stage.start_column = std::clamp(map->start_column, 1, kMapColumns);
      stage.start_row = std::clamp(map->start_row, 1, kMapRows);
      stage.tile_set = map->tile_set;
      stage.music = map->music;
      // Keeps the low four bits: 18 becomes 2.
      stage.background = map->background & 15;
      for (size_t k = 0; k < stage.tiles.size(); ++k)
        stage.tiles[k] = int16_t(map->tiles[k] > kTileKinds ? 0 : map->tiles[k]);
      // The start cell is stored empty; the hero stands on the ground.
      int16_t& start = stage.tiles[size_t((stage.start_row - 1) * kMapColumns + stage.start_column - 1)];
      if (start == 0) start = 1;
    } else {
      Broken(problems, map_name, "is shorter than a map (3800 bytes)");
    }
  }
  LoadScript(files, stage, problems);
  LoadIndex(files, stage, problems);
  return stage;
}

Game LoadGame(GameFiles& files, std::string_view config_name, Problems& problems) {
  Game game;
  const std::string cfg(config_name);
  std::optional<std::vector<uint8_t>> bytes = ReadNeeded(files, cfg, problems);
  if (!bytes) return game;
  if (!HasConfigSignature(*bytes)) {
    Broken(problems, cfg, "is not a game config (its signature is missing)");
    return game;
  }
  game.config = ReadConfigFields(*bytes);
  game.config_loaded = true;
  game.hero_sheet = LoadSheet(files, game.config.hero_icon, problems);
  game.board_sheet = LoadSheet(files, game.config.board_icon, problems);
  // A set is added even when its sheet failed, because stages refer to sets by their place in this
  // list.
  for (const std::string& set : game.config.lists[kIconSheetList]) {
    TileSet tiles;
    tiles.name = set;
    tiles.sheet = LoadSheet(files, set, problems);
    tiles.solid = ReadSolidTiles(files, set, problems);
    game.tile_sets.push_back(std::move(tiles));
  }
  for (const std::string& name : game.config.lists[kStageMapList]) {
    Stage stage = LoadStage(files, name, problems);
    const int sets = int(game.tile_sets.size());
    // Checked here rather than in LoadStage, which does not know how many sets there are. With 3
    // sets, 5 is reported and becomes 3; the inner max keeps the clamp's upper bound from falling
    // below 1 when there are none.
    if (stage.loaded && (stage.tile_set < 1 || stage.tile_set > sets)) {
      Broken(problems, name + ".MAP",
             "uses tile set " + std::to_string(stage.tile_set) + " of " + std::to_string(sets));
      stage.tile_set = std::clamp(stage.tile_set, 1, std::max(sets, 1));
    }
    // Unloaded stages keep their place too, since stage numbers are positions in this list.
    game.stages.push_back(std::move(stage));
  }
  game.start_message = LoadMessage(files, game.config.start_message, problems);
  game.ending_message = LoadMessage(files, game.config.ending_message, problems);
  return game;
}

// Compares without regard to case and returns the upper-cased name. A second match gives nullopt
// rather than a guess, and so does no match; a bare .CFG has no base name and is not counted.
std::optional<std::string> ChooseConfig(const std::vector<std::string>& file_names) {
  std::optional<std::string> found;
  for (const std::string& name : file_names) {
    const std::string upper = UpperAscii(name);
    if (upper.size() > 4 && upper.ends_with(".CFG")) {
      if (found) return std::nullopt;
      found = upper;
    }
  }
  return found;
}

}  // namespace vex::player
