#pragma once
// How the converter's copy of the kit looks: no key bars and no help file,
// one set of swap files, the wide input line, its own box edges.

#include "hangul/kit_settings.h"

namespace vex::converter {

const KitSettings& ConverterKit();

}  // namespace vex::converter
