#include "hangul/key_bars.h"

#include <array>

#include "hangul/text/johab.h"

namespace vex {
namespace {

// Each layer is taken byte for byte: a Korean character is two bytes and
// two columns, so the layers line up column by column only as written.
constexpr std::array<KeyBarTexts, 6> kMapEditorBars = {{
    // kind 1
    {" F1:Help|F2:Save|F3:Load|F4:Text|F5:Music|F6:Font|F8:Icon|F9:Map|Enter|^커서"_j,
     " F1     |F2     |F3     |F4     |F5      |F6     |F8     |F9    |Enter|^커서"_j,
     "        |       |       |       |        |       |       |      |     |     "},
    // kind 2
    {"----------------| Up | Down | Home | End | PgUp | PgDn | Esc |----------------",
     "                | Up | Down | Home | End | PgUp | PgDn | Esc |",
     "                |    |      |      |     |      |      |     |"},
    // kind 3
    {"----------| Enter:Load | Up | Down | Home | End | PgUp | PgDn | Esc |---------",
     "          | Enter      | Up | Down | Home | End | PgUp | PgDn | Esc |",
     "          |            |           |      |     |      |      |     |"},
    // kind 4
    {"----------------------------|                   |-----------------------------",
     "                            | PgUp | PgDn | Esc |",
     "                            |      |      |     |"},
    // kind 5
    {"",
     "                                6 번"_j,
     " 워프할 장소로 커서를 이동한 후      키를 누르세요."_j},
    // kind 6
    {"--|F2:Save|Enter:라인수정|Ins:라인삽입|Del:라인삭제|F:레이블찾기|PgUp|PgDn|---"_j,
     "  |F2:    |Enter:        |Ins:        |Del:        |F:          |PgUp|PgDn|",
     "  |       |              |            |            |            |    |    |"},
}};
constexpr std::array<KeyBarTexts, 6> kIconEditorBars = {{
    // kind 1
    {"--|F1:Help|F2:Save|F3:Load|F4:MixColor|@N:New|@V:SaveAs|^커서:색지정|Space|---"_j,
     "  |F1:    |F2:    |F3:    |F4:        |@N:   |@V:      |^커서:      |Space|   "_j,
     "  |       |       |       |           |      |         |            |     |   "},
    // kind 2
    {"----------| Enter:불러오기                                           ---------"_j,
     "            Enter:         | Up | Down | Left | Right | PgUp | PgDn |         ",
     "          |                |    |      |      |       |      |      |         "},
    // kind 3
    {"---|Space:편집화면|Up:위로이동|Down:아래로이동|Left:좌로이동|Right:우로이동|--"_j,
     "   |Space:        |Up:        |Down:          |Left:        |Right:        |  ",
     "   |              |           |               |             |              |  "},
    // kind 4
    {"----------| Space:편집화면 | Up,Down:상하교환 | Left,Right:좌우교환 |---------"_j,
     "          | Space:         | Up,Down:         | Left,Right:         |         ",
     "          |                |                  |                     |         "},
    // kind 5
    {"--------------| Space:편집화면 | Left:좌로회전 | Right:우로회전 |-------------"_j,
     "              | Space:         | Left:         | Right:         |-------------",
     "              |                |               |                |             "},
    // kind 6
    {" Up | Down | Left | Right | Alt-S | Alt-O | Enter | Esc",
     "",
     ""},
}};

}  // namespace

std::optional<KeyBarTexts> KeyBarTable(Program program, int kind) {
  if (kind < 1 || kind > 6) return std::nullopt;
  switch (program) {
    case Program::MapEditor: return kMapEditorBars[size_t(kind - 1)];
    case Program::IconEditor: return kIconEditorBars[size_t(kind - 1)];
    case Program::Converter: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace vex
