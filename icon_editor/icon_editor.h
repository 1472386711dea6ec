#pragma once
// The icon editor's state and the routines its screens share. One
// IconEditor lives for the whole run and is passed to every routine.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hangul/dialogs.h"
#include "hangul/han_lib.h"
#include "hangul/screen_swap.h"
#include "icon_editor/core/cursor_block.h"
#include "icon_editor/core/icon_file.h"
#include "icon_editor/core/icon_ops.h"
#include "platform/base/edit_history.h"
#include "platform/base/recovery_copy.h"

namespace vex::icon_editor {

inline constexpr int kToolCount = 10;
inline constexpr std::string_view kIconProgramName = "vex-icon";

// The thumbnail browser's place, kept from one opening to the next.
struct BrowserPlace {
  int page = 0;
  int column = 1, row = 1;  // 1..4 each
};

struct IconEditor {
  explicit IconEditor(HanLib& lib)
      : han(lib), p(lib.p), recovery(lib.p.dos.GameDir(), std::string(kIconProgramName), 0) {}
  HanLib& han;
  Platform& p;

  IconSheet sheet;
  CopyArea copy;
  std::string name = "NONAME";
  bool modified = false;
  int window_column = 0;
  CellBlock cursor;  // cells cx..cx+cw by cy..cy+ch
  int paint_colour = 0;
  int second_colour = 15;
  int tool = 1;
  std::array<ImageBlock, kToolCount> tool_images;
  PaletteCopy start_palette{};
  BrowserPlace browser;
  EditHistory history;
  IconSheet saved_sheet;  // as last loaded or saved: undoing back to it clears `modified`
  RecoveryKeeper recovery;
  uint64_t stroke_copy_at = 0;    // while a mouse stroke goes on, its copy is written once a second
  int pointer_buttons = 0;         // as the last poll saw them, to tell a press
  // The cell the stroke under way last painted: the next poll paints the
  // line from it, so a fast drag leaves no gaps.
  std::optional<std::pair<int, int>> stroke_cell;
  std::optional<Icon> icon_clip;   // a whole icon copied, kept when another sheet is opened
  // The document's bytes as last encoded, with what they were made from:
  // the main loop asks for them at every poll.
  struct EncodedDocument {
    IconSheet sheet;
    Palette16 palette{};
    std::vector<uint8_t> bytes;
  } encoded;

  SheetCells Cells();  // paints through to the screen
};

// The program: start-up, main loop, leaving. Returns the exit code.
// sheet: a base name to open at start (from a path or the command line), or "".
int RunIconEditor(Platform& p, const std::string& sheet = "");

// Screen (screen_layout.cpp).
std::string_view ToolName(int tool);  // Johab, 13 bytes
void DrawMainScreen(IconEditor& ed);
void DrawToolFrame(IconEditor& ed, int tool, bool sunken);
void ShowToolName(IconEditor& ed);
void DrawColourBox(IconEditor& ed, int colour, FrameStyle style);
void DrawColourIndicators(IconEditor& ed);
void ShowSheetName(IconEditor& ed, std::string_view file_name);
void DrawGridLines(IconEditor& ed);
void PrintStatus(IconEditor& ed);

// Edit window (edit_window.cpp).
void DrawCell(IconEditor& ed, int X, int Y, int colour);
void RedrawEditWindow(IconEditor& ed);
void DrawCursor(IconEditor& ed, int colour);
void DrawSheetView(IconEditor& ed);
void DrawCopyView(IconEditor& ed);

// Tools (tool_loops.cpp): Space on the cursor.
void ApplyAtCursor(IconEditor& ed);

// Files (file_commands.cpp).
[[nodiscard]] bool SaveSheet(IconEditor& ed, const std::string& base);  // shows the outcome
[[nodiscard]] bool LoadSheet(IconEditor& ed, const std::string& base);  // sheet kept on failure
void SaveKey(IconEditor& ed, bool ask_name);  // F2 / Alt+V
void ExportSheetPicture(IconEditor& ed);      // Alt+G: NAME.PNG (png_export.cpp)
void NewDocumentKey(IconEditor& ed);          // Alt+N
// A yes/no save question; false when it was answered Esc (or the save
// failed), so the caller goes back to the main loop.
[[nodiscard]] bool AskToSave(IconEditor& ed, int foreground, int background, std::string_view prompt);
std::vector<std::string> ListFiles(IconEditor& ed, std::string_view pattern);
void BrowseIconFiles(IconEditor& ed);
void OpenChosenSheet(IconEditor& ed, const std::string& entry);  // "NAME.ICN", as the browser lists it                     // F3

// Colour dialogs (palette_editor.cpp, mix_chart.cpp).
void PaletteEditor(IconEditor& ed);
void ColourMixChart(IconEditor& ed);
void DrawColourMixChart(IconEditor& ed);  // the chart alone, no key wait

// Messages (messages.cpp).
void ShowMessage(IconEditor& ed, std::string_view johab_text);  // until a key

}  // namespace vex::icon_editor
