// The list of map files with their titles, from which a map is loaded.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "hangul/dialogs.h"
#include "hangul/lists.h"
#include "hangul/screen_swap.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "map_editor/map_editor.h"
#include "map_editor/undo.h"

namespace vex::map_editor {
namespace {

// Collects the map files with their titles, lets the user walk them with a highlighted line and
// loads the chosen map into the editor. MapList fills a ListView from MapEntries and runs the key
// loop until Esc or a load. The list position is kept in ed.view through references, so the list
// opens again where it was left. All drawing goes over a saved screen, which is put back on each
// way out.
constexpr int kListLines = 14;

std::string LeftTrim(std::string_view s) {
  size_t k = 0;
  while (k < s.size() && s[k] == ' ') ++k;
  return std::string(s.substr(k));
}

// Each map file as "NAME.MAP     |" and its 30-byte title, sorted.
std::vector<std::string> MapEntries(MapEditor& ed) {
  std::vector<std::string> entries;
  std::array<int, 3> counts{};
  DirList(ed.han, "*.map", 0, entries, counts);
  std::vector<std::string> out;
  for (int k = counts[1] + 1; k <= counts[2] && size_t(k) < entries.size(); ++k) {
    std::string entry = LeftTrim(entries[size_t(k)]);
    // A file that cannot be read keeps its row, with a blank title.
    auto bytes = ed.p.dos.ReadPrefix(RightTrim(entry), kTitleBytes);
    std::string title = bytes.ok() ? MapTitle(bytes.value) : std::string();
    title.resize(kTitleBytes, ' ');
    out.push_back(entry + "|" + title);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// cursor counts window lines from 1 and top counts the entries scrolled off above, so the
// highlighted entry is entries[top + cursor - 1]: top 6 and cursor 14 give index 19. In a list
// with entries, cursor stays within 1..Shown() and top within 0..Count() - Shown().
struct ListView {
  MapEditor& ed;
  std::vector<std::string> entries;
  int& cursor;
  int& top;
  int Count() const { return int(entries.size()); }
  int Shown() const { return std::min(Count(), kListLines); }

  void Line(int line, bool highlighted) {
    HanPrint(ed.han, {18, line + 7}, PrintMode::Opaque, {highlighted ? 11 : 15, highlighted ? 9 : 0},
             entries[size_t(top + line - 1)]);
  }
  void Draw() {
    for (int i = 1; i <= Shown(); ++i) Line(i, false);
    Line(cursor, true);
  }
  // At an edge of the window the text scrolls by one entry and the cursor stays. The old line
  // loses its highlight first, or the scroll would carry the highlight along.
  void Move(int d) {
    if (d < 0 && cursor == 1) {
      if (top - 1 < 0) return;
      Line(cursor, false);
      --top;
      ScrollText(ed.han, {18, 8, 43, 13}, 9, 1, ScrollDirection::Down);
      Line(cursor, true);
    } else if (d > 0 && cursor + 1 > Shown()) {
      if (top + 1 > Count() - Shown()) return;
      Line(cursor, false);
      ++top;
      ScrollText(ed.han, {18, 8, 43, 13}, 9, 1, ScrollDirection::Up);
      Line(cursor, true);
    } else {
      Line(cursor, false);
      cursor += d;
      Line(cursor, true);
    }
  }
};

}  // namespace

void MapList(MapEditor& ed) {
  HanLib& h = ed.han;
  ScreenSave saved(h);
  FrameBox(h, {17, 5, 46, 3}, 7, FrameStyle::Frame);
  FrameBox(h, {17, 7, 46, 16}, 7, FrameStyle::Frame);
  TitleBox(h, {18, 6, 44, 1}, {14, 1}, TitleStyle::Raised, "   파 일 명  |          맵  이  름          "_j);
  KeyBar(h, 3);
  ListView list{ed, MapEntries(ed), ed.view.list_cursor, ed.view.list_top};
  // Must come before the position is fitted: with no entries cursor would become 0 and Draw would
  // index before the first entry.
  if (list.Count() == 0) {
    AskBox(h, {15, 4}, AskKind::Notice, "맵 파일이 하나도 없네요"_j);
    saved.Restore();
    return;
  }
  // The kept position may not fit a list that has become shorter.
  if (list.cursor < 1 || list.cursor > list.Shown()) list.cursor = list.Shown();
  if (list.top < 0 || list.top > list.Count() - list.Shown()) list.top = list.Count() - list.Shown();
  list.Draw();
  while (true) {
    std::string k = ed.p.WaitKey();
    if (k == key::Byte(key::kEsc)) break;
    if (k == key::Byte(key::kEnter)) {
      // On false the list stays open and nothing is loaded.
      if (!AskToSaveBeforeReplacing(ed, 4, 4)) continue;
      const std::string& entry = list.entries[size_t(list.top + list.cursor - 1)];
      std::string name = TypedBaseName(RightTrim(entry.substr(0, 12)));
      saved.Restore();
      if (ReadMapFiles(ed, name)) {
        // Cleared before the recovery offer, so that a mark set there is not wiped.
        ed.view.map_modified = false;
        ed.view.text_modified = false;
        (void)OfferMapRecovery(ed);  // the screen is set up again either way
        ClearMapArea(ed);
        ScreenSetUp(ed);
      }
      return;
    }
    switch (key::ScanOf(k)) {
      case key::kHome: list.cursor = 1, list.top = 0; list.Draw(); break;
      case key::kEnd: list.cursor = list.Shown(), list.top = list.Count() - list.Shown(); list.Draw(); break;
      case key::kPgUp:
        list.top -= kListLines;
        if (list.top < 0) list.top = 0, list.cursor = 1;
        list.Draw();
        break;
      case key::kPgDn:
        list.top += kListLines;
        // With 20 entries and top 0, a page down gives top 14, past the limit of 6, so it becomes
        // top 6 with cursor 14, the last entry.
        if (list.top > list.Count() - list.Shown()) list.cursor = list.Shown(), list.top = list.Count() - list.Shown();
        list.Draw();
        break;
      case key::kUp: list.Move(-1); break;
      case key::kDown: list.Move(+1); break;
      default: break;
    }
  }
  saved.Restore();
}

}  // namespace vex::map_editor
