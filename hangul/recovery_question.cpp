/*
 * Shows a recovery question or notice in a framed box and afterwards puts back the screen and the
 * window title. Both entry points create a TitleDuring and then a ScreenSave before drawing; the
 * destructors run in reverse, so the screen returns first and the title last, on every return
 * path.
 */
#include "hangul/recovery_question.h"

#include <string>

#include "hangul/dialogs.h"
#include "hangul/screen_swap.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"

namespace vex {
namespace {

// 14 columns left of a 52-wide box leave 14 on the right of an 80-column screen.
constexpr int kColumn = 14, kWidth = 52;
constexpr int kForeground = 15, kBackground = 4;

// The lines, centred in a box whose first text row is `row`.
void InfoBox(HanLib& han, int row, std::initializer_list<std::string> lines) {
  FrameBox(han, {kColumn, row - 1, kWidth, int(lines.size()) + 2}, kBackground, FrameStyle::Frame);
  for (const std::string& line : lines) {
    // A Johab syllable is two bytes and two columns, so the byte count serves as width. A 28-byte
    // line starts at 15 + (50 - 28) / 2 = 26; one over 50 starts at 15.
    const int column = kColumn + 1 + std::max(0, (kWidth - 2 - int(line.size())) / 2);
    HanPrint(han, {column, row++}, PrintMode::Opaque, {kForeground, kBackground}, line);
  }
}

std::string WrittenLine(std::string_view written) {
  if (written.empty()) return std::string("언제 남았는지 알 수 없어요."_j);
  return std::string(written) + std::string(" 에 남긴 내용이에요."_j);
}

// The window's title names the question too; it is put back afterwards.
class TitleDuring {
 public:
  // old_ is read in the initializer list, before the body replaces the title.
  TitleDuring(HanLib& han, std::string_view document) : han_(han), old_(han.p.Title()) {
    han_.p.SetTitle(std::string(han_.kit.program_name) + " — " + std::string(document) + " 복구");
  }
  ~TitleDuring() { han_.p.SetTitle(old_.empty() ? std::string(han_.kit.program_name) : old_); }
  TitleDuring(const TitleDuring&) = delete;
  TitleDuring& operator=(const TitleDuring&) = delete;

 private:
  HanLib& han_;
  std::string old_;
};

}  // namespace

RecoveryAnswer AskRecovery(HanLib& han, std::string_view document, std::string_view written) {
  TitleDuring title(han, document);
  ScreenSave saved(han);
  InfoBox(han, 8, {std::string(document) + std::string(" 의 복구 파일이 있어요."_j), WrittenLine(written),
                   std::string("Esc: 그대로 두고 다음에 묻기"_j)});
  const std::string answer = AskBox(han, {kForeground, kBackground}, AskKind::YesNo, "복구할까요?"_j);
  if (answer == "y") return RecoveryAnswer::Take;
  if (answer == "n") return RecoveryAnswer::Discard;
  // Anything but "y" or "n" ends here, so no unexpected answer discards the copy.
  return RecoveryAnswer::Later;
}

void RefuseRecovery(HanLib& han, std::string_view document, std::string_view written, std::string_view reason) {
  TitleDuring title(han, document);
  ScreenSave saved(han);
  InfoBox(han, 8, {std::string(document) + std::string(" 의 복구 파일을 쓰지 않습니다."_j), WrittenLine(written),
                   std::string(reason), std::string("복구 파일은 그대로 두었어요."_j)});
  han.p.WaitKey();
}

}  // namespace vex
