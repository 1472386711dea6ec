// HanGetKey, HanInput and HanPutText: the screen side of Korean input. The
// composing rules are in hangul_automaton, the editor's text rules in
// han_field; this file polls the keyboard, draws and paces.

#include "hangul/han_input.h"

#include <algorithm>

#include "hangul/text/han_field.h"
#include "hangul/text/hangul_automaton.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "platform/base/text.h"

namespace vex {
namespace {

// Pause between two empty polls: the blink counts are in polls, so this sets
// the blink speed (about half a second a cycle at the usual period of 100),
// and it lets the processor rest while the editor waits.
constexpr int kPollPauseMs = 20;

constexpr int kEnglishBoxWidth = 8;
constexpr int kKoreanBoxWidth = 16;

int BoxWidth(const HanInputState& st) {
  return st.korean_mode ? kKoreanBoxWidth : kEnglishBoxWidth;
}

void DrawCursorBox(HanLib& han, PrintMode mode, int colour, int width) {
  const HanInputState& st = han.input;
  const int x = st.cursor_column * 8;
  const bool pixel_row = mode == PrintMode::OpaqueAtPixelRow || mode == PrintMode::TransparentAtPixelRow;
  const int y = pixel_row ? st.cursor_row : st.cursor_row * 16;
  han.p.screen.Box(x, y, x + width, y + 15, colour);
}

void DrawModeIndicator(HanLib& han) {
  const HanInputState& st = han.input;
  ShowInputModeInTitle(han);
  ShowInputModeMark(han);
  HanPrint(han, {st.mode_indicator_column, st.mode_indicator_y}, PrintMode::OpaqueAtPixelRow, {10, 7},
           st.korean_mode ? "한글"_j : "영문"_j);
}

void PrintAtCursor(HanLib& han, std::string_view text, PrintMode mode, int foreground, int background) {
  const HanInputState& st = han.input;
  HanPrint(han, {st.cursor_column, st.cursor_row}, mode, {foreground, background}, text);
}

// Draws the composing syllable (or the two spaces that wipe it) in place.
void ShowAtCursor(HanLib& han, std::string_view text, PrintMode mode, int foreground, int background) {
  HanInputState& st = han.input;
  if (st.cursor_column == 79) {
    // A syllable does not fit in the last column: it goes to the start of
    // the line, and the box left at column 79 is wiped.
    DrawCursorBox(han, mode, background, BoxWidth(st));
    st.cursor_column = 0;
  }
  PrintAtCursor(han, text, mode, foreground, background);
  DrawCursorBox(han, mode, st.cursor_colour, BoxWidth(st));
}

void SwitchedMode(HanLib& han, PrintMode mode, int background) {
  DrawModeIndicator(han);
  DrawCursorBox(han, mode, background, kEnglishBoxWidth);
  DrawCursorBox(han, mode, background, kKoreanBoxWidth);
  han.p.Tone(han.input.korean_mode ? Note::G : Note::C);
}

void Perform(HanLib& han, const PollOutcome& out, PrintMode mode, int foreground, int background) {
  for (const InputAction& action : out.actions) {
    switch (action.kind) {
      case InputAction::Kind::Show:
        ShowAtCursor(han, action.text, mode, foreground, background);
        break;
      case InputAction::Kind::ModeSwitched:
        SwitchedMode(han, mode, background);
        break;
    }
  }
}

void TrimTrailingBlanks(std::string& text) {
  text = RightTrim(text);
}

// How many polls from now, the blink counter standing at `blink`, until a
// poll draws the cursor box other than `lit`; Platform::kUntilInput if
// it never turns (a period too short to blink).
int PollsUntilBlinkTurns(int period, int blink, bool lit) {
  const int wrap = period / 4;
  for (int polls = 1; polls <= wrap + 1; ++polls) {
    if ((blink < period / 8) != lit) return polls;
    if (++blink >= wrap) blink = 1;
  }
  return Platform::kUntilInput;
}

// Steps 5 of the editor: blink the cursor while polling until a result.
std::string PollWithBlink(HanLib& han, PrintMode mode, int foreground, int background, int& blink) {
  HanInputState& st = han.input;
  DrawCursorBox(han, mode, st.cursor_colour, BoxWidth(st));
  for (;;) {
    std::string result = HanGetKey(han, mode, {foreground, background});
    const bool lit = blink < st.blink_period / 8;
    DrawCursorBox(han, mode, lit ? st.cursor_colour : background, BoxWidth(st));
    if (++blink >= st.blink_period / 4) blink = 1;
    if (!result.empty()) return result;
    // The pause runs on to the poll that draws the box in its other state;
    // the polls slept through still count towards the blink.
    const int polls = han.p.IdlePause(kPollPauseMs, PollsUntilBlinkTurns(st.blink_period, blink, lit));
    for (int i = 1; i < polls; ++i)
      if (++blink >= st.blink_period / 4) blink = 1;
  }
}

}  // namespace

std::string HanGetKey(HanLib& han, PrintMode mode, Ink ink) {
  const auto [foreground, background] = ink;
  HanInputState& st = han.input;
  PollOutcome out;
  if (HasPending(st)) {
    out = TakePending(st);
  } else {
    std::string k = han.p.InKey();
    if (k.empty()) return {};
    const bool shift = han.p.ShiftHeld();
    out = PressKey(st, {std::move(k), shift});
  }
  Perform(han, out, mode, foreground, background);
  if (out.wants_symbol_key) {
    out = FinishSymbol(st, han.p.WaitKey());
    Perform(han, out, mode, foreground, background);
  }
  // Callers also set the mode directly before they read keys.
  ShowInputModeInTitle(han);
  return out.result;
}

// The mode's word as the indicator draws it (light green on grey), drawn on
// a screen of its own and handed to the window as a mark beside the field:
// the indicator's own place lies below the visible screen.
void ShowInputModeMark(HanLib& han) {
  const HanInputState& st = han.input;
  if (st.mark_x < 0) {
    han.p.SetInputMark({});
    return;
  }
  constexpr int kWidth = 36, kHeight = 18;
  // The word is drawn on a screen of its own, never the program's.
  Screen scratch;
  HanPrintTo(scratch, han.fonts, {0, 0}, PrintMode::OpaqueAtPixelRow, {10, 7}, st.korean_mode ? "한글"_j : "영문"_j);
  InputMark mark;
  mark.shown = true;
  mark.width = kWidth;
  mark.height = kHeight;
  mark.x = std::clamp(st.mark_x, 0, kScreenWidth - kWidth);
  mark.y = std::clamp(st.mark_y - 1, 0, kScreenHeight - kHeight);
  mark.argb.assign(size_t(kWidth) * kHeight, 0);
  auto rgb = [&](int index) {
    const Rgb6 c = han.p.screen.palette[size_t(index & 15)];
    return 0xFF000000u | uint32_t(c.r * 255 / 63) << 16 | uint32_t(c.g * 255 / 63) << 8 | uint32_t(c.b * 255 / 63);
  };
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool edge = x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1;
      const int gx = x - 2, gy = y - 1;
      const bool inside = gx >= 0 && gx < 32 && gy >= 0 && gy < 16;
      mark.argb[size_t(y) * kWidth + size_t(x)] = rgb(edge ? 15 : inside ? scratch.Point(gx, gy) : 7);
    }
  han.p.SetInputMark(mark);
}

