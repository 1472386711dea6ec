#pragma once
// The key-help bar's texts of one program, from its kit settings.

#include <optional>

#include "hangul/han_lib.h"
#include "hangul/kit_settings.h"

namespace vex {

// The program's bar of this kind; nullopt when it has no such bar (the
// converter has none at all).
std::optional<KeyBarTexts> KeyBarTable(const KitSettings& kit, int kind);

}  // namespace vex
