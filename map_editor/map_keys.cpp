/*
 * Binds each key of the edit screen to a handler and to the step name its change is recorded
 * under. MainLoop looks the pressed key up with FindMapKey, calls the row's run, then redraws the
 * block and passes the row's step to RecordMapStepAs. A handler returns true to keep the loop
 * going and false to end the editor. Handlers here mostly adapt argument lists; the work is done
 * by routines shared through the MapEditor object.
 */
#include "map_editor/map_keys.h"

#include <vector>

#include "hangul/help_view.h"
#include "map_editor/shape_keys.h"
#include "map_editor/undo.h"
#include "platform/base/key_codes.h"

namespace vex::map_editor {
namespace {

// A key whose handler needs only the editor.
template <void (*Handler)(MapEditor&)>
bool Run(MapEditor& ed, const std::string&) {
  // Handler is a template argument, so each Run<...> is a plain function that fits the run field
  // of a row. The true means such a key can't end the main loop.
  Handler(ed);
  return true;
}

bool Move(MapEditor& ed, const std::string& key) {
  // Must come before the move: a block runs from its starting cell to the cursor, so the old
  // position still matters here.
  BlockBeforeMove(ed);
  MoveCursor(ed, key);
  return true;
}

bool Macro(MapEditor& ed, const std::string& key) {
  // The digit's character becomes its value: "6" gives 6 and "0" gives 0, not 10.
  MacroKey(ed, key[0] - '0');
  return true;
}

bool Escape(MapEditor& ed, const std::string&) {
  // With a block marked, Esc only drops it; a second Esc asks about leaving. ConfirmLeave's true
  // means leave, hence the negation.
  if (!ed.view.block_marked) return !ConfirmLeave(ed);
  DropBlock(ed);
  return true;
}

void PreviousTile(MapEditor& ed) { ChooseTile(ed, -1); }
void NextTile(MapEditor& ed) { ChooseTile(ed, +1); }
void Help(MapEditor& ed) {
  if (const int error = HelpView(ed.han)) FileErrorMessage(ed, "vex-map.hlp", error);
}
void Save(MapEditor& ed) { SaveKey(ed, false); }
void EditScript(MapEditor& ed) { EditMapText(ed); }
void SaveAs(MapEditor& ed) { SaveKey(ed, true); }
// The block belonged to the map on the screen.
void OtherMap(MapEditor& ed) {
  DropBlock(ed);
  MapList(ed);
}
void NewMap(MapEditor& ed) {
  // The block is gone even if the author then cancels a prompt and the map stays.
  DropBlock(ed);
  NewDocumentKey(ed);
}
void Copy(MapEditor& ed) { CopyBlockKey(ed, false); }
void Cut(MapEditor& ed) { CopyBlockKey(ed, true); }
void Undo(MapEditor& ed) { UndoMapStep(ed, false); }
void Redo(MapEditor& ed) { UndoMapStep(ed, true); }

std::vector<MapKey> MakeMapKeys() {
  using key::Byte, key::Ext, key::AltScan;
  // Keys are compared exactly, so a letter needs a row for each case. The first match wins, and a
  // second row for the same key would never run.
  std::vector<MapKey> keys = {
      {Ext(key::kUp), kEditStep, Move},
      {Ext(key::kDown), kEditStep, Move},
      {Ext(key::kLeft), kEditStep, Move},
      {Ext(key::kRight), kEditStep, Move},
      {Ext(key::kHome), kEditStep, Move},
      {Ext(key::kEnd), kEditStep, Move},
      {Ext(key::kPgUp), kEditStep, Move},
      {Ext(key::kPgDn), kEditStep, Move},
      {Ext(key::kCtrlLeft), kEditStep, Run<PreviousTile>},
      {Ext(key::kCtrlRight), kEditStep, Run<NextTile>},
      {Ext(key::kF1), kEditStep, Run<Help>},
      {Ext(key::kF2), kEditStep, Run<Save>},
      {Ext(key::kF3), "맵 읽기"_j, Run<OtherMap>},
      {Ext(key::kF4), kEditStep, Run<EditScript>},
      {Ext(key::kF5), kEditStep, Run<MusicPreview>},
      {Ext(key::kF6), kEditStep, Run<ChangeFont>},
      {Ext(key::kF7), kEditStep, Run<AttributeTable>},
      {Ext(key::kF8), kEditStep, Run<IconSheetViewer>},
      {Ext(key::kF9), kEditStep, Run<WholeMapView>},
      {Ext(key::kF10), kEditStep, Run<PlayTestKey>},
      {Ext(AltScan('A')), "자동 속성"_j, Run<AutoAttributeKey>},
      {Ext(AltScan('M')), "매크로"_j, Run<MacroTenKey>},
      {Ext(AltScan('V')), kEditStep, Run<SaveAs>},
      {Ext(AltScan('N')), kEditStep, Run<NewMap>},
      {Ext(AltScan('T')), kEditStep, Run<WriteInfKey>},
      {Ext(AltScan('P')), kEditStep, Run<WriteAscKey>},
      {Ext(AltScan('G')), kEditStep, Run<WritePictureKey>},
      {Ext(AltScan('W')), kEditStep, Run<WalkTableKey>},
      {Ext(AltScan('R')), kEditStep, Run<ReachView>},
      {Ext(AltScan('L')), kEditStep, Run<CellTextListKey>},
      {Ext(AltScan('O')), kEditStep, Run<MapPictureView>},
      {Byte(key::kSpace), "타일"_j, Run<PlaceTile>},
      {Byte(key::kEsc), kEditStep, Escape},
      {Byte(key::kCtrlC), kEditStep, Run<Copy>},
      {Byte(key::kCtrlX), "잘라내기"_j, Run<Cut>},
      {Byte(key::kCtrlV), "붙이기"_j, Run<PasteKey>},
      {Byte(key::kCtrlT), kEditStep, Run<ClipTextsKey>},
      {Byte(key::kCtrlF), "채우기"_j, Run<FillKey>},
      {Byte(key::kCtrlR), "테두리"_j, Run<OutlineKey>},
      {Byte(key::kCtrlL), "선"_j, Run<LineKey>},
      {Byte(key::kEnter), "셀 글"_j, Run<TypeCellText>},
      {Byte(key::kTab), kEditStep, Run<ToggleMarks>},
      {Byte(key::kCtrlZ), kEditStep, Run<Undo>},
      {Byte(key::kCtrlY), kEditStep, Run<Redo>},
      {"T", "제목"_j, Run<TitlePrompt>},
      {"t", "제목"_j, Run<TitlePrompt>},
      {"M", "음악"_j, Run<MusicPrompt>},
      {"m", "음악"_j, Run<MusicPrompt>},
      {"R", "배경"_j, Run<BackgroundPrompt>},
      {"r", "배경"_j, Run<BackgroundPrompt>},
      {"I", "타일 세트"_j, Run<TileSetPrompt>},
      {"i", "타일 세트"_j, Run<TileSetPrompt>},
  };
  // The macro keys; 6 lays a warp pair.
  for (char digit = '0'; digit <= '9'; ++digit)
    keys.push_back({Byte(uint8_t(digit)), digit == '6' ? "이동 쌍"_j : "매크로"_j, Macro});
  return keys;
}

}  // namespace

const MapKey* FindMapKey(const std::string& key) {
  // Built on the first call and not changed afterwards, so the row pointers handed out stay valid.
  static const std::vector<MapKey> keys = MakeMapKeys();
  for (const MapKey& row : keys)
    if (row.key == key) return &row;
  // For an unbound key MainLoop runs no handler, but still refreshes the block and records under
  // kEditStep.
  return nullptr;
}

}  // namespace vex::map_editor
