// The icon sheet viewer, the music preview, the font choice and the
// whole-map view.

#include <string>

#include "hangul/dialogs.h"
#include "hangul/fonts.h"
#include "hangul/screen_swap.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "map_editor/map_editor.h"
#include "map_editor/map_prompts.h"
#include "map_editor/sheet_block.h"

namespace vex::map_editor {
namespace {

constexpr int kSheetsPerPage = 16;

void DrawViewerPage(MapEditor& ed) {
  HanLib& h = ed.han;
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) FrameBox(h, {16 * a + 8, 5 * b + 5, 16, 6}, 0, FrameStyle::Thin);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      // Numbers count from 1 along each row of four: page 1 with i = 2 and j = 3 gives 16 + 4 + 3
      // = 23. They only grow, so the first one past icon_count ends the whole page.
      int n = kSheetsPerPage * ed.view.viewer_page + 4 * (i - 1) + j;
      if (n > ed.config.icon_count) return;
      auto image = ReadSheetBlock(ed.p.dos, ed.config.IconName(n) + ".ICN");
      // The steps of 128 and 80 pixels match the frames' 16 columns and 5 rows, at 8 by 16 pixels
      // a text cell. A sheet that does not read leaves out the picture but still gets its number.
      if (image.ok()) PutBlock(ed.p.screen, 128 * j - 56, 80 * i + 16, image.value, PutMode::Replace);
      HanPrint(h, {16 * j - 7, 5 * i + 4}, PrintMode::Opaque, {15, 0}, "파일번호 : "_j);
      HanPrint(h, {16 * j + 3, 5 * i + 4}, PrintMode::Opaque, {10, 0}, Num(n));
    }
}

}  // namespace

void IconSheetViewer(MapEditor& ed) {
  HanLib& h = ed.han;
  ScreenSave saved(h);
  KeyBar(h, 4);
  FrameBox(h, {6, 3, 68, 24}, 7, FrameStyle::Frame);
  TitleBox(h, {7, 4, 66, 1}, {14, 5}, TitleStyle::Raised, "아이콘 파일 보기"_j);
  DrawViewerPage(ed);
  while (true) {
    std::string k = ed.p.WaitKey();
    if (k == key::Byte(key::kEsc)) break;
    // Any other key gives 0, which fails the test below and redraws nothing.
    int d = k == key::Ext(key::kPgUp) ? -1 : k == key::Ext(key::kPgDn) ? +1 : 0;
    int page = ed.view.viewer_page + d;
    if (d != 0 && page >= 0 && kSheetsPerPage * page <= ed.config.icon_count) {
      ed.view.viewer_page = page;
      DrawViewerPage(ed);
    }
  }
}

void MusicPreview(MapEditor& ed) {
  const int count = MusicCountOrSay(ed);
  if (count == 0) return;
  auto n = NumberPrompt(ed, std::string("들어볼 음악파일 번호는 (1~"_j) + Num(count) + ")?", 1, count);
  if (!n) return;
  // The prompt counts from 1 and the list from 0: answer 1 takes musics[0].
  const std::string file = ed.config.musics[size_t(*n - 1)] + ".amf";
  // A song that does not start is no "playing": the author hears why.
  if (const int error = ed.music.LoadAndPlay(ed.p.dos, file)) {
    FileErrorMessage(ed, UpperAscii(file), error);
    ed.music.Stop();
    return;
  }
  // The song plays while this box is up, so Stop has to come after it.
  AskBox(ed.han, {11, 1}, AskKind::Message, Num(*n) + std::string(" 번 음악파일 연주중"_j));
  ed.music.Stop();
}

void ChangeFont(MapEditor& ed) {
  std::string answer = AskBox(ed.han, {15, 1}, AskKind::Input, "변경할 폰트 번호는(0~ 7)?"_j);
  if (answer.empty() || IsEsc(answer)) return;
  // The number serves only for the range check. The file name is built from the typed text: "0"
  // gives han.fnt, "3" gives han3.fnt.
  double value = NumericValue(answer);
  if (value < 0 || value > 7) return;
  // The answer is already trimmed by the dialog; names the file layer
  // refuses simply do not exist.
  std::string file = "han" + (answer == "0" ? std::string() : answer) + ".fnt";
  // A font that cannot be loaded whole leaves the one in use as it was.
  if (ed.p.dos.FindDataFile(file))
    if (int error = LoadHanFont(ed.p.dos, file, ed.han.fonts)) FileErrorMessage(ed, file, error);
  // Text already drawn keeps its old glyphs, so these parts are printed again; the blanks cover
  // what stood after the title.
  HanPrint(ed.han, {4, 2}, PrintMode::Opaque, {11, 9}, ed.doc.title + std::string(30, ' '));
  HanPrint(ed.han, {63, 24}, PrintMode::Opaque, {14, 0}, "타일:"_j);
  KeyBar(ed.han, 1);
}

void WholeMapView(MapEditor& ed) {
  HanLib& h = ed.han;
  ScreenSave saved(h);
  FrameBox(h, {27, 5, 25, 3}, 7, FrameStyle::Frame);
  FrameBox(h, {27, 7, 25, 15}, 7, FrameStyle::Frame);
  TitleBox(h, {28, 6, 23, 1}, {14, 4}, TitleStyle::Raised, "전체 지도 보기"_j);
  for (int r = 1; r <= kMapRows; ++r)
    for (int c = 1; c <= kMapColumns; ++c) {
      // The order decides: an empty cell gets 0 even where IsStart holds, and a start cell gets 13
      // whatever its text.
      int colour = ed.doc.Tile(r, c) == kEmptyTile ? 0
                   : ed.doc.IsStart(r, c)          ? 13
                                                   : AttributeColour(ed.doc.Text(r, c));
      // A cell is 5 pixels wide and 4 high: row 1, column 1 starts at (225, 132), row 2, column 3
      // at (235, 136).
      ed.p.screen.FillBox(5 * c + 220, 4 * r + 128, 5 * c + 225, 4 * r + 132, colour);
    }
  ed.p.WaitKey();
}

}  // namespace vex::map_editor