void ShowInputModeInTitle(HanLib& han) {
  han.p.SetTitle(std::string(han.kit.program_name) + (han.input.korean_mode ? " — 한글" : " — 영문"));
}

void HanPutText(HanLib& han, std::string_view text, PrintMode mode, Ink ink) {
  const auto [foreground, background] = ink;
  HanInputState& st = han.input;
  st.cursor_column = std::clamp(st.cursor_column, 0, 79);
  st.cursor_row = std::clamp(st.cursor_row, 0, 479);
  PrintAtCursor(han, text, mode, foreground, background);
  st.cursor_column += int(text.size());
  if (st.cursor_column >= 80) {
    st.cursor_column = 0;
    st.width_count = 0;
  }
}

void HanInput(HanLib& han, TextPos at, int max_length, PrintMode mode, Ink ink, ExitKey& exit_key,
              std::string& text) {
  const auto [column, row] = at;
  const auto [foreground, background] = ink;
  HanInputState& st = han.input;
  if (text == kEscText) {
    exit_key = ExitKey::Esc;
    return;
  }
  HanPrint(han, {column, row}, mode, {foreground, background}, text);
  TrimTrailingBlanks(text);
  const int saved_column = st.cursor_column;
  const int saved_row = st.cursor_row;
  st.cursor_column = column + int(text.size());
  st.cursor_row = row;
  FillWidths(st, text);
  // The mark sits just past the field's last column.
  const bool pixel_row = mode == PrintMode::OpaqueAtPixelRow || mode == PrintMode::TransparentAtPixelRow;
  st.mark_x = std::min(column + max_length, 79) * 8 + 4;
  st.mark_y = pixel_row ? row : row * 16;
  DrawModeIndicator(han);
  int blink = 0;
  for (;;) {
    const std::string result = PollWithBlink(han, mode, foreground, background, blink);
    PrintAtCursor(han, "  ", mode, foreground, background);
    DrawCursorBox(han, mode, background, BoxWidth(st));
    const FieldChange change = ApplyResult(st, text, result, max_length);
    switch (change.kind) {
      case FieldChange::Kind::Exit:
        exit_key = change.exit_key;
        st.mark_x = -1;
        ShowInputModeMark(han);
        st.cursor_column = saved_column;
        st.cursor_row = saved_row;
        return;
      case FieldChange::Kind::Erase:
        st.cursor_column = std::max(0, st.cursor_column - change.back);
        PrintAtCursor(han, "  ", mode, foreground, background);
        break;
      case FieldChange::Kind::Append: HanPutText(han, result, mode, {foreground, background}); break;
      case FieldChange::Kind::None:
        break;
    }
  }
}

}  // namespace vex
