#include "hangul/help_view.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "hangul/dialogs.h"
#include "hangul/screen_swap.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"

namespace vex {
namespace {

constexpr size_t kMaxHelpLines = 16384;
constexpr int kPageLines = 14;
constexpr size_t kFieldBytes = 54;
constexpr int kFirstRow = 8;  // text rows 8-21 inside the frame
constexpr int kTextColumn = 14;
constexpr int kPendingKeysDropped = 5;

// The colour a line's beginning asks for, if it begins with a marker.
std::optional<int> MarkerColour(LineMarkers markers, std::string_view line) {
  auto starts = [&](std::string_view marker) { return line.substr(0, marker.size()) == marker; };
  if (starts("'")) return 8;
  if (starts("-")) return 14;
  if (starts(":")) return 13;
  if (starts("[")) return 10;
  if (markers == LineMarkers::Angle) {
    if (starts(">")) return 11;
  } else {
    if (starts("##")) return 11;
    if (starts("#:")) return 13;
  }
  return std::nullopt;
}

std::optional<std::string_view> HelpFileName(const KitSettings& kit) {
  if (kit.help_file.empty()) return std::nullopt;
  return kit.help_file;
}

// The help text and where each line starts. Lines end with CR LF; a last
// line without its ending still counts.
struct HelpText {
  std::string bytes;
  std::vector<size_t> starts;  // [k] = offset of line k + 1
  int lines() const { return int(starts.size()); }

  std::string Line(int number) const {
    if (number < 1 || number > lines()) return {};
    size_t begin = starts[size_t(number - 1)];
    size_t end = bytes.find_first_of("\r\n", begin);
    if (end == std::string::npos) end = bytes.size();
    return bytes.substr(begin, end - begin);
  }
};

// Only the first kMaxHelpLines lines are indexed; the rest of a longer
// file is never shown.
void IndexLines(HelpText& help) {
  size_t at = 0;
  while (at < help.bytes.size() && help.starts.size() < kMaxHelpLines) {
    help.starts.push_back(at);
    size_t end = help.bytes.find('\r', at);
    if (end == std::string::npos) break;
    at = end + 1;
    if (at < help.bytes.size() && help.bytes[at] == '\n') ++at;
  }
}

Result<HelpText> ReadHelp(Dos& dos, std::string_view name) {
  Result<HelpText> out;
  auto path = dos.FindDataFile(name);
  if (!path) {
    out.error = dos_error::kFileNotFound;
    return out;
  }
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    out.error = dos_error::kPermissionDenied;
    return out;
  }
  out.value.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    out.error = dos_error::kDeviceIo;
    return out;
  }
  IndexLines(out.value);
  return out;
}

// A line cut to the field, never through the middle of a two-byte
// character, then padded with blanks so it covers the whole field.
std::string FieldText(std::string line) {
  size_t keep = 0;
  while (keep < line.size()) {
    size_t width = static_cast<unsigned char>(line[keep]) >= 0x80 ? 2 : 1;
    if (keep + width > kFieldBytes) break;
    keep += width;
  }
  line.resize(keep);
  line.resize(kFieldBytes, ' ');
  return line;
}

struct Viewer {
  HanLib& han;
  const HelpText& help;
  int top = 1;

  int n() const { return help.lines(); }
  int visible() const { return std::min(n(), kPageLines); }
  // The top line of the last page, which ends with the file's last line.
  int last_top() const { return std::max(1, n() - visible() + 1); }

  void DrawLine(int number, int text_row) {
    std::string line = help.Line(number);
    HanPrint(han, {kTextColumn, text_row}, PrintMode::Opaque, {LineColour(han.kit.help_markers, line), 0},
             FieldText(line));
  }
  void DrawPage() {
    for (int i = 1; i <= visible(); ++i) DrawLine(top + i - 1, kFirstRow + i - 1);
  }
  void Scroll(ScrollDirection direction) {
    ScrollText(han, {kTextColumn, kFirstRow, int(kFieldBytes) - 1, kPageLines - 1}, 0, 1, direction);
  }

  // false when the key closes the viewer.
  bool OnKey(const std::string& k) {
    if (k == key::Byte(key::kEsc)) return false;
    switch (key::ScanOf(k)) {
      case key::kUp:
        if (top > 1) {
          --top;
          Scroll(ScrollDirection::Down);
          DrawLine(top, kFirstRow);
        }
        break;
      case key::kDown:
        if (top < last_top()) {
          ++top;
          Scroll(ScrollDirection::Up);
          DrawLine(top + kPageLines - 1, kFirstRow + kPageLines - 1);
        }
        break;
      case key::kPgUp:
        top = std::max(1, top - kPageLines);
        DrawPage();
        break;
      case key::kPgDn:
        top = std::min(top + kPageLines, last_top());
        DrawPage();
        break;
      case key::kHome:
        top = 1;
        DrawPage();
        break;
      case key::kEnd:
        top = last_top();
        DrawPage();
        break;
      default: break;
    }
    return true;
  }

  void DropPendingKeys() {
    for (int i = 0; i < kPendingKeysDropped; ++i)
      if (han.p.InKey().empty()) break;
  }

  void Run() {
    DrawPage();
    do {
      DropPendingKeys();
    } while (OnKey(han.p.WaitKey()));
  }
};

void DrawFrames(HanLib& han) {
  FrameBox(han, {12, 5, 58, 3}, 7, FrameStyle::Frame);
  FrameBox(han, {12, 7, 58, 16}, 0, FrameStyle::Frame);
  TitleBox(han, {13, 6, 56, 1}, {14, 5}, TitleStyle::Raised, "도움말"_j);
}

}  // namespace

int HelpView(HanLib& han) {
  auto name = HelpFileName(han.kit);
  if (!name) return dos_error::kFileNotFound;
  // Read before anything is drawn: a missing file leaves the screen alone
  // and the caller says so.
  Result<HelpText> help = ReadHelp(han.p.dos, *name);
  if (!help.ok()) return help.error;

  {
    ScreenSave saved(han);
    if (han.kit.help_key_bar) KeyBar(han, han.kit.help_key_bar);
    DrawFrames(han);
    Viewer{han, help.value}.Run();
  }
  if (han.kit.main_key_bar) KeyBar(han, han.kit.main_key_bar);
  return dos_error::kNone;
}

int LineColour(LineMarkers markers, std::string_view line) {
  return MarkerColour(markers, line).value_or(15);
}

void LogLine(HanLib& han, Ink& ink, int height, std::string_view line) {
  // A log line takes the colour of the hash markers ("##", "#:").
  if (auto marked = MarkerColour(LineMarkers::Hash, line)) ink.foreground = *marked;
  ScrollText(han, {21, 5, 55, height - 1}, ink.background, 1, ScrollDirection::Up);
  HanPrint(han, {22, height + 4}, PrintMode::Opaque, ink, line);
}

}  // namespace vex
