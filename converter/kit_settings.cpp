/*
 * Builds the converter's settings once, on the first call, and hands every caller the same
 * read-only object.
 */
#include "converter/kit_settings.h"

namespace vex::converter {

const KitSettings& ConverterKit() {
  static const KitSettings kSettings = [] {
    KitSettings k;
    k.program_name = "vex-conv";
    k.swap_tag = "conv";
    k.one_swap_set = true;
    k.edge_on_black = 8;
    k.darker_edge_on_bright = false;
    k.wide_input = true;
    return k;
  }();
  return kSettings;
}

}  // namespace vex::converter
