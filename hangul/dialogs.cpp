#include "hangul/dialogs.h"

#include <optional>

#include "hangul/han_input.h"
#include "hangul/key_bars.h"
#include "hangul/screen_swap.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "platform/base/text.h"

namespace vex {
namespace {

constexpr int kLight = 15;
constexpr int kDark = 0;
constexpr int kFrameGrey = 7;

// The light edge of a box on this background. Background 8 would give 16,
// past the palette: white is the nearest light edge there.
int EdgeColour(const KitSettings& kit, int background) {
  int e = kLight;
  if (background == 0) {
    e = kit.edge_on_black;
  } else if (background >= 1 && background <= 8) {
    e = background + 8;
  } else if (background >= 9 && background <= 15) {
    e = kit.darker_edge_on_bright ? background - 8 : kLight;
  }
  return e >= 0 && e <= 15 ? e : kLight;
}

// Rounds down where the kit settings ask (floor_halves), toward zero
// elsewhere; they part only for negative values (prompts wider than the
// message box).
int HalfOf(const KitSettings& kit, int value) {
  if (kit.floor_halves && value < 0) return -((1 - value) / 2);
  return value / 2;
}

// An outline drawn edge by edge (top, right, bottom, left), so where two
// edges meet the later one shows.
void Outline(Screen& s, int x1, int y1, int x2, int y2, int top_left, int bottom_right) {
  s.Line(x1, y1, x2, y1, top_left);
  s.Line(x2, y1, x2, y2, bottom_right);
  s.Line(x2, y2, x1, y2, bottom_right);
  s.Line(x1, y2, x1, y1, top_left);
}

// The 6-pixel frame; its blue variant changes the grey and the light edge.
void SixPixelFrame(Screen& s, int x1, int y1, int x2, int y2, int colour, int grey, int light) {
  s.FillBox(x1, y1, x2, y2, grey);
  s.FillBox(x1 + 6, y1 + 6, x2 - 6, y2 - 6, colour);
  Outline(s, x1, y1, x2, y2, light, kDark);
  Outline(s, x1 + 5, y1 + 5, x2 - 5, y2 - 5, kDark, light);
}


std::string TextInput(HanLib& han, int foreground, int background, std::string_view prompt) {
  FrameBox(han, {21, 12, 38, 4}, background, FrameStyle::Frame);
  TitleBox(han, {22, 13, 36, 1}, {foreground, background}, TitleStyle::Raised, prompt);
  ExitKey exit_key = ExitKey::None;
  std::string text;
  HanInput(han, {23, 14}, 30, PrintMode::Opaque, {15, background}, exit_key, text);
  if (exit_key == ExitKey::Esc) return kEscText;
  return Trim(text);
}

std::string WideTextInput(HanLib& han, int foreground, int background, std::string_view prompt) {
  FrameBox(han, {12, 12, 58, 4}, background, FrameStyle::Frame);
  HanPrint(han, {13, 13}, PrintMode::Opaque, {foreground, background}, prompt);
  ExitKey exit_key = ExitKey::None;
  std::string text;
  HanInput(han, {13, 14}, 54, PrintMode::Opaque, {15, background}, exit_key, text);
  if (exit_key == ExitKey::Esc) return kEscText;
  return Trim(text);
}

void YesNoButtons(HanLib& han, int background, bool yes) {
  TitleBox(han, {22, 14, 18, 1}, {15, yes ? 2 : background}, TitleStyle::Raised, "예"_j);
  TitleBox(han, {40, 14, 18, 1}, {15, yes ? background : 2}, TitleStyle::Raised, "아뇨"_j);
}

std::string YesNo(HanLib& han, int foreground, int background, std::string_view prompt) {
  FrameBox(han, {21, 12, 38, 4}, background, FrameStyle::Frame);
  TitleBox(han, {22, 13, 36, 1}, {foreground, background}, TitleStyle::Raised, prompt);
  bool yes = true;
  YesNoButtons(han, background, yes);
  for (;;) {
    std::string k = han.p.WaitKey();
    if (k == key::Byte(key::kEsc)) return kEscText;
    if (k == key::Byte(key::kEnter) || k == key::Byte(key::kSpace)) return yes ? "y" : "n";
    if (k.empty()) continue;
    // A typed y or n is an answer, not a flip: an author who types y and
    // Enter at a save question means yes. The Korean layout puts ㅛ and ㅜ
    // on these keys, so the answer holds in either input mode.
    if (k == "y" || k == "Y") return "y";
    if (k == "n" || k == "N") return "n";
    yes = !yes;
    YesNoButtons(han, background, yes);
  }
}

std::string Message(HanLib& han, int foreground, int background, AskKind kind, std::string_view prompt) {
  FrameBox(han, {21, 12, 38, 3}, background, FrameStyle::Frame);
  int column = 23 + HalfOf(han.kit, 34 - int(prompt.size()));
  HanPrint(han, {column, 13}, PrintMode::Opaque, {foreground, background}, prompt);
  if (kind == AskKind::Notice) {
    han.p.PauseSecond();
    // A key that cut the pause short was meant for the message, not for
    // the screen below it.
    if (!han.p.input.keys.Empty()) han.p.InKey();
  } else {
    han.p.WaitKey();
  }
  return {};
}

}  // namespace

void TitleBox(HanLib& han, CellBox box, Ink ink, TitleStyle style, std::string_view title) {
  if (style != TitleStyle::Raised && style != TitleStyle::Sunken) return;
  const auto [column, row, width, height] = box;
  const auto [foreground, background] = ink;
  Screen& s = han.p.screen;
  int x1 = column * 8, y1 = row * 16;
  int x2 = x1 + width * 8 - 1, y2 = y1 + height * 16 - 1;
  int e = EdgeColour(han.kit, background);
  s.FillBox(x1, y1, x2, y2, background);
  if (!title.empty()) {
    int title_column = column + (width - int(title.size())) / 2;
    HanPrint(han, {title_column, row}, PrintMode::Transparent, {foreground, background}, title);
  }
  int top_left = style == TitleStyle::Raised ? e : kDark;
  int bottom_right = style == TitleStyle::Raised ? kDark : e;
  s.Line(x1, y2, x1, y1, top_left);
  s.Line(x1, y1, x2, y1, top_left);
  s.Line(x2, y1, x2, y2, bottom_right);
  s.Line(x2, y2, x1, y2, bottom_right);
}

void FrameBox(HanLib& han, CellBox box, int colour, FrameStyle style) {
  const auto [column, row, width, height] = box;
  Screen& s = han.p.screen;
  // The frame runs from the middle of its first cell row to the middle of
  // its last.
  int x1 = column * 8, y1 = row * 16 + 8;
  int x2 = x1 + width * 8 - 1, y2 = y1 + height * 16 - 17;
  const bool blue = han.kit.blue_frames;
  switch (style) {
    case FrameStyle::Thin:
      s.FillBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1, colour);
      s.Box(x1 + 1, y1 + 1, x2 - 1, y2 - 1, kLight);
      s.Line(x1 + 2, y2 - 2, x1 + 2, y1 + 2, kDark);
      s.Line(x1 + 2, y1 + 2, x2 - 2, y1 + 2, kDark);
      break;
    case FrameStyle::Frame: SixPixelFrame(s, x1, y1, x2, y2, colour, kFrameGrey, kLight); break;
    case FrameStyle::Thick:
      s.FillBox(x1, y1, x2, y2, kFrameGrey);
      s.FillBox(x1 + 8, y1 + 8, x2 - 8, y2 - 8, colour);
      Outline(s, x1 + 1, y1 + 1, x2 - 1, y2 - 1, kLight, kDark);
      Outline(s, x1 + 4, y1 + 4, x2 - 4, y2 - 4, kDark, kLight);
      Outline(s, x1 + 7, y1 + 7, x2 - 7, y2 - 7, kDark, kLight);
      break;
    case FrameStyle::BlueFrame:
      if (blue) SixPixelFrame(s, x1, y1, x2, y2, colour, 1, 9);
      break;
    case FrameStyle::BluePanel:
      if (blue) {
        s.FillBox(x1, y1, x2, y2, 1);
        s.FillBox(x1 + 5, y1 + 5, x2 - 5, y2 - 5, kLight);
        s.FillBox(x1 + 6, y1 + 6, x2 - 6, y2 - 6, colour);
      }
      break;
    case FrameStyle::Fill:
      if (blue) s.FillBox(x1, y1 - 8, x2, y2 + 8, colour);
      break;
    default:
      break;
  }
}

