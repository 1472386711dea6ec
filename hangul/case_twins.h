#pragma once
// Telling the author which of several spellings of one file name opens
// (STAGE1.MAP and stage1.map in one folder): the lists show the name once.

#include <string>
#include <string_view>

#include "hangul/han_lib.h"

namespace vex {

// For a few seconds, when `file` has case twins in the game folder: how many
// there are and the spelling that was opened. Nothing otherwise.
void NoteCaseTwins(HanLib& han, std::string_view file);

}  // namespace vex
