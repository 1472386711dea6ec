#pragma once
// The texts of the key-help bar: three layers printed over each other on
// the same cells (descriptions, key names, separators).

#include <optional>
#include <string_view>

#include "hangul/han_lib.h"

namespace vex {

struct KeyBarTexts {
  std::string_view descriptions;  // layer A, light blue
  std::string_view keys;          // layer B, dark blue
  std::string_view separators;    // layer C, black
};

// The program's bar of this kind; nullopt when the program has no such bar
// (the converter has none at all).
std::optional<KeyBarTexts> KeyBarTable(Program program, int kind);

}  // namespace vex