std::string AskBox(HanLib& han, Ink ink, AskKind kind, std::string_view prompt) {
  const auto [foreground, background] = ink;
  // The guard keeps a copy in memory as well as the swap files: if a swap
  // file cannot be written or read back, the screen below still comes back.
  std::string result;
  ScreenSave saved(han);
  switch (kind) {
    case AskKind::Input: result = TextInput(han, foreground, background, prompt); break;
    case AskKind::YesNo: result = YesNo(han, foreground, background, prompt); break;
    case AskKind::Notice:
    case AskKind::Message: result = Message(han, foreground, background, kind, prompt); break;
    case AskKind::WideInput:
      if (han.kit.wide_input) result = WideTextInput(han, foreground, background, prompt);
      break;
    default: break;
  }
  return result;
}

void KeyBar(HanLib& han, int kind) {
  TitleBox(han, {1, 28, 78, 1}, {0, 7}, TitleStyle::Raised, "");
  std::optional<KeyBarTexts> bar = KeyBarTable(han.kit, kind);
  if (!bar) return;
  // The layers overprint: descriptions stay light blue, key names turn dark
  // blue, separators black.
  HanPrint(han, {1, 28}, PrintMode::Transparent, {9, 7}, bar->descriptions);
  HanPrint(han, {1, 28}, PrintMode::Transparent, {1, 7}, bar->keys);
  HanPrint(han, {1, 28}, PrintMode::Transparent, {0, 7}, bar->separators);
}

void ScrollText(HanLib& han, CellBox box, int colour, int lines, ScrollDirection direction) {
  if (direction != ScrollDirection::Up && direction != ScrollDirection::Down) return;
  han.p.screen.ScrollCells(box.column, box.row, box.column + box.width, box.row + box.height, lines,
                           direction == ScrollDirection::Up, colour);
}

}  // namespace vex
