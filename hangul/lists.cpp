#include "hangul/lists.h"

#include <algorithm>

#include "hangul/dialogs.h"
#include "hangul/text_draw.h"

namespace vex {
namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// Names as the directory search reports them: upper case, as DOS keeps them.
std::string Upper(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

std::string PadTo(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// " NAME    \DIR ": the name padded to 8; "." and ".." have no name part and
// show "." for the first such entry, ".." for the later ones.
std::string DirectoryText(const DirEntry& e, int& nameless_seen) {
  std::string name = Upper(e.name);
  std::string base = name.substr(0, name.find('.'));
  if (base.empty()) base = nameless_seen++ == 0 ? "." : "..";
  return " " + PadTo(base, 8) + "\\DIR ";
}

// " NAME.EXT     ": the name with its dot and extension padded to 12; a
// name without an extension keeps the dot, followed by blanks.
std::string FileText(const DirEntry& e) {
  std::string name = Upper(e.name);
  if (name.find('.') == std::string::npos) name += '.';
  return " " + PadTo(name, 12) + " ";
}

// STAGE1.MAP and stage1.map are one name to every program (the file layer
// opens the same one for both), so a list shows the name once. The search
// sorts twins next to each other.
std::vector<DirEntry> WithoutCaseTwins(std::vector<DirEntry> found) {
  auto twins = [](const DirEntry& a, const DirEntry& b) { return Upper(a.name) == Upper(b.name); };
  found.erase(std::unique(found.begin(), found.end(), twins), found.end());
  return found;
}

const std::string& EntryAt(const std::vector<std::string>& entries, int index) {
  static const std::string kNone;
  return index >= 0 && size_t(index) < entries.size() ? entries[size_t(index)] : kNone;
}

// What both choosers share: the position rules of the keys. The drawing is
// the only difference, so it comes in as three small callbacks.
struct Chooser {
  int height;
  int count;
  int& cursor;
  int& top;
  int visible() const { return std::min(height, count); }
};

enum class Step { Stay, Page, Chosen, Cancelled, Other };

struct ChooserView {
  std::function<void(int line, bool cursor_line)> line;
  std::function<void(ScrollDirection direction)> scroll;
  std::function<void(int cursor)> moved;
  std::function<bool(const std::string& key)> other;
};

// A cursor and top left over from a longer list must not point past it.
void KeepInside(Chooser& c) {
  int v = c.visible();
  c.cursor = std::clamp(c.cursor, 1, std::max(1, v));
  c.top = std::clamp(c.top, 0, std::max(0, c.count - v));
}

void DrawPage(const Chooser& c, const ChooserView& view) {
  for (int i = 1; i <= c.visible(); ++i) view.line(i, false);
  view.line(c.cursor, true);
}

void MoveUp(Chooser& c, const ChooserView& view) {
  if (c.cursor == 1) {
    if (c.top == 0) return;
    view.line(1, false);
    --c.top;
    view.scroll(ScrollDirection::Down);
    view.line(1, true);
    return;
  }
  view.line(c.cursor, false);
  --c.cursor;
  view.line(c.cursor, true);
  if (view.moved) view.moved(c.cursor);
}

void MoveDown(Chooser& c, const ChooserView& view) {
  int v = c.visible();
  if (c.cursor >= v) {
    if (c.top >= c.count - v) return;
    view.line(v, false);
    ++c.top;
    view.scroll(ScrollDirection::Up);
    view.line(v, true);
    return;
  }
  view.line(c.cursor, false);
  ++c.cursor;
  view.line(c.cursor, true);
  if (view.moved) view.moved(c.cursor);
}

Step OnKey(Chooser& c, const ChooserView& view, const std::string& k) {
  int v = c.visible();
  if (k == key::Byte(key::kEnter)) return Step::Chosen;
  if (k == key::Byte(key::kEsc)) return Step::Cancelled;
  switch (key::ScanOf(k)) {
    case key::kHome:
      c.cursor = 1;
      c.top = 0;
      return Step::Page;
    case key::kEnd:
      c.cursor = v;
      c.top = c.count - v;
      return Step::Page;
    case key::kPgUp:
      c.top -= c.height;
      if (c.top < 0) {
        c.top = 0;
        c.cursor = 1;
      }
      return Step::Page;
    case key::kPgDn:
      c.top += c.height;
      if (c.top > c.count - c.height) {
        c.top = c.count - v;
        c.cursor = v;
      }
      return Step::Page;
    case key::kUp: MoveUp(c, view); return Step::Stay;
    case key::kDown: MoveDown(c, view); return Step::Stay;
    default: return view.other && view.other(k) ? Step::Other : Step::Stay;
  }
}

int RunChooser(HanLib& han, Chooser& c, const ChooserView& view) {
  KeepInside(c);
  DrawPage(c, view);
  for (;;) {
    int before = c.cursor;
    switch (OnKey(c, view, han.p.WaitKey())) {
      case Step::Chosen: return c.top + c.cursor;
      case Step::Cancelled: return 0;
      case Step::Other: return kChooserOtherKey;
      case Step::Page:
        DrawPage(c, view);
        // Home, End and the page keys move the cursor too: the help line
        // follows it as it does for Up and Down.
        if (view.moved && c.cursor != before) view.moved(c.cursor);
        break;
      case Step::Stay: break;
    }
  }
}

}  // namespace

void DirList(HanLib& han, std::string_view pattern, int attribute,
             std::vector<std::string>& entries, std::array<int, 3>& counts) {
  entries.assign(size_t(kListCapacity) + 1, std::string());
  counts = {0, 0, 0};
  int stored = 0;
  int nameless_seen = 0;
  // "*" without a dot matches only names without an extension: the
  // directories, "." and "..", and extension-less files.
  for (const DirEntry& e : WithoutCaseTwins(han.p.dos.Find("*", 16))) {
    if (stored >= kListCapacity) break;
    entries[size_t(++stored)] = DirectoryText(e, nameless_seen);
  }
  counts[1] = stored;
  // The file pass runs even when the directory pass found nothing (the
  // root of a drive), so the matching files are still listed there.
  for (const DirEntry& e : WithoutCaseTwins(han.p.dos.Find(pattern, attribute))) {
    if (stored >= kListCapacity) break;
    entries[size_t(++stored)] = FileText(e);
  }
  counts[2] = stored;
}

int ListChoose(HanLib& han, CellBox box, int highlight, const std::vector<std::string>& entries, int count,
               int& cursor, int& top, const std::function<void(int cursor)>& status,
               const std::function<bool(const std::string& key)>& other) {
  // Named copies, not a structured binding: the lambdas below capture them,
  // which the clang of Debian's emscripten (before 16) refuses for bindings.
  const int column = box.column, row = box.row, width = box.width, height = box.height;
  if (count <= 0) {
    TitleBox(han, {column, row, width, 1}, {4, 7}, TitleStyle::Raised, "No File");
    TitleBox(han, {column, row + 1, width, height - 1}, {0, highlight}, TitleStyle::Raised, "");
    han.p.WaitKey();
    return 0;
  }
  Chooser c{height, count, cursor, top};
  if (count < height)
    TitleBox(han, {column, row + count, width, height - count}, {0, 7}, TitleStyle::Raised, "");
  ChooserView view;
  view.line = [&](int line, bool cursor_line) {
    const std::string& text = EntryAt(entries, c.top + line);
    if (cursor_line) {
      TitleBox(han, {column, row + line - 1, width, 1}, {0, highlight}, TitleStyle::Sunken, text);
    } else {
      TitleBox(han, {column, row + line - 1, width, 1}, {8, 7}, TitleStyle::Raised, text);
    }
  };
  view.scroll = [&](ScrollDirection direction) {
    ScrollText(han, {column, row, width - 1, height - 1}, highlight, 1, direction);
  };
  view.moved = status;
  view.other = other;
  return RunChooser(han, c, view);
}

int ListChooseText(HanLib& han, CellBox box, Ink ink, const std::vector<std::string>& entries, int count,
                   int& cursor, int& top) {
  const int column = box.column, row = box.row, width = box.width, height = box.height;
  const int foreground = ink.foreground, background = ink.background;
  if (count <= 0) {
    HanPrint(han, {column, row}, PrintMode::Opaque, {foreground, background}, "No File");
    han.p.WaitKey();
    return 0;
  }
  Chooser c{height, count, cursor, top};
  ChooserView view;
  view.line = [&](int line, bool cursor_line) {
    HanPrint(han, {column, row + line - 1}, PrintMode::Opaque,
             {cursor_line ? 14 : foreground, cursor_line ? 9 : background}, EntryAt(entries, c.top + line));
  };
  view.scroll = [&](ScrollDirection direction) {
    ScrollText(han, {column, row, width - 1, height - 1}, background, 1, direction);
  };
  return RunChooser(han, c, view);
}

}  // namespace vex
