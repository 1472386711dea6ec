#pragma once
// The map editor's one state object and the routines its screens share.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converter/core/map_config.h"
#include "hangul/han_lib.h"
#include "hangul/screen_swap.h"
#include "icon_editor/core/icon_file.h"
#include "map_editor/core/block_tools.h"
#include "map_editor/core/map_document.h"
#include "map_editor/core/map_file.h"
#include "platform/base/edit_history.h"
#include "platform/base/recovery_copy.h"
#include "platform/screen/music.h"
#include "platform/screen/screen.h"

namespace vex::map_editor {

// The mouse as the main loop last saw it.
struct PointerView {
  int buttons = 0;
  int press_row = 0, press_column = 0;  // map cell of the right button's press
  bool dragged = false;                 // the right button left the cell it was pressed on
  int laid_row = 0, laid_column = 0;    // map cell the left button last laid on, 0 none
  uint64_t copy_at = 0;                 // while a stroke goes on, its recovery copy is written once a second
};

struct EditorView {
  int cursor_column = 1;  // 1-36
  int cursor_row = 1;     // screen row 1-18
  int top_row = 0;        // 0-32
  int current_tile = 1;   // 0-22
  TileCounts counts{};
  bool map_modified = false;
  bool text_modified = false;
  bool marks_shown = false;
  bool warp_pending = false;  // the first half of a warp pair is laid, the second not yet
  int warp_row = 0, warp_column = 0;
  bool warp_started_now = false, warp_completed_now = false;  // by the key being handled
  bool warp_merge = false;  // the last step recorded is a first half the second may join
  int text_view_top = 0;
  std::string text_name;  // the map whose work file holds the unsaved text
  int list_cursor = 1, list_top = 0;
  int viewer_page = 0;
  // A block runs from the cell it was started on to the cursor cell.
  bool block_marked = false;
  int block_row = 0, block_column = 0;
  bool clip_texts = false;  // copy and cut take the cell texts too
  // The frame of a paste to come as last drawn (rows 0: none), and the
  // window's top row then.
  CellRect ghost_area{1, 1, 0, 0};
  int ghost_top = 0;
  PointerView pointer;
  int MapRow() const { return top_row + cursor_row; }
};

inline constexpr std::string_view kMapProgramName = "vex-map";

struct MapEditor {
  MapEditor(HanLib& library, MusicKit& kit)
      : han(library), p(library.p), music(kit), recovery(library.p.dos.GameDir(), std::string(kMapProgramName), 0) {}
  HanLib& han;
  Platform& p;
  MusicKit& music;
  MapConfig config;
  MapDocument doc;
  EditorView view;
  AutoAttributes attributes;
  std::array<std::string, 11> macros;  // [1]-[10]
  std::array<ImageBlock, kAttributeTiles + 1> tiles;  // [1]-[21]
  ImageBlock marker, marker_mask;
  PaletteCopy palette{};
  int loaded_tile_set = 0;  // tile set whose images are held
  MapClip clip;             // the last block copied or cut
  EditHistory history;      // of the map (the script has its own in the mini editor)
  RecoveryKeeper recovery;  // every key waits for the author, so a copy is written at once
  // Maps whose work file NAME.$$$ this run used: the only ones it removes
  // at exit, so a work file of another program running here survives.
  std::vector<std::string> work_files;
};

// Start-up on the text screen, the edit screen and the main loop; the
// return value is the process exit code.
int RunMapEditor(Platform& p, MusicKit& music, const std::string& argument);

// The edit screen (map_screen.cpp).
void DrawScreenLayout(MapEditor& ed);
void DrawCell(MapEditor& ed, int column, int row, int tile);
void DrawCellFrame(MapEditor& ed, int column, int row, int colour);
void DrawTileStrip(MapEditor& ed);
void DrawTileFrame(MapEditor& ed, int tile, bool shown);
void DrawMapWindow(MapEditor& ed);
void DrawScreenCell(MapEditor& ed, int column, int row);  // the map's tile at that screen cell
void ShowTitle(MapEditor& ed);
void ShowFileName(MapEditor& ed);
void ShowCursorPosition(MapEditor& ed);
void ShowCellText(MapEditor& ed);
void ClearCellText(MapEditor& ed);
void ShowCurrentTile(MapEditor& ed);
void ShowMusicNumber(MapEditor& ed);
void ShowTileSetNumber(MapEditor& ed);
void ScreenSetUp(MapEditor& ed);
void ClearMapArea(MapEditor& ed);
// An image block whose length covers the size its header gives.
bool ValidBlock(const ImageBlock& block);
// Put that skips blocks that are not valid (a tile set that failed to load).
void PutBlock(Screen& screen, int x, int y, const ImageBlock& block, PutMode mode);

// Tile sets and map files (map_commands.cpp).
// false (with a message) when the sheet cannot be read; the old tiles stay.
bool LoadTileSet(MapEditor& ed, int set);
[[nodiscard]] bool WriteMapFiles(MapEditor& ed, const std::string& name);
[[nodiscard]] bool ReadMapFiles(MapEditor& ed, const std::string& name);
void ResetMap(MapEditor& ed);
void SaveKey(MapEditor& ed, bool ask_name);
void NewDocumentKey(MapEditor& ed);
// Save questions before the map is replaced; false means stay (Esc or a failed save).
[[nodiscard]] bool AskToSaveBeforeReplacing(MapEditor& ed, int map_background, int text_background);
void WriteInfKey(MapEditor& ed);
void WriteAscKey(MapEditor& ed);
// A failed file operation: a message until a key, then back to the editor.
void FileErrorMessage(MapEditor& ed, std::string_view file, int error);
void WritePictureKey(MapEditor& ed);  // Alt+G: NAME.PNG (png_export.cpp)
// The stage's tile sheet and the hero sheet that the map's pictures are
// drawn with; a sheet that cannot be read is said and nothing returned.
struct MapSheets {
  IconSheet tiles, hero;
};
std::optional<MapSheets> ReadMapSheets(MapEditor& ed);

// Cell texts, macros, warps, automatic attributes (cell_texts.cpp).
void SetDefaultMacros(MapEditor& ed);
void TypeCellText(MapEditor& ed);
void MacroKey(MapEditor& ed, int digit);
void ToggleMarks(MapEditor& ed);
void AutoAttributeKey(MapEditor& ed);
void MacroTenKey(MapEditor& ed);
void AttributeTable(MapEditor& ed);
// The walk table of the current tile set, SET.WLK (walk_table_screen.cpp).
void WalkTableKey(MapEditor& ed);

// Mini text editor (mini_editor.cpp).
// F4; with a line (1-based), the cursor on that line of the script.
void EditMapText(MapEditor& ed, int line = 0);
// F10 and Shift+F10: the stage played in this window (play_test.cpp).
void PlayTestKey(MapEditor& ed);
[[nodiscard]] bool SaveMapText(MapEditor& ed, const std::string& name);

// Map list, viewers and property prompts (map_list.cpp, viewers.cpp, map_properties.cpp).
void MapList(MapEditor& ed);
void IconSheetViewer(MapEditor& ed);
void MusicPreview(MapEditor& ed);
void ChangeFont(MapEditor& ed);
void WholeMapView(MapEditor& ed);
// Alt+R: the whole map with the cells the hero can reach from the start and
// the section and attribute cells he never can (reach_view.cpp).
void ReachView(MapEditor& ed);
void TitlePrompt(MapEditor& ed);
void MusicPrompt(MapEditor& ed);
void BackgroundPrompt(MapEditor& ed);
void TileSetPrompt(MapEditor& ed);

// The main loop (main_loop.cpp; the keys in map_keys.cpp).
void MainLoop(MapEditor& ed);
void PlaceTile(MapEditor& ed);
void MoveCursor(MapEditor& ed, const std::string& key);
void ChooseTile(MapEditor& ed, int d);
bool ConfirmLeave(MapEditor& ed);

// Blocks, clipboard and fill (block_keys.cpp).
std::optional<CellRect> MarkedBlock(const EditorView& v);
// Before a cursor key: Shift starts or keeps a block, no Shift drops it.
void BlockBeforeMove(MapEditor& ed);
void DropBlock(MapEditor& ed);
// After each action: the block's outline and size as they are now, given
// the block and top row the screen showed before it.
struct BlockOnScreen {
  std::optional<CellRect> block;
  int top_row = 0;
};
BlockOnScreen BlockShown(const EditorView& v);
void RefreshBlock(MapEditor& ed, const BlockOnScreen& before);
void CopyBlockKey(MapEditor& ed, bool cut);
void PasteKey(MapEditor& ed);
void ClipTextsKey(MapEditor& ed);
void FillKey(MapEditor& ed);
// After a tool changed many cells: the window, the counts and the status.
void ShowToolResult(MapEditor& ed, const ToolResult& result);

// The mouse (map_pointer.cpp): true when it changed what the status shows.
bool PointerStep(MapEditor& ed);
void MoveCursorTo(MapEditor& ed, int column, int screen_row);

// A number with a leading space when not negative (as numbers print).
std::string Num(long value);

}  // namespace vex::map_editor
