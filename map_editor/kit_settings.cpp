/*
 * Supplies the one settings object that gives the shared kit its map editor look: program and swap
 * names, help file and key bars. The bar texts sit in a constant table, up to three layers to a
 * bar, and MapEditorKit copies them in when it first builds the object.
 */
#include "map_editor/kit_settings.h"

#include <array>

#include "hangul/text/johab.h"

namespace vex::map_editor {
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
    {"", "                                6 번"_j, " 워프할 장소로 커서를 이동한 후      키를 누르세요."_j},
    // kind 6
    {"--|F2:Save|Enter:라인수정|Ins:라인삽입|Del:라인삭제|F:레이블찾기|PgUp|PgDn|---"_j,
     "  |F2:    |Enter:        |Ins:        |Del:        |F:          |PgUp|PgDn|",
     "  |       |              |            |            |            |    |    |"},
}};

}  // namespace

// The local static is built once, on the first call, and lives until the program ends, so callers
// may keep the reference.
const KitSettings& MapEditorKit() {
  static const KitSettings kSettings = [] {
    KitSettings k;
    k.program_name = "vex-map";
    k.swap_tag = "map";
    k.edge_on_black = 0;
    k.key_bars = kMapEditorBars;
    k.help_file = "vex-map.hlp";
    k.help_markers = LineMarkers::Hash;
    // Bars go by their kind number, counted from 1: 2 is the paging bar without Enter, 1 the
    // function keys. MapList asks for bar 3 by number too, so reordering the table changes which
    // bar appears where.
    k.help_key_bar = 2;
    k.main_key_bar = 1;
    return k;
  }();
  return kSettings;
}

}  // namespace vex::map_editor
