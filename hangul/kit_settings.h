#pragma once
// What differs between the three programs' copies of the kit, as data: each
// program fills one KitSettings at start-up and hands it to its HanLib. The
// kit itself names no program.

#include <span>
#include <string_view>

namespace vex {

// The texts of the key-help bar: three layers printed over each other on
// the same cells (descriptions, key names, separators).
struct KeyBarTexts {
  std::string_view descriptions;  // layer A, light blue
  std::string_view keys;          // layer B, dark blue
  std::string_view separators;    // layer C, black
};

// Which line beginnings of a help text (or a script) pick a colour besides
// the common ' - : [ : ">" in the icon editor's, "##" and "#:" in the map
// editor's (which the converter's log follows too).
enum class LineMarkers { Angle, Hash };

struct KitSettings {
  std::string_view program_name;  // "vex-map": the window title
  std::string_view swap_tag;      // names this program's swap files: ".vex-TAG-PID.swapPD"
  bool one_swap_set = false;      // one fixed set of swap files whatever the depth

  // The light edge of a box on black, and whether a bright background (9-15)
  // gets the darker colour of its pair as its edge (white otherwise).
  int edge_on_black = 0;
  bool darker_edge_on_bright = true;
  // A message wider than its box is centred rounding down (toward zero
  // otherwise): the two differ only for negative offsets.
  bool floor_halves = false;
  bool blue_frames = false;  // FrameStyle's blue styles and Fill are drawn
  bool wide_input = false;   // AskKind::WideInput is offered

  std::span<const KeyBarTexts> key_bars;  // bar kind k is key_bars[k - 1]
  std::string_view help_file;             // empty: no help
  LineMarkers help_markers = LineMarkers::Hash;
  int help_key_bar = 0;  // shown while the help viewer is open (0: none)
  int main_key_bar = 0;  // put back when it closes (0: none)
};

}  // namespace vex
