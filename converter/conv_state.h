#pragma once
// The converter's one program state and the screen services its parts
// share: the status bar, the content area, console-style number printing,
// the file-error handler and the frame of a conversion run.

#include <functional>
#include <string>
#include <string_view>

#include "converter/kit_settings.h"
#include "converter/run_counters.h"
#include "hangul/han_lib.h"
#include "hangul/kit_types.h"

namespace vex::converter {

// Main menu items.
enum MenuItem {
  kItemEditConfig = 1, kItemNewConfig = 2, kItemData = 3, kItemMessages = 4,
  kItemQuiz = 5, kItemDisk = 6, kItemExit = 7
};

struct ConvState {
  explicit ConvState(Platform& platform) : han(platform, ConverterKit()) {}
  HanLib han;
  int menu_item = 1;     // kept across visits of the main menu
  int cursor = 1;        // file list cursor and top, reset by the main menu
  int top = 0;
  std::string base;      // chosen base name
  bool slow = false;     // conversion speed: every line shown in the log
  int help_mode = 0;     // 0 none, 1 main menu, 5 config fields
  // While a config is open in its editor: its save question, asked when the
  // window is closed from inside (false to stay).
  std::function<bool()> ask_to_save_config;
  Platform& p() { return han.p; }
};

// What an operation asks for when it ends.
enum class Flow { ToList, ToMenu };

// Status bar texts by mode (1 item help, 2 file prompt, 3 progress,
// 4 script error, 5 config field) and code.
std::string_view StatusText(int mode, int code);
void ShowStatus(ConvState& s, int mode, int code);
// The status bar with a text of its own, in the mode's colour.
void ShowStatusText(ConvState& s, int mode, std::string_view text);
// Clears the content area to colour 0.
void ClearContent(ConvState& s, int colour = 0);
void PrintNumberAt(ConvState& s, TextPos at, int value);
// A line of the conversion log, whose window has `height` rows; a marked
// line takes its marker's colour.
void Log(ConvState& s, Ink ink, int height, std::string_view text);

// The file-error handler: 0 is passed over (false); any other code shows
// the file's name and what went wrong in words and returns true: the
// operation ends and the main menu starts again.
bool ReportFileError(ConvState& s, int code, std::string_view file);
// The message of a start-up failure, before any dialog can be drawn.
std::string FileErrorText(int code);
// A message until a key, in the dialog kit's box; a text too long for it
// gets a box as wide as the content area.
void ShowMessage(ConvState& s, std::string_view text);
// Two lines until a key, in a box as wide as the content area.
void ShowMessageLines(ConvState& s, Ink ink, std::string_view first, std::string_view second);

// Conversion run frame. AskSpeed: false for Esc. ConversionScreen: clears the
// content area, shows the progress text and draws the counters panel.
bool AskSpeed(ConvState& s);
struct PanelLabel {
  int row;
  int colour;
  std::string_view text;
};
void ConversionScreen(ConvState& s, int item, int panel_row, int panel_height,
                      std::initializer_list<PanelLabel> labels);
// One keyboard poll after a stored line: false when a cancel was confirmed.
// The counters are shown as they are before a pause or the question.
bool PollPauseCancel(ConvState& s, int item, RunCounters& counters);

// Validates a file name typed for config field 4-10 (cut at ".", 8 bytes,
// upper case) and tells of every missing file; false for a bad name.
bool CheckRegisteredFile(ConvState& s, int field, std::string& name);

// Operations started from the menu.
Flow CreateConfig(ConvState& s);
Flow EditConfig(ConvState& s, const std::string& base);
Flow ConvertStage(ConvState& s);
Flow ConvertMessages(ConvState& s);
Flow ConvertQuiz(ConvState& s);
Flow BuildDisk(ConvState& s);
// After a game disk built whole: the question whether to write the game as
// one web page too (only where the web player is built or installed).
void OfferWebPage(ConvState& s);

// The whole program after the platform is up.
int RunConverter(Platform& p);

}  // namespace vex::converter
