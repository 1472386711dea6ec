// The web page offered after a game disk: the same page `vex build --web`
// writes (converter/core/web_page.h), asked for once the build's own log
// has ended, in a box that leaves the screen below as it was.

#include "converter/conv_state.h"
#include "converter/core/file_error_words.h"
#include "converter/core/web_page.h"
#include "game/config_format.h"
#include "hangul/dialogs.h"
#include "hangul/text/johab.h"

namespace vex::converter {
namespace fs = std::filesystem;
namespace {

// A file of the game folder as the log names them (GAME1\GAME1.html); one
// outside it (the player's) by its name alone, which fits the box.
std::string ShownFile(const Dos& dos, const fs::path& file) {
  fs::path shown = file;
  if (file.is_absolute()) {
    const fs::path inside = file.lexically_relative(dos.GameDir());
    shown = inside.empty() || *inside.begin() == ".." ? file.filename() : inside;
  }
  std::string text = shown.string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}


void ShowFailure(ConvState& s, std::string_view why) {
  ShowMessageLines(s, {15, 4}, "웹 페이지를 만들지 못했어요. 게임 디스크는 그대로예요."_j, why);
}

}  // namespace

void OfferWebPage(ConvState& s) {
  // Without the player there is no page to offer: the game disk ends as
  // it always has (docs/web.md says how to build the player).
  const std::optional<fs::path> player = FindThisBuildsWebPlayer();
  if (!player) return;
  const std::string question =
      std::string("웹 페이지("_j) + WebPageName(s.base) + std::string(")도 만들까요?"_j);
  if (AskBox(s.han, {14, 5}, AskKind::YesNo, question) != "y") return;
  Dos& dos = s.p().dos;
  const std::string cfg = s.base + ".CFG";
  Result<std::vector<uint8_t>> bytes = dos.ReadAll(cfg);
  if (!bytes.ok()) return ShowFailure(s, FileErrorMessage(bytes.error, cfg));
  const WebPageWrite w = WriteWebPage(dos, *player, s.base, ReadConfigFields(bytes.value));
  switch (w.outcome) {
    case WebPageOutcome::FileError: return ShowFailure(s, FileErrorMessage(w.error, ShownFile(dos, w.file)));
    case WebPageOutcome::NotATemplate:
      return ShowFailure(s, ShownFile(dos, w.file) + std::string(": 웹 페이지의 틀이 아니에요."_j));
    case WebPageOutcome::Written: break;
  }
  ShowMessageLines(s, {15, 1}, std::string("웹 페이지를 만들었어요. ("_j) + std::to_string(PageKilobytes(w.bytes)) + " KB)",
                   ShownFile(dos, w.page) + std::string(" 을 브라우저로 여세요."_j));
}

}  // namespace vex::converter
