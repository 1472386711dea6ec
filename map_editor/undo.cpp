#include "map_editor/undo.h"

#include <utility>

#include "hangul/dialogs.h"
#include "hangul/recovery_question.h"
#include "hangul/screen_swap.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "map_editor/core/map_snapshot.h"
#include "platform/base/recovery_copy.h"

namespace vex::map_editor {

namespace {

// In the title bar, right of the longest title.
void ShowStepStatus(MapEditor& ed, std::string_view text) {
  // Padding to the full width wipes what is left of a longer message, so an empty text clears the
  // field.
  constexpr size_t kWidth = 24;
  std::string shown(text.substr(0, kWidth));
  shown.resize(kWidth, ' ');
  HanPrint(ed.han, {40, 2}, PrintMode::Opaque, {14, 9}, shown);
}

void ApplySnapshot(MapEditor& ed, MapSnapshot s) {
  // Compared before the move below overwrites ed.doc. The file name is carried over from the
  // current document, so a step back changes the contents but not the name the map is saved under.
  const bool new_tiles = s.doc.tile_set != ed.doc.tile_set;
  s.doc.file_name = ed.doc.file_name;
  ed.doc = std::move(s.doc);
  ed.view.counts = s.counts;
  if (new_tiles && ed.doc.tile_set != ed.loaded_tile_set) LoadTileSet(ed, ed.doc.tile_set);
}

// After undo or redo: the pair is open again exactly when its first cell
// holds the lone first half, so "6" completes it as before.
void FollowWarpPair(MapEditor& ed) {
  EditorView& v = ed.view;
  const bool open = MapDocument::InGrid(v.warp_row, v.warp_column) &&
                    ed.doc.Text(v.warp_row, v.warp_column) == "##워프"_j;
  if (open == v.warp_pending) return;
  v.warp_pending = open;
  KeyBar(ed.han, open ? 5 : 1);
}

void RedrawMap(MapEditor& ed) {
  // Copied before the set-up calls, so that whatever they do to the view can be put back before
  // the window is drawn.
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

void RemoveCopy(const std::filesystem::path& copy) {
  std::error_code ec;
  std::filesystem::remove(copy, ec);
}

}  // namespace

std::vector<uint8_t> MapDocumentBytes(MapEditor& ed) { return EncodeMapSnapshot(ed.doc, ed.view.counts); }

void StartMapHistory(MapEditor& ed) {
  // A pair begun on the map before belongs to it.
  if (ed.view.warp_pending) KeyBar(ed.han, 1);
  ed.view.warp_pending = ed.view.warp_started_now = ed.view.warp_completed_now = ed.view.warp_merge = false;
  ed.history.Start(MapDocumentBytes(ed));
  ed.recovery.Open(ed.doc.file_name + ".MAP");
}

void RecordMapStepAs(MapEditor& ed, const std::string& label) {
  EditorView& v = ed.view;
  // Each half of a warp pair is a step as it is laid, so an open pair can
  // be undone and is in the recovery copy. A second half laid right after
  // its first (nothing recorded, undone or saved in between) joins it:
  // one Ctrl+Z takes the whole pair back.
  const bool started = std::exchange(v.warp_started_now, false);
  const bool completed = std::exchange(v.warp_completed_now, false);
  if (completed && std::exchange(v.warp_merge, false)) (void)ed.history.Undo();
  if (ed.history.Record(MapDocumentBytes(ed), label)) {
    v.warp_merge = started;
    ShowStepStatus(ed, "");
  }
  KeepMapRecovery(ed);
}

void UndoMapStep(MapEditor& ed, bool redo) {
  ed.view.warp_merge = false;
  const auto label = redo ? ed.history.Redo() : ed.history.Undo();
  if (!label) {
    ShowStepStatus(ed, redo ? "다시 할 일 없음"_j : "되돌릴 일 없음"_j);
    return;
  }
  auto s = DecodeMapSnapshot(ed.history.State());
  if (!s) {
    // The map on the screen is the one kept: the history goes back to it
    // and the author hears that nothing was undone.
    (void)(redo ? ed.history.Undo() : ed.history.Redo());
    ShowStepStatus(ed, redo ? "다시 하지 못했어요"_j : "되돌리지 못했어요"_j);
    return;
  }
  ApplySnapshot(ed, std::move(*s));
  ed.view.map_modified = !ed.history.AtSaved();
  FollowWarpPair(ed);
  RedrawMap(ed);
  ShowStepStatus(ed, std::string(redo ? "다시: "_j : "취소: "_j) + *label);
  KeepMapRecovery(ed);
}

void MapSaved(MapEditor& ed) {
  ed.history.MarkSaved();
  ed.view.warp_merge = false;  // the saved state is a step of its own
  ed.recovery.Open(ed.doc.file_name + ".MAP");
}

void KeepMapRecovery(MapEditor& ed) {
  ed.recovery.Keep(ed.view.map_modified, MapDocumentBytes(ed), ed.p.Millis());
}

namespace {

// y takes the copy as one step from the map on disk: the recovered map is
// modified until it is saved, and Ctrl+Z shows what the file holds.
bool TakeMapRecovery(MapEditor& ed, const std::string& document, const std::filesystem::path& copy) {
  const std::string written = RecoveryCopyTime(copy);
  const auto bytes = ReadRecoveryCopy(copy);
  auto snapshot = bytes ? DecodeMapSnapshot(*bytes) : std::nullopt;
  const std::string fault = !snapshot ? std::string("파일이 잘렸거나 깨졌어요."_j)
                                      : CheckMapSnapshot(*snapshot, ed.config.music_count, ed.config.icon_count);
  if (!fault.empty()) {
    RefuseRecovery(ed.han, document, written, fault);
    return false;
  }
  switch (AskRecovery(ed.han, document, written)) {
    case RecoveryAnswer::Later: return false;
    case RecoveryAnswer::Discard: RemoveCopy(copy); return false;
    case RecoveryAnswer::Take: break;
  }
  snapshot->counts = CountTiles(snapshot->doc);
  ApplySnapshot(ed, std::move(*snapshot));
  (void)ed.history.Record(MapDocumentBytes(ed), std::string("복구"_j));
  ed.view.map_modified = true;
  // This run's copy holds the recovered map before the old copy goes.
  KeepMapRecovery(ed);
  RemoveCopy(copy);
  return true;
}

}  // namespace

bool OfferMapRecovery(MapEditor& ed) {
  const std::string document = ed.doc.file_name + ".MAP";
  const auto found = FindLeftRecoveryCopy(ed.p.dos.GameDir(), document, kMapProgramName);
  if (!found) return false;
  // Opening a map fades the screen out while it loads: the question is
  // asked in the map's colours, and the screen is faded again after it.
  const PaletteCopy faded = ed.p.screen.palette;
  ShowPalette(ed.han, ed.palette);
  const bool taken = TakeMapRecovery(ed, document, *found);
  ed.p.screen.palette = faded;
  ed.p.Present();
  return taken;
}

}  // namespace vex::map_editor
