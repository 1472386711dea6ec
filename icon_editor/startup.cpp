// Start-up on the text screen, the graphics screen, and leaving again.

#include "hangul/fonts.h"
#include "hangul/lib_startup.h"
#include "hangul/mouse.h"
#include "icon_editor/icon_editor.h"
#include "icon_editor/kit_settings.h"
#include "icon_editor/main_loop.h"
#include "icon_editor/undo.h"
#include "platform/base/recovery_copy.h"
#include "platform/screen/startup_recovery.h"

namespace vex::icon_editor {

namespace {

constexpr std::string_view kDefaultSheet = "vex-icon.icn";

void PrintLine(Platform& p, int colour, std::string_view text) {
  p.console.SetColour(colour);
  p.console.Print(text);
}

int Fail(Platform& p, std::string_view message) {
  if (p.InGraphicsMode()) p.SetTextMode();
  PrintLine(p, 7, message);
  p.HoldFailureMessage();
  return 1;
}

// The tool pictures are icons 1-10 of the default sheet, which lives beside
// the program (or in the game directory, which is searched first).
IconRead ReadDefaultSheet(Platform& p) {
  auto path = p.dos.FindDataFile(kDefaultSheet);
  IconRead r;
  r.fault = IconFault::kMissing;
  if (!path) return r;
  Dos beside(path->parent_path());
  return ReadIconFile(beside, path->filename().string());
}

void CutToolImages(IconEditor& ed, const IconSheet& defaults) {
  // Put on a scratch screen and captured, so each picture is a screen
  // image block like any other.
  Screen scratch;
  scratch.Put(0, 0, SheetImageBlock(defaults), PutMode::Replace);
  for (int t = 1; t <= kToolCount; ++t) {
    const int x = IconLeft(t), y = IconTop(t);
    ed.tool_images[size_t(t - 1)] = scratch.Capture(x, y, x + 15, y + 15);
  }
}

void PrintGoodbye(Platform& p) {
  PrintLine(p, 15, " VEX-Pro Icon Editer");
  PrintLine(p, 7, std::string(21, '-'));
  PrintLine(p, 11, "   [][]  16 x 16  [][]");
  PrintLine(p, 11, "   [][]  21 icons [][]");
  PrintLine(p, 7, std::string(21, '-'));
}

void LeaveGraphics(IconEditor& ed) {
  MouseShow(ed.han, 0);
  PaletteFade(ed.han, Fade::Out, ed.start_palette);
  ed.p.SetTextMode();
  PrintGoodbye(ed.p);
}

}  // namespace

int RunIconEditor(Platform& p, const std::string& sheet) {
  RecoverGameFolder(p);
  // Copies a killed run was writing: its copy before them is still whole.
  RemoveLeftRecoveryTemporaries(p.dos.GameDir());
  PrintLine(p, 7, "VEX-Pro 1.5; Vexelbook Professional version 1.5");
  PrintLine(p, 7, "VEX-Pro Icon Editer 1.5 - icon sheets of 21 tiles, 16 x 16 in 16 colours");

  HanLib han(p, IconEditorKit());
  if (LibraryStart start = StartLibrary(han); !start.ok()) return Fail(p, LibraryStartMessage(start));

  IconEditor ed(han);
  // Checked before the screen changes, so the message stays readable.
  const IconRead defaults = ReadDefaultSheet(p);
  if (!defaults.ok())
    return Fail(p, std::string(kDefaultSheet) + ": " + std::string(IconFaultName(defaults.fault)) + "!!!");

  p.SetGraphicsMode();
  PaletteFade(han, Fade::SaveAndBlank, ed.start_palette);
  CutToolImages(ed, defaults.sheet);
  DrawMainScreen(ed);
  PaletteFade(han, Fade::In, ed.start_palette);
  // The pointer is shown from the start, so the author sees where a click
  // will paint before the first one.
  MouseShow(han, 1);
  StartIconHistory(ed);
  (void)OfferIconRecovery(ed, ed.name);  // it redraws what it takes
  // A sheet given at start opens as one chosen in the browser would; one
  // that cannot be read says why, and the editor goes on with its own.
  if (!sheet.empty()) OpenChosenSheet(ed, sheet + ".ICN");

  {
    CloseAnswer close(p, [&ed] {
      if (!ConfirmLeave(ed)) return false;
      ed.recovery.Discard();
      LeaveGraphics(ed);
      return true;
    });
    RunMainLoop(ed);
  }
  // Left on purpose, nothing unsaved is wanted any more.
  ed.recovery.Discard();
  LeaveGraphics(ed);
  return 0;
}

}  // namespace vex::icon_editor
