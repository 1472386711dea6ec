// The main loop: grid, status and cursor; pointer painting while waiting
// for a key; the key table.

#include "icon_editor/main_loop.h"

#include <cctype>

#include "hangul/dialogs.h"
#include "hangul/help_view.h"
#include "hangul/mouse.h"
#include "hangul/screen_swap.h"
#include "hangul/swap_files.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "icon_editor/undo.h"
#include "icon_editor/unexpected.h"
#include "platform/screen/console.h"

namespace vex::icon_editor {

namespace {

// The rest between two polls keeps the wait for a key from taking the whole processor, yet still
// follows a pointer stroke.
constexpr int kPollPauseMs = 10;

// Moves a copy first, so a refused move leaves ed.cursor and its outline alone. The erase must
// precede the assignment, since DrawCursor takes the outline's place from ed.cursor.
void MoveCursorBy(IconEditor& ed, int dx, int dy) {
  CellBlock moved = ed.cursor;
  if (!MoveCursor(moved, dx, dy)) return;
  DrawCursor(ed, 0);
  ed.cursor = moved;
  DrawCursor(ed, 15);
}

// W, S, A, D: the cursor is erased before the change; the loop draws it.
void ChangeExtent(IconEditor& ed, int dw, int dh) {
  CellBlock sized = ed.cursor;
  if (!(dw ? ChangeWidth(sized, dw) : ChangeHeight(sized, dh))) return;
  DrawCursor(ed, 0);
  ed.cursor = sized;
}

// w and h count the cells beyond the first, so zeros give a cursor of one cell; x 2 with w 1
// covers columns 2 and 3.
void SetExtent(IconEditor& ed, bool large) {
  DrawCursor(ed, 0);
  if (large) {
    LargeCursor(ed.cursor);
  } else {
    ed.cursor.w = 0;
    ed.cursor.h = 0;
  }
  DrawCursor(ed, 15);
}

// Returns false only when Esc is confirmed. The cast is needed because bytes above 127 may be
// negative as char, which tolower does not accept. The key 0 stands for tool 10.
bool HandleCharacter(IconEditor& ed, char c) {
  switch (std::tolower(static_cast<unsigned char>(c))) {
    case 'w': ChangeExtent(ed, 0, -1); return true;
    case 's': ChangeExtent(ed, 0, 1); return true;
    case 'a': ChangeExtent(ed, -1, 0); return true;
    case 'd': ChangeExtent(ed, 1, 0); return true;
    case 'q': SetExtent(ed, false); return true;
    case 'e': SetExtent(ed, true); return true;
    case '-': ChangeColour(ed, true, -1); return true;
    case '+':
    case '=': ChangeColour(ed, true, 1); return true;
    case ' ': ApplyAtCursor(ed); return true;
    case key::kEsc: return !ConfirmLeave(ed);
    case key::kCtrlZ: UndoIconStep(ed, false); return true;
    case key::kCtrlY: UndoIconStep(ed, true); return true;
    case key::kCtrlC: CopyIconKey(ed); return true;
    case key::kCtrlV: PasteIconKey(ed); return true;
    default:
      if (c >= '1' && c <= '9') ChooseTool(ed, c - '0');
      if (c == '0') ChooseTool(ed, 10);
      return true;
  }
}

void HandleExtended(IconEditor& ed, uint8_t scan) {
  switch (scan) {
    case key::kUp: MoveCursorBy(ed, 0, -1); break;
    case key::kDown: MoveCursorBy(ed, 0, 1); break;
    case key::kLeft: MoveCursorBy(ed, -1, 0); break;
    case key::kRight: MoveCursorBy(ed, 1, 0); break;
    case key::kHome: ChangeWindowColumn(ed, -1); break;
    case key::kEnd: ChangeWindowColumn(ed, 1); break;
    case key::kCtrlLeft: ChangeColour(ed, false, -1); break;
    case key::kCtrlRight: ChangeColour(ed, false, 1); break;
    case key::kF1:
      if (HelpView(ed.han) != dos_error::kNone) ShowMessage(ed, "vex-icon.hlp 파일이 없습니다!"_j);
      break;
    case key::kF2: SaveKey(ed, false); break;
    case key::kF3: BrowseIconFiles(ed); break;
    case key::kF4: ColourMixChart(ed); break;
    // Bar 6 names the keys while the palette editor runs; bar 1 must be put back here, as the loop
    // itself does not redraw it.
    case key::kF7:
      KeyBar(ed.han, 6);
      PaletteEditor(ed);
      KeyBar(ed.han, 1);
      break;
    case key::kF11: CoordinateProbe(ed); break;
    default:
      if (scan == key::AltScan('V')) SaveKey(ed, true);
      if (scan == key::AltScan('N')) NewDocumentKey(ed);
      if (scan == key::AltScan('G')) ExportSheetPicture(ed);
      break;
  }
}

}  // namespace

// A step past either end is ignored, so window_column stays from 0 to kWindowColumns - 1. A click
// on the sheet view passes its distance to the wanted column as the step.
void ChangeWindowColumn(IconEditor& ed, int step) {
  const int column = ed.window_column + step;
  if (column < 0 || column >= kWindowColumns) return;
  ed.window_column = column;
  RedrawEditWindow(ed);
}

void ChooseTool(IconEditor& ed, int tool) {
  DrawToolFrame(ed, ed.tool, false);
  ed.tool = tool;
  DrawToolFrame(ed, ed.tool, true);
  ShowToolName(ed);
}

void ChangeColour(IconEditor& ed, bool second, int step) {
  int& colour = second ? ed.second_colour : ed.paint_colour;
  const int other = second ? ed.paint_colour : ed.second_colour;
  // The paint colour is marked with the thick frame, the second colour with
  // the 6-pixel one.
  const FrameStyle mark = second ? FrameStyle::Frame : FrameStyle::Thick;
  const FrameStyle other_mark = second ? FrameStyle::Thick : FrameStyle::Frame;
  // The box left behind keeps the other colour's mark when it has one.
  DrawColourBox(ed, colour, colour == other ? other_mark : FrameStyle::BluePanel);
  colour = StepColour(colour, step);
  DrawColourBox(ed, colour, mark);
  FrameBox(ed.han, {second ? 72 : 68, 24, 4, 3}, colour, mark);
}

void PointerPaint(IconEditor& ed) {
  const int X = PointerCell(MouseX(ed.han), 18);
  const int Y = PointerCell(MouseY(ed.han), 74);
  const int buttons = MouseButtons(ed.han);
  if (X < 1 || X > kWindowCellsAcross || Y < 1 || Y > kWindowCellsDown || buttons != 1) {
    ed.stroke_cell.reset();
    return;
  }
  const std::pair<int, int> here{X, Y};
  MouseShow(ed.han, 0);
  for (const auto& [x, y] : CellsOnLine(ed.stroke_cell.value_or(here), here)) ed.Cells().Paint(x, y, ed.paint_colour);
  MouseShow(ed.han, 1);
  ed.stroke_cell = here;
}

bool HandleMainKey(IconEditor& ed, const std::string& k) {
  bool going = true;
  if (key::IsExt(k)) HandleExtended(ed, key::ScanOf(k));
  else if (k.size() == 1) going = HandleCharacter(ed, k[0]);
  // One call after the action serves the whole key table; a key that quits records nothing.
  if (going) RecordIconStep(ed, IconStepLabel(ed, k));
  return going;
}

void RunMainLoop(IconEditor& ed) {
  for (;;) {
    DrawGridLines(ed);
    PrintStatus(ed);
    DrawCursor(ed, 15);
    std::string k;
    // Whether the sheet may have changed since it was last recorded: after
    // a key (one that failed half-way is recorded here too) and while a
    // button is held. Only then is the sheet's whole content compared, not
    // on every poll of an idle editor.
    bool step_open = true;
    for (;;) {
      k = ed.p.InKey();
      PointerPaint(ed);
      PointerClicks(ed);
      // A stroke is one step, from press to release.
      if (MouseButtons(ed.han) == 0) {
        if (step_open) RecordIconStep(ed, "그리기"_j);
        step_open = false;
      } else {
        step_open = true;
        if (ed.p.Millis() - ed.stroke_copy_at >= 1000) {
          KeepIconRecovery(ed);
          ed.stroke_copy_at = ed.p.Millis();
        }
      }
      if (!k.empty()) break;
      // Nothing blinks here: with no button held the pause lasts until the
      // next event; a stroke is followed poll by poll.
      ed.p.IdlePause(kPollPauseMs, step_open ? 1 : Platform::kUntilInput);
    }
    bool going = true;
    if (!GuardAgainstUnexpected(ed, [&] { going = HandleMainKey(ed, k); })) continue;
    if (!going) return;
  }
}

// step starts at 0, so the arrows move nothing until PgUp raises it; PgDn can take it below 0,
// which turns the arrows round.
void CoordinateProbe(IconEditor& ed) {
  ScreenSave saved(ed.han);
  long x = 0, y = 0, step = 0;
  for (;;) {
    const std::string k = ed.p.WaitKey();
    if (k == key::Byte(key::kEsc)) break;
    switch (key::ScanOf(k)) {
      case key::kUp: y -= step; break;
      case key::kDown: y += step; break;
      case key::kLeft: x -= step; break;
      case key::kRight: x += step; break;
      case key::kPgUp: ++step; break;
      case key::kPgDn: --step; break;
      default: break;
    }
    // Screen::Plot clips, so points off the screen are simply not drawn.
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) ed.p.screen.Plot(int(x), int(y), 14);
    HanPrint(ed.han, {1, 0}, PrintMode::Opaque, {15, 0}, FormatPicture("###:### Step:###", {x, y, step}));
  }
}

// A refusal at either question keeps the editor running. The swap files are removed last, once
// leaving is certain.
bool ConfirmLeave(IconEditor& ed) {
  if (AskBox(ed.han, {14, 5}, AskKind::YesNo, "도스로 나가시겠어요?"_j) != "y") return false;
  if (ed.modified) {
    const std::string prompt = ed.name + std::string(".ICN 저장하시겠어요?"_j);
    if (!AskToSave(ed, 15, 4, prompt)) return false;
  }
  RemoveOwnSwapFiles(ed.han);
  return true;
}

}  // namespace vex::icon_editor
