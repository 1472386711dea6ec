/*
 * Builds the settings that give the shared kit this editor's look and texts. Six key bars stand in
 * a constant table, each made of up to three text layers, and the one accessor puts the table into
 * a settings object together with the swap tag, frame options and help file. Bars are asked for by
 * number elsewhere: F7 shows bar 6 while the palette editor is open and bar 1 again after it.
 */
#include "icon_editor/kit_settings.h"

#include <array>

#include "hangul/text/johab.h"

namespace vex::icon_editor {
namespace {

// Each layer is taken byte for byte: a Korean character is two bytes and
// two columns, so the layers line up column by column only as written.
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
    {" Up | Down | Left | Right | Alt-S | Alt-O | Enter | Esc", "", ""},
}};

}  // namespace

// The lambda runs once, on the first call; later calls return the same object, which lives until
// the program ends, so the reference may be kept.
const KitSettings& IconEditorKit() {
  static const KitSettings kSettings = [] {
    KitSettings k;
    // The same text as kIconProgramName and the name main passes to RunProgram; each is written
    // out separately, so a rename has to touch all three.
    k.program_name = "vex-icon";
    k.swap_tag = "icon";
    k.edge_on_black = 8;
    k.floor_halves = true;
    k.blue_frames = true;
    k.key_bars = kIconEditorBars;
    // The F1 failure message in the main loop spells this name out again.
    k.help_file = "vex-icon.hlp";
    k.help_markers = LineMarkers::Angle;
    return k;
  }();
  return kSettings;
}

}  // namespace vex::icon_editor
