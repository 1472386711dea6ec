// Alt+R: the whole map as the whole-map view draws it, coloured by what the
// hero can reach from the start under the player's rules: the map as it is
// being edited, its script as saved, the rest of the game from the folder,
// explored by the player core as vex lint explores it.

#include <algorithm>
#include <string>

#include "converter/core/script_checker.h"
#include "converter/core/script_text.h"
#include "converter/core/stage_compiler.h"
#include "hangul/dialogs.h"
#include "hangul/screen_swap.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "map_editor/core/map_file.h"
#include "map_editor/map_editor.h"
#include "player/core/game_data.h"
#include "player/core/game_files.h"
#include "player/core/reach.h"
#include "player/core/rules.h"

namespace vex::map_editor {
namespace {

constexpr int kReachedColour = 10;      // light green: the hero can stand on it or run it
constexpr int kUnreachableColour = 12;  // light red: a section or attribute cell he never reaches
constexpr int kOtherColour = 8;         // dark grey: a tile he never stands on
constexpr int kStartColour = 13;

// This map's records as vex build would make them from the editor's cells
// and the saved script.
void PutEditedStage(MapEditor& ed, player::OverlayFiles& files) {
  const std::string& base = ed.doc.file_name;
  std::vector<std::string> script;
  if (ed.p.dos.Exists(base + ".TXT")) {
    ScriptText text = ReadScriptText(ed.p.dos, base + ".TXT");
    if (!text.error && !text.fault) script = std::move(text.lines);
  }
  const FileProbe exists = [&](std::string_view name) { return ed.p.dos.Exists(name); };
  const StageRun run = CompileStageLines(DecodePos(EncodePos(ed.doc)), script, exists, {});
  files.Top().Put(base + ".MAP", EncodeMap(ed.doc));
  files.Top().Put(base + ".INX", EncodeInx(run.index));
  files.Top().Put(base + ".VEX", EncodeVex(run.script));
}

struct Explored {
  player::Game game;
  player::ReachResult result;
  int stage = 0;  // this map's stage in `game`
};

// The game of the config with this map in it; a map the config does not
// list is explored alone.
Explored Explore(MapEditor& ed) {
  player::FolderFiles folder(ed.p.dos);
  player::OverlayFiles files(folder);
  PutEditedStage(ed, files);
  player::Problems problems;
  Explored e;
  e.game = player::LoadGame(files, ed.config.name + ".CFG", problems);
  for (size_t k = 0; k < e.game.stages.size() && !e.stage; ++k)
    if (e.game.stages[k].name == ed.doc.file_name) e.stage = int(k) + 1;
  if (!e.stage) {
    e.game.stages = {player::LoadStage(files, ed.doc.file_name, problems)};
    e.stage = 1;
    if (e.game.tile_sets.empty()) e.game.tile_sets.resize(1);
    e.game.stages[0].tile_set = std::clamp(e.game.stages[0].tile_set, 1, int(e.game.tile_sets.size()));
  }
  e.result = player::AnalyseReach(e.game, e.stage);
  return e;
}

int CellColour(const MapEditor& ed, const player::ReachStage& reach, int row, int column) {
  if (ed.doc.IsStart(row, column)) return kStartColour;
  const size_t bit = size_t(player::CellBit(column, row));
  if (reach.standing[bit] || reach.touched[bit]) return kReachedColour;
  const player::CellWord word = player::CellWordOf(ed.doc.Text(row, column));
  if (word != player::CellWord::kNone && word != player::CellWord::kOther && word != player::CellWord::kIllusion)
    return kUnreachableColour;
  return ed.doc.Tile(row, column) == kEmptyTile ? 0 : kOtherColour;
}

// A block of `colour` in text cell (column, row), two cells wide.
void Swatch(MapEditor& ed, int column, int row, int colour) {
  const int x = column * 8, y = row * 16;
  ed.p.screen.FillBox(x + 2, y + 3, x + 13, y + 12, colour);
}

}  // namespace

void ReachView(MapEditor& ed) {
  const Explored e = Explore(ed);
  const player::ReachStage& reach = e.result.stages[size_t(e.stage - 1)];
  HanLib& h = ed.han;
  ScreenSave saved(h);
  FrameBox(h, {27, 5, 25, 3}, 7, FrameStyle::Frame);
  FrameBox(h, {27, 7, 25, 15}, 7, FrameStyle::Frame);
  TitleBox(h, {28, 6, 23, 1}, {14, 4}, TitleStyle::Raised, "갈 수 있는 곳"_j);
  for (int r = 1; r <= kMapRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c)
      ed.p.screen.FillBox(5 * c + 220, 4 * r + 128, 5 * c + 225, 4 * r + 132, CellColour(ed, reach, r, c));
  // The legend beside the map: a swatch of each colour and its words.
  FrameBox(h, {54, 9, 20, 4}, 7, FrameStyle::Frame);
  Swatch(ed, 56, 10, kReachedColour);
  HanPrint(h, {59, 10}, PrintMode::Opaque, {0, 7}, "갈 수 있음"_j);
  Swatch(ed, 56, 11, kUnreachableColour);
  HanPrint(h, {59, 11}, PrintMode::Opaque, {0, 7}, "갈 수 없는 칸"_j);
  ed.p.WaitKey();
}

}  // namespace vex::map_editor
