// The main screen of the icon editor: panels, tool bar, colour bar, names.

#include <algorithm>
#include <array>

#include "hangul/dialogs.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "icon_editor/icon_editor.h"
#include "platform/screen/console.h"

namespace vex::icon_editor {

namespace {

// Each name is 13 bytes, so a new name covers the old one.
constexpr std::array<std::string_view, kToolCount> kToolNames = {
    "사각형 그리기"_j, "채워진 사각형"_j, " 안개 뿌리기 "_j, "  색 바꾸기  "_j, " 색 혼합하기 "_j,
    "상하좌우 이동"_j, "상하좌우 교환"_j, "  좌우 회전  "_j, "  영역 복사  "_j, "  영역 복귀  "_j,
};

// A Hangul syllable takes two bytes in Johab and a space one: six syllables and one space make 13.
// An entry left out of the array would be an empty view of size 0 and stop the build here too.
static_assert(std::all_of(kToolNames.begin(), kToolNames.end(),
                          [](std::string_view n) { return n.size() == 13; }),
              "a tool name must cover the one before it");

constexpr int kToolBarY = 305;
// Tools count from 1, so the first picture starts at x = 448 and the tenth at 592.
int ToolX(int tool) { return 432 + 16 * tool; }

void Text(IconEditor& ed, TextPos at, Ink ink, std::string_view text) {
  HanPrint(ed.han, at, PrintMode::Opaque, ink, text);
}

// Rectangles are column, row, width, height in text cells. The large panel goes before the blue
// frames because they lie inside it.
void DrawPanels(IconEditor& ed) {
  HanLib& h = ed.han;
  FrameBox(h, {0, 0, 30, 4}, 1, FrameStyle::Frame);
  FrameBox(h, {30, 0, 50, 4}, 1, FrameStyle::Thick);
  FrameBox(h, {0, 3, 80, 25}, 1, FrameStyle::Thick);
  FrameBox(h, {0, 27, 80, 3}, 3, FrameStyle::Thick);
  FrameBox(h, {2, 4, 50, 20}, 0, FrameStyle::BlueFrame);
  FrameBox(h, {53, 5, 25, 5}, 0, FrameStyle::BlueFrame);
  FrameBox(h, {53, 11, 25, 5}, 0, FrameStyle::BlueFrame);
  FrameBox(h, {53, 16, 25, 3}, 0, FrameStyle::BlueFrame);
  FrameBox(h, {53, 22, 25, 3}, 0, FrameStyle::BlueFrame);
}

void DrawToolBar(IconEditor& ed) {
  for (int t = 1; t <= kToolCount; ++t) {
    const ImageBlock& image = ed.tool_images[size_t(t - 1)];
    if (!image.empty()) ed.p.screen.Put(ToolX(t), kToolBarY, image, PutMode::Replace);
  }
  // The frame runs along the outermost pixels of each 16 x 16 picture, so it has to follow the
  // Put, which would overwrite it.
  for (int t = 1; t <= kToolCount; ++t) DrawToolFrame(ed, t, false);
}

}  // namespace

// `tool` must be 1 to kToolCount; the index is not checked.
std::string_view ToolName(int tool) { return kToolNames[size_t(tool - 1)]; }

void DrawToolFrame(IconEditor& ed, int tool, bool sunken) {
  ed.p.screen.MoveTo(ToolX(tool), kToolBarY + 15);
  // From the bottom left corner the pen goes up and right in one colour, then down and left in the
  // other. L14 stops a pixel short, so that corner keeps the first colour.
  ed.p.screen.Draw(sunken ? "C0U15R15C15D15L14" : "C15U15R15C0D15L14");
}

void ShowToolName(IconEditor& ed) { Text(ed, {59, 17}, {14, 0}, ToolName(ed.tool)); }

void DrawColourBox(IconEditor& ed, int colour, FrameStyle style) {
  FrameBox(ed.han, {3 + 4 * colour, 24, 4, 3}, colour, style);
}

void DrawColourIndicators(IconEditor& ed) {
  FrameBox(ed.han, {68, 24, 4, 3}, ed.paint_colour, FrameStyle::Thick);
  FrameBox(ed.han, {72, 24, 4, 3}, ed.second_colour, FrameStyle::Frame);
}

void ShowSheetName(IconEditor& ed, std::string_view file_name) {
  // Blanks first, or a shorter name would leave the tail of a longer one standing.
  Text(ed, {63, 23}, {11, 0}, std::string(12, ' '));
  Text(ed, {63, 23}, {11, 0}, file_name);
}

void DrawGridLines(IconEditor& ed) {
  Screen& s = ed.p.screen;
  s.Line(22, 175, 408, 175, 9);
  s.Line(22, 271, 408, 271, 9);
  s.Line(119, 78, 119, 369, 9);
  s.Line(215, 78, 215, 369, 9);
  s.Line(311, 78, 311, 369, 9);
}

void PrintStatus(IconEditor& ed) {
  // The window scrolls in steps of 16 cells: window_column 2 with cursor.x 5 shows 37.
  const long x = 16L * ed.window_column + ed.cursor.x;
  Text(ed, {23, 23}, {15, 0}, FormatPicture(" ###:### ", {x, long(ed.cursor.y)}));
}

void DrawMainScreen(IconEditor& ed) {
  HanLib& h = ed.han;
  DrawPanels(ed);
  TitleBox(h, {31, 1, 48, 1}, {14, 1}, TitleStyle::Raised, "VEX-Pro 아이콘 에디터 1.5"_j);
  TitleBox(h, {53, 4, 25, 1}, {11, 1}, TitleStyle::Raised, "아이콘"_j);
  TitleBox(h, {53, 10, 25, 1}, {11, 1}, TitleStyle::Raised, "복사 영역"_j);
  Text(ed, {2, 1}, {7, 1}, "16 x 16 타일 그림 21장"_j);
  Text(ed, {2, 2}, {9, 1}, "키보드와 마우스로 그려요"_j);
  Text(ed, {57, 20}, {9, 1}, "1 2 3 4 5 6 7 8 9 0");
  Text(ed, {54, 21}, {10, 1}, "W,S,A,D,Q,E : 커서 크기"_j);
  Text(ed, {55, 23}, {10, 0}, "파일명:"_j);
  ShowSheetName(ed, ed.name + ".ICN");
  DrawToolBar(ed);
  for (int c = 0; c < 16; ++c) DrawColourBox(ed, c, FrameStyle::BluePanel);
  // DrawToolBar has just drawn each tool raised, so the chosen one is sunk after it.
  DrawToolFrame(ed, ed.tool, true);
  DrawColourIndicators(ed);
  DrawColourBox(ed, ed.paint_colour, FrameStyle::Thick);
  // Drawn last, so when both colours are the same its box ends up with this style.
  DrawColourBox(ed, ed.second_colour, FrameStyle::Frame);
  ShowToolName(ed);
  KeyBar(h, 1);
}

}  // namespace vex::icon_editor
