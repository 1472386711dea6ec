// The icon file browser (F3): pages of 16 thumbnails; Enter loads one.

#include "hangul/dialogs.h"
#include "hangul/screen_swap.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "icon_editor/icon_editor.h"
#include "icon_editor/messages.h"
#include "platform/base/text.h"

namespace vex::icon_editor {

namespace {

// Four columns by four rows. Entry, ShowPage and TryMove have the fours written in, so this number
// cannot change alone.
constexpr int kPerPage = 16;


struct Browser {
  IconEditor& ed;
  std::vector<std::string> files;  // [1..n]
  int n = 0;
  BrowserPlace& at;

  // Columns and rows count from 1, pages from 0: page 1, column 3, row 2 is 16 + 4 + 3 = 23. The
  // result may lie past `n`, so compare it before indexing `files`; Label does not.
  int Entry(int column, int row) const { return kPerPage * at.page + 4 * (row - 1) + column; }
  int Selected() const { return Entry(at.column, at.row); }

  void Label(int column, int row, Ink ink) {
    HanPrint(ed.han, {16 * column - 7, 5 * row + 4}, PrintMode::Opaque, ink,
             files[size_t(Entry(column, row))]);
  }

  void ShowPage() {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) FrameBox(ed.han, {8 + 16 * i, 5 + 5 * j, 16, 6}, 0, FrameStyle::Thin);
    for (int row = 1; row <= 4; ++row)
      for (int column = 1; column <= 4; ++column) {
        const int k = Entry(column, row);
        if (k > n) return;
        // An unreadable file gets an empty frame; its name still shows.
        const IconRead r = ReadIconFile(ed.p.dos, Trim(files[size_t(k)]));
        if (r.ok())
          ed.p.screen.Put(128 * column - 56, 80 * row + 16, SheetImageBlock(r.sheet), PutMode::Replace);
        Label(column, row, {15, 0});
      }
  }

  void Highlight() {
    if (Selected() <= n) Label(at.column, at.row, {14, 9});
  }

  // Changes the place without drawing; the caller redraws. With 16 files page 1 is refused, with
  // 17 it opens with one entry.
  bool TryPage(int page) {
    if (page < 0 || kPerPage * page >= n) return false;
    at.page = page;
    at.column = 1;
    at.row = 1;
    return true;
  }

  bool TryMove(int dc, int dr) {
    const int c = at.column + dc, r = at.row + dr;
    if (c < 1 || c > 4 || r < 1 || r > 4 || Entry(c, r) > n) return false;
    Label(at.column, at.row, {15, 0});
    at.column = c;
    at.row = r;
    Highlight();
    return true;
  }

  // The place kept from the last opening may lie past a list that shrank.
  void KeepPlaceInList() {
    if (Selected() <= n) return;
    at = BrowserPlace{};
  }
};

}  // namespace

// The chosen sheet (a browser entry or a name) replaces the current one
// once it has been read.
void OpenChosenSheet(IconEditor& ed, const std::string& entry) {
  if (ed.modified && !AskToSave(ed, 15, 5, "저장하시겠어요?"_j)) return;
  const std::string shown = Trim(entry);
  const std::string base = shown.substr(0, shown.find('.'));
  const IconRead r = ReadIconFile(ed.p.dos, base + ".ICN");
  if (!r.ok()) {
    ShowMessage(ed, IconFaultMessage(r.fault));
    return;
  }
  DrawCursor(ed, 0);
  const bool was_modified = ed.modified;
  ed.modified = false;  // before the load: a recovered copy sets it again
  ed.cursor.x = 1;
  ed.cursor.y = 1;
  ed.window_column = 0;
  if (LoadSheet(ed, base)) {
    ed.name = base;
  } else {
    ed.modified = was_modified;  // it said why; the sheet, its name and its flag stay
  }
  RedrawEditWindow(ed);
}

void BrowseIconFiles(IconEditor& ed) {
  ScreenSave saved(ed.han);
  FrameBox(ed.han, {6, 3, 68, 24}, 7, FrameStyle::Frame);
  TitleBox(ed.han, {7, 4, 66, 1}, {14, 5}, TitleStyle::Raised, "아이콘 파일 보기"_j);
  KeyBar(ed.han, 2);
  Browser b{ed, ListFiles(ed, "*.icn"), 0, ed.browser};
  // Element 0 of the list is not an entry, hence one less than its size.
  b.n = int(b.files.size()) - 1;
  b.KeepPlaceInList();
  b.ShowPage();
  b.Highlight();
  for (;;) {
    const std::string k = ed.p.WaitKey();
    if (k == key::Byte(key::kEsc)) {
      saved.Restore();
      return;
    }
    if (k == key::Byte(key::kEnter)) {
      if (b.Selected() > b.n) continue;  // an empty listing offers nothing
      const std::string entry = b.files[size_t(b.Selected())];
      // Restored before opening, so that the save question, messages and the redrawn window are
      // not overwritten by the old picture.
      saved.Restore();
      OpenChosenSheet(ed, entry);
      return;
    }
    switch (key::ScanOf(k)) {
      case key::kPgUp:
      case key::kPgDn:
        // `ed.browser` is the object `b.at` refers to. Page Up on page 0 asks for -1, which
        // TryPage refuses.
        if (b.TryPage(ed.browser.page + (key::ScanOf(k) == key::kPgUp ? -1 : 1))) {
          b.ShowPage();
          b.Highlight();
        }
        break;
      case key::kUp: b.TryMove(0, -1); break;
      case key::kDown: b.TryMove(0, 1); break;
      case key::kLeft: b.TryMove(-1, 0); break;
      case key::kRight: b.TryMove(1, 0); break;
      default: break;
    }
  }
}

}  // namespace vex::icon_editor
