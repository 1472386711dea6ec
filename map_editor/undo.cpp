#include "map_editor/undo.h"

#include "hangul/dialogs.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "map_editor/core/map_snapshot.h"
#include "platform/base/recovery_copy.h"

namespace vex::map_editor {

namespace {

// In the title bar, right of the longest title.
void ShowStepStatus(MapEditor& ed, std::string_view text) {
  constexpr size_t kWidth = 24;
  std::string shown(text.substr(0, kWidth));
  shown.resize(kWidth, ' ');
  HanPrint(ed.han, {40, 2}, PrintMode::Opaque, {14, 9}, shown);
}

void ApplySnapshot(MapEditor& ed, MapSnapshot s) {
  const bool new_tiles = s.doc.tile_set != ed.doc.tile_set;
  s.doc.file_name = ed.doc.file_name;
  ed.doc = std::move(s.doc);
  ed.view.counts = s.counts;
  if (new_tiles && ed.doc.tile_set != ed.loaded_tile_set) LoadTileSet(ed, ed.doc.tile_set);
}

void RedrawMap(MapEditor& ed) {
  const int column = ed.view.cursor_column, row = ed.view.cursor_row, top = ed.view.top_row;
  ClearMapArea(ed);
  ScreenSetUp(ed);
  ShowTitle(ed);
  // The place the author was working at stays in view.
  ed.view.cursor_column = column;
  ed.view.cursor_row = row;
  ed.view.top_row = top;
  DrawMapWindow(ed);
  DrawCellFrame(ed, column, row, 15);
}

}  // namespace

std::vector<uint8_t> MapDocumentBytes(MapEditor& ed) { return EncodeMapSnapshot(ed.doc, ed.view.counts); }

void StartMapHistory(MapEditor& ed) {
  ed.history.Start(MapDocumentBytes(ed));
  ed.recovery.Open(ed.doc.file_name + ".MAP");
}

void RecordMapStepAs(MapEditor& ed, const std::string& label) {
  // The first half of a warp pair waits for the second: one step for both.
  if (ed.view.warp_pending) return;
  if (ed.history.Record(MapDocumentBytes(ed), label)) ShowStepStatus(ed, "");
  KeepMapRecovery(ed);
}

void UndoMapStep(MapEditor& ed, bool redo) {
  if (ed.view.warp_pending) return;
  const auto label = redo ? ed.history.Redo() : ed.history.Undo();
  if (!label) {
    ShowStepStatus(ed, redo ? "다시 할 일 없음"_j : "되돌릴 일 없음"_j);
    return;
  }
  if (auto s = DecodeMapSnapshot(ed.history.State())) ApplySnapshot(ed, std::move(*s));
  ed.view.map_modified = !ed.history.AtSaved();
  RedrawMap(ed);
  ShowStepStatus(ed, std::string(redo ? "다시: "_j : "취소: "_j) + *label);
  KeepMapRecovery(ed);
}

void MapSaved(MapEditor& ed) {
  ed.history.MarkSaved();
  ed.recovery.Open(ed.doc.file_name + ".MAP");
}

void KeepMapRecovery(MapEditor& ed) {
  ed.recovery.Keep(ed.view.map_modified, MapDocumentBytes(ed), ed.p.Millis());
}

bool OfferMapRecovery(MapEditor& ed) {
  const auto found = FindLeftRecoveryCopy(ed.p.dos.GameDir(), ed.doc.file_name + ".MAP", kMapProgramName);
  if (!found) return false;
  const auto bytes = ReadRecoveryCopy(*found);
  const auto snapshot = bytes ? DecodeMapSnapshot(*bytes) : std::nullopt;
  if (!snapshot) {
    AskBox(ed.han, {15, 4}, AskKind::Message, "복구 파일이 깨져 있어 쓰지 않습니다."_j);
    return false;
  }
  if (AskBox(ed.han, {15, 4}, AskKind::YesNo, "복구할까요?"_j) != "y") {
    std::error_code ec;
    std::filesystem::remove(*found, ec);
    return false;
  }
  ApplySnapshot(ed, *snapshot);
  ed.history.Start(*bytes);
  ed.view.map_modified = true;
  KeepMapRecovery(ed);
  std::error_code ec;
  std::filesystem::remove(*found, ec);
  return true;
}

}  // namespace vex::map_editor
