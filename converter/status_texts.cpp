/*
 * Finds the text for the status line from a mode and a code, then draws it in the mode's colour.
 * Modes 1 to 3 read a menu item's texts, mode 4 asks the script checker and mode 5 reads the
 * config field help. ShowStatus does both steps, while ShowStatusText takes a text the caller
 * already has.
 */
#include <array>

#include "converter/conv_state.h"
#include "converter/core/script_checker.h"
#include "hangul/dialogs.h"
#include "hangul/text/johab.h"

namespace vex::converter {
namespace {

struct ItemTexts {
  std::string_view help, prompt, progress;
};

// Indexed by menu item number, with entry 0 as a filler. An empty text means the item has none for
// that mode.
constexpr std::array<ItemTexts, 8> kItems = {{
    {},
    {"Config 파일(*.CFG) 을 수정합니다."_j, "수정할 Config 파일을 고르세요."_j, {}},
    {"Config 파일(*.CFG) 을 새로 작성합니다."_j, {}, {}},
    {"게임용 데이터 파일을 변환합니다. (*.POS *.TXT -> *.INX *.VEX)"_j,
     "변환할 데이터 파일을 고르세요."_j, "Vex-Pro 게임용 데이터 파일로 변환 중입니다."_j},
    {"메시지용 파일을 변환합니다. (*.TXT -> *.MSG)"_j, "변환할 메시지용 파일을 고르세요."_j,
     "Vex-Pro 게임용 메시지 파일로 변환 중입니다."_j},
    {"문제 파일을 변환합니다. (*.TXT -> *.DAT)"_j, "변환할 문제 파일을 고르세요."_j,
     "Vex-Pro 게임용 문제 파일로 변환 중입니다."_j},
    {"게임 디스크를 만듭니다."_j, "게임 디스크로 만들 Config 파일을 고르세요."_j,
     "Vex-Pro 게임용 디스크를 만드는 중입니다."_j},
    {"도스로 나갑니다."_j, {}, {}},
}};

constexpr std::array<std::string_view, 11> kFieldHelp = {
    "",
    "(선택) 게임 제목을 등록 합니다."_j,
    "(선택) 게임 부제목을 등록 합니다."_j,
    "(선택) 게임 제작자 이름을 등록 합니다."_j,
    "(필수) 게임 보드 아이콘 파일을 등록 합니다."_j,
    "(필수) 주인공 아이콘 파일을 등록 합니다."_j,
    "(선택) 게임 새로 시작시 출력되는 메시지 파일을 등록 합니다."_j,
    "(선택) 게임 엔딩시 출력되는 메시지 파일을 등록 합니다."_j,
    "(필수) 스테이지 파일을 등록합니다."_j,
    "(필수) 아이콘 파일을 등록합니다."_j,
    "(선택) 배경 음악 파일을 등록합니다."_j,
};

// Indexed by mode: progress (3) is drawn in 15 and script errors (4) in 4.
constexpr int kStatusColour[6] = {0, 0, 0, 15, 4, 0};

}  // namespace

std::string_view StatusText(int mode, int code) {
  // Keeps the index within the eight entries of kItems; a code outside 1 to 7 gives an empty text.
  bool item = code >= 1 && code <= 7;
  switch (mode) {
    case 1: return item ? kItems[size_t(code)].help : std::string_view{};
    case 2: return item ? kItems[size_t(code)].prompt : std::string_view{};
    case 3: return item ? kItems[size_t(code)].progress : std::string_view{};
    case 4: return ScriptErrorMessage(code);
    case 5: return code >= 1 && code <= 10 ? kFieldHelp[size_t(code)] : std::string_view{};
    default: return {};
  }
}

void ShowStatus(ConvState& s, int mode, int code) { ShowStatusText(s, mode, StatusText(mode, code)); }

void ShowStatusText(ConvState& s, int mode, std::string_view text) {
  // A mode outside 1 to 5 falls back to colour 0 instead of reading past the table.
  int colour = mode >= 1 && mode <= 5 ? kStatusColour[mode] : 0;
  TitleBox(s.han, {1, 28, 78, 1}, {colour, 3}, TitleStyle::Raised, text);
}

}  // namespace vex::converter
