// Tile sets and the map file commands: save, save as, load, new map and the
// two exports.

#include <string>

#include "hangul/case_twins.h"
#include "hangul/dialogs.h"
#include "hangul/name_refusal.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "map_editor/core/map_storage.h"
#include "map_editor/map_editor.h"
#include "map_editor/sheet_block.h"
#include "map_editor/undo.h"

namespace vex::map_editor {
namespace {

std::string ErrorReason(int error) {
  switch (error) {
    case dos_error::kDiskFull: return std::string("디스크가 꽉 찼어요"_j);
    case dos_error::kPermissionDenied:
    case dos_error::kPathFileAccess: return std::string("쓸 수 없는 파일이에요"_j);
    case dos_error::kBadFileName: return std::string("잘못된 파일명이에요"_j);
    case dos_error::kFileNotFound: return std::string("파일이 없네요"_j);
    case kBadMapFile:
    case dos_error::kBadFileMode: return std::string("파일이 깨졌네요"_j);
    case dos_error::kPathNotFound: return std::string("그런 폴더가 없네요"_j);
    case dos_error::kIsDirectory: return std::string("같은 이름의 폴더가 있어요"_j);
    case dos_error::kSpecialFile: return std::string("보통 파일이 아니에요"_j);
    case dos_error::kTooLarge: return std::string("파일이 너무 커요"_j);
    case dos_error::kLinkRefused: return std::string("링크는 따라가지 않아요"_j);
    case dos_error::kFolderBusy: return std::string("다른 프로그램이 게임 폴더에 쓰는 중이에요"_j);
    default: return std::string("파일 오류"_j) + Num(error);
  }
}

void ShowNameAndTitle(MapEditor& ed) {
  HanPrint(ed.han, {66, 2}, PrintMode::Opaque, {11, 9}, std::string(12, ' '));
  HanPrint(ed.han, {66, 2}, PrintMode::Opaque, {11, 9}, ed.doc.file_name + ".MAP");
  HanPrint(ed.han, {4, 2}, PrintMode::Opaque, {11, 9}, ed.doc.title + std::string(30, ' '));
}

void SavingBox(MapEditor& ed) {
  FrameBox(ed.han, {21, 12, 38, 3}, 1, FrameStyle::Frame);
  HanPrint(ed.han, {33, 13}, PrintMode::Opaque, {15, 1}, "저장중입니다."_j);
}

}  // namespace

void FileErrorMessage(MapEditor& ed, std::string_view file, int error) {
  AskBox(ed.han, {15, 4}, AskKind::Message, std::string(file) + ": " + ErrorReason(error));
}

bool LoadTileSet(MapEditor& ed, int set) {
  const std::string file = ed.config.IconName(set) + ".ICN";
  auto image = ReadSheetBlock(ed.p.dos, file);
  if (!image.ok()) {
    // The tiles shown so far stay; the author hears why, on a screen that
    // can be seen even while it is faded out for loading.
    ShowPalette(ed.han, ed.palette);
    FileErrorMessage(ed, file, image.error);
    return false;
  }
  Screen& s = ed.p.screen;
  s.Put(32, 80, image.value, PutMode::Replace);
  for (int k = 1; k <= kAttributeTiles; ++k) {
    int x = 32 + 16 * ((k - 1) % 7), y = 80 + 16 * ((k - 1) / 7);
    ed.tiles[size_t(k)] = s.Capture(x, y, x + 15, y + 15);
  }
  ed.attributes = LoadAttributes(ed.p.dos, ed.config.IconName(set));
  ed.loaded_tile_set = set;
  return true;
}

bool WriteMapFiles(MapEditor& ed, const std::string& name) {
  ScreenSave saved(ed.han);
  SavingBox(ed);
  int error = SaveMap(ed.p.dos, ed.doc, name);
  saved.Restore();
  if (error != dos_error::kNone) {
    FileErrorMessage(ed, name + ".MAP", error);
    return false;
  }
  ed.doc.file_name = name;
  MapSaved(ed);
  ShowNameAndTitle(ed);
  return true;
}

bool ReadMapFiles(MapEditor& ed, const std::string& name) {
  int remembered = ed.loaded_tile_set;
  auto loaded = LoadMap(ed.p.dos, name, ed.config.music_count, ed.config.icon_count);
  if (!loaded.ok()) {
    FileErrorMessage(ed, name + ".MAP", loaded.error);
    return false;
  }
  NoteCaseTwins(ed.han, name + ".MAP");
  if (loaded.value.pos_missing)
    AskBox(ed.han, {15, 4}, AskKind::Notice, name + std::string(".POS 파일이 없네요."_j));
  if (loaded.value.music_lowered)
    AskBox(ed.han, {15, 4}, AskKind::Message, "음악 파일 번호가 초과 되었네요."_j);
  if (loaded.value.tile_set_lowered)
    AskBox(ed.han, {15, 4}, AskKind::Message, "아이콘 파일 번호가 초과 되었네요."_j);
  ed.doc = std::move(loaded.value.doc);
  ed.view.counts = loaded.value.counts;
  StartMapHistory(ed);
  // A tile set that cannot be loaded is reported while the screen can
  // still be seen; the map loads with the tiles shown so far.
  bool reload = ed.doc.tile_set != remembered;
  if (reload && !ed.p.dos.Exists(ed.config.IconName(ed.doc.tile_set) + ".ICN")) {
    FileErrorMessage(ed, ed.config.IconName(ed.doc.tile_set) + ".ICN", dos_error::kFileNotFound);
    reload = false;
  }
  PaletteFade(ed.han, Fade::Out, ed.palette);
  if (reload) LoadTileSet(ed, ed.doc.tile_set);
  ShowNameAndTitle(ed);
  return true;
}

void ResetMap(MapEditor& ed) {
  ed.doc.Reset();
  ed.view.counts = NewMapCounts();
  StartMapHistory(ed);
  DrawCell(ed, 1, 1, kStartTile);
  HanPrint(ed.han, {4, 2}, PrintMode::Opaque, {11, 9}, std::string(50, ' '));
  ShowFileName(ed);
  LoadTileSet(ed, ed.doc.tile_set);
  ScreenSetUp(ed);
}

void SaveKey(MapEditor& ed, bool ask_name) {
  if (!ask_name && ed.doc.file_name != kNoName) {
    if (WriteMapFiles(ed, ed.doc.file_name)) ed.view.map_modified = false;
    return;
  }
  ed.han.input.korean_mode = false;
  std::string answer = AskBox(ed.han, {11, 1}, AskKind::Input, "저장할 파일명은(.MAP)?"_j);
  if (answer.empty() || IsEsc(answer)) return;
  std::string base = TypedBaseName(answer);
  // Only a plain name of the game folder: `sub\x` would write into SUB/,
  // which may lead anywhere, and the game-disk builder would refuse the
  // name later. One rule, the builder's, decides.
  if (const std::string refusal = NameRefusal(answer, base, ".MAP"); !refusal.empty()) {
    AskBox(ed.han, {15, 4}, AskKind::Message, refusal);
    return;
  }
  if (ed.p.dos.Exists(base + ".map") && AskBox(ed.han, {12, 4}, AskKind::YesNo, "덮어 씌울까요?"_j) != "y")
    return;
  if (WriteMapFiles(ed, UpperAscii(base))) ed.view.map_modified = false;
}

bool AskToSaveBeforeReplacing(MapEditor& ed, int map_background, int text_background) {
  const std::string& name = ed.doc.file_name;
  if (ed.view.map_modified) {
    std::string a =
        AskBox(ed.han, {14, map_background}, AskKind::YesNo, name + std::string(".MAP 을 저장하시겠어요?"_j));
    if (IsEsc(a)) return false;
    if (a == "y") {
      if (!WriteMapFiles(ed, name)) return false;
      ed.view.map_modified = false;
    }
  }
  if (ed.view.text_modified) {
    // The text belongs to the map it was edited for, even if the map was
    // saved under another name since.
    const std::string text_name = ed.view.text_name.empty() ? name : ed.view.text_name;
    std::string a = AskBox(ed.han, {14, text_background}, AskKind::YesNo,
                           text_name + std::string(".TXT 을 저장하시겠어요?"_j));
    if (IsEsc(a)) return false;
    if (a == "y") {
      if (!SaveMapText(ed, text_name)) return false;
      ed.view.text_modified = false;
    }
  }
  return true;
}

void NewDocumentKey(MapEditor& ed) {
  if (!AskToSaveBeforeReplacing(ed, 5, 4)) return;
  const int count = ed.config.icon_count;
  std::string answer =
      AskBox(ed.han, {11, 1}, AskKind::Input, std::string("불러올 아이콘 번호는(1~"_j) + Num(count) + ")?");
  double value = NumericValue(IsEsc(answer) ? "" : answer);
  if (value < 1 || value > count) return;
  // The flags are cleared only now that the map is really replaced, so an
  // answer "n" followed by a cancelled prompt still leaves the changes marked.
  ed.view.map_modified = false;
  ed.view.text_modified = false;
  ed.doc.tile_set = int(RoundHalfEven(value));
  PaletteFade(ed.han, Fade::Out, ed.palette);
  ed.doc.ClearCells();
  ResetMap(ed);
}

void WriteInfKey(MapEditor& ed) {
  int error = WriteInf(ed.p.dos, ed.doc);
  if (error != dos_error::kNone) {
    FileErrorMessage(ed, ed.doc.file_name + ".INF", error);
    return;
  }
  AskBox(ed.han, {14, 1}, AskKind::Notice, ed.doc.file_name + ".INF Saving");
}

void WriteAscKey(MapEditor& ed) {
  AskBox(ed.han, {15, 1}, AskKind::Notice, ed.doc.file_name + std::string(".ASC 파일로 저장 중입니다."_j));
  int error = WriteAsc(ed.p.dos, ed.doc);
  if (error != dos_error::kNone) FileErrorMessage(ed, ed.doc.file_name + ".ASC", error);
}

}  // namespace vex::map_editor
