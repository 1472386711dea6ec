// The map's title, music number, background colour and tile set prompts.

#include <string>

#include "hangul/dialogs.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "map_editor/map_editor.h"
#include "map_editor/map_prompts.h"

namespace vex::map_editor {

std::optional<int> NumberPrompt(MapEditor& ed, std::string_view prompt, int lo, int hi) {
  std::string answer = AskBox(ed.han, {11, 1}, AskKind::Input, prompt);
  if (answer.empty() || IsEsc(answer)) return std::nullopt;
  double value = NumericValue(answer);
  // The range is tested before rounding, so a value that passes also rounds to one inside lo..hi.
  // With 0..15 the answer 15.4 is refused, although it would round to 15.
  if (value < lo || value > hi) {
    // A number out of range was a slip, not a choice: say which range holds.
    AskBox(ed.han, {15, 4}, AskKind::Message,
           answer + ": " + std::to_string(lo) + "~" + std::to_string(hi) +
               std::string(" 사이의 번호가 아니에요"_j));
    return std::nullopt;
  }
  return int(RoundHalfEven(value));
}

int MusicCountOrSay(MapEditor& ed) {
  if (ed.config.music_count == 0) AskBox(ed.han, {14, 1}, AskKind::Notice, "등록된 음악 파일이 없네요."_j);
  return ed.config.music_count;
}

void TitlePrompt(MapEditor& ed) {
  ed.han.input.korean_mode = true;
  std::string answer = AskBox(ed.han, {11, 1}, AskKind::Input, "맵 이름을 넣어주세요.(30자까지)"_j);
  if (IsEsc(answer)) return;
  ed.doc.title = answer.substr(0, kTitleBytes);
  ShowTitle(ed);
  ed.view.map_modified = true;
}

void MusicPrompt(MapEditor& ed) {
  const int count = MusicCountOrSay(ed);
  if (count == 0) return;
  // 0 is accepted besides the numbers up to the count. Num puts a space before the count, so 12
  // reads "(0~ 12)?".
  auto n = NumberPrompt(ed, std::string("Music 파일 번호는 (0~"_j) + Num(count) + ")?", 0, count);
  if (!n) return;
  ed.doc.music = *n;
  ed.view.map_modified = true;
  ShowMusicNumber(ed);
}

void BackgroundPrompt(MapEditor& ed) {
  auto n = NumberPrompt(ed, "바탕색으로 쓸 컬러는(0~15)?"_j, 0, 15);
  if (!n) return;
  ed.doc.background = *n;
  // Clearing the area paints over the cells, so the map window is drawn after it. The strip needs
  // redrawing too, as two of its squares show the background colour.
  ClearMapArea(ed);
  DrawTileStrip(ed);
  DrawMapWindow(ed);
  ed.view.map_modified = true;
}

void TileSetPrompt(MapEditor& ed) {
  const int count = ed.config.icon_count;
  // With an icon_count of 0 the range 1..0 is empty and NumberPrompt refuses every number.
  auto n = NumberPrompt(ed, std::string("불러올 아이콘 번호는(1~"_j) + Num(count) + ")?", 1, count);
  if (!n) return;
  // The document takes the new number only after the load succeeds; a failed one leaves both it
  // and the modified flag alone.
  if (!LoadTileSet(ed, *n)) return;
  ed.doc.tile_set = *n;
  ed.view.map_modified = true;
  ShowTileSetNumber(ed);
  DrawMapWindow(ed);
  DrawTileStrip(ed);
}

}  // namespace vex::map_editor
