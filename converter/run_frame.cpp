// The shared screen services of the converter: content area, printing,
// the file-error handler and the frame of a conversion run.

#include "converter/conv_state.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "converter/core/file_error_words.h"
#include "hangul/dialogs.h"
#include "hangul/help_view.h"
#include "hangul/screen_swap.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "platform/screen/console.h"
#include "platform/screen/keyboard.h"

namespace vex::converter {
using namespace key;

// The widest text the dialog kit's message box holds, and the wide box's.
constexpr size_t kMessageBoxBytes = 34;
constexpr int kWideMessageBytes = 56;

void ClearContent(ConvState& s, int colour) { s.p().screen.FillBox(168, 80, 615, 415, colour); }

void PrintNumberAt(ConvState& s, TextPos at, int value) {
  ConsolePrint(s.han, at, 15, FormatPicture("#####", {long(value)}));
}

void Log(ConvState& s, Ink ink, int height, std::string_view text) { LogLine(s.han, ink, height, text); }

std::string FileErrorText(int code) {
  if (code == dos_error::kFileNotFound) return "File xxx.xxx was not found on drive c:";
  if (code == dos_error::kBadFileName) return std::string("파일명 지정이 잘못 되었습니다."_j);
  return std::string("Error Code: ") + std::to_string(code);
}

namespace {

// At most `bytes` bytes of the text, never half of a two-byte character.
std::string WholeCharacters(std::string_view text, size_t bytes) {
  size_t end = 0;
  while (end < text.size()) {
    size_t next = end + (static_cast<unsigned char>(text[end]) >= 0x80 ? 2 : 1);
    if (next > bytes || next > text.size()) break;
    end = next;
  }
  return std::string(text.substr(0, end));
}

}  // namespace

namespace {

// Drawn as the dialog kit draws its message, only wider, a line a row, with
// the screen below kept in memory as well as in the swap files.
void ShowWideBox(ConvState& s, Ink ink, std::initializer_list<std::string_view> lines) {
  ScreenSave saved(s.han);
  FrameBox(s.han, {12, 12, 58, 2 + int(lines.size())}, ink.background, FrameStyle::Frame);
  int row = 13;
  for (std::string_view line : lines) {
    std::string shown = WholeCharacters(line, size_t(kWideMessageBytes));
    HanPrint(s.han, {13 + (kWideMessageBytes - int(shown.size())) / 2, row++}, PrintMode::Opaque, ink, shown);
  }
  s.p().WaitKey();
}

}  // namespace

void ShowMessage(ConvState& s, std::string_view text) {
  if (text.size() <= kMessageBoxBytes) {
    AskBox(s.han, {15, 4}, AskKind::Message, text);
    return;
  }
  ShowWideBox(s, {15, 4}, {text});
}

void ShowMessageLines(ConvState& s, Ink ink, std::string_view first, std::string_view second) {
  ShowWideBox(s, ink, {first, second});
}

bool ReportFileError(ConvState& s, int code, std::string_view file) {
  if (code == dos_error::kNone) return false;
  // Files are opened and closed inside each operation, so none is open here.
  ShowMessage(s, FileErrorMessage(code, file));
  return true;
}

bool AskSpeed(ConvState& s) {
  const std::string rule(54, '-');
  Log(s, {11, 0}, 21, rule);
  Log(s, {15, 0}, 21, "Enter Key: 내용 안보며 변환, 빠름"_j);
  Log(s, {11, 0}, 21, "Space Bar: 내용 보면서 변환, 느림"_j);
  Log(s, {12, 0}, 21, " Esc Key : 변환 취소"_j);
  Log(s, {11, 0}, 21, rule);
  for (;;) {
    std::string key = s.p().WaitKey();
    if (key == Byte(kEsc)) return false;
    if (key == Byte(kEnter) || key == Byte(kSpace)) {
      s.slow = key == Byte(kSpace);
      return true;
    }
  }
}

void ConversionScreen(ConvState& s, int item, int panel_row, int panel_height,
                      std::initializer_list<PanelLabel> labels) {
  ClearContent(s);
  s.p().console.SetColour(15);
  ShowStatus(s, 3, item);
  FrameBox(s.han, {21, panel_row, 56, panel_height}, 0, FrameStyle::Frame);
  for (const PanelLabel& l : labels) HanPrint(s.han, {22, l.row}, PrintMode::Opaque, {l.colour, 0}, l.text);
  s.p().screen.FillBox(168, 408, 615, 415, 7);
}

bool PollPauseCancel(ConvState& s, int item, RunCounters& counters) {
  std::string key = s.p().InKey();
  if (key.empty()) return true;
  counters.Show();
  if (key != Byte(kEsc)) {
    s.p().WaitKey();  // a pause: the next key only ends it
    return true;
  }
  if (AskBox(s.han, {15, 4}, AskKind::YesNo, "작업을 그만 두시겠어요?"_j) != "y") return true;
  ShowStatus(s, 2, item);
  return false;
}

}  // namespace vex::converter
